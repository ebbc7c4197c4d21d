/*
 * Gathers colour changes into one 4 x 5 matrix, then runs an image through it pixel by pixel. Each
 * adjustment forms a matrix of its own, and concat multiplies it onto what is there, so changes
 * act in call order and another order can give other colours. Rounding and clamping to 0..255 wait
 * until apply, so the steps before it lose nothing to them.
 */
#include "Engine/Utilities/ContentLoading/ColorMatrix.h"

#include <algorithm>
#include <cmath>

#include "platform/display/BitmapData.h"

namespace engine {

namespace {
// The weights add up to 1, so the hue and saturation rows do too and grey pixels stay grey.
constexpr double LUM_R = 0.213, LUM_G = 0.715, LUM_B = 0.072;
uint32_t clampChannel(double v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)); }
}  // namespace

// The identity: without adjustments, apply gives the source colours back.
ColorMatrix::ColorMatrix() : m_m{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0} {}

void ColorMatrix::concat(const std::array<double, 20>& o) {
    // this = o x this (o applied after what is there).
    std::array<double, 20> r{};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
            // The unwritten fifth row is 0 0 0 0 1, so only the offset column takes in o's own
            // offset. An offset of 51 followed by a scale of 0.5 with offset 10 ends as 10 + 0.5 x
            // 51 = 35.5.
            double v = col == 4 ? o[row * 5 + 4] : 0;
            for (int k = 0; k < 4; ++k) v += o[row * 5 + k] * m_m[k * 5 + col];
            r[row * 5 + col] = v;
        }
    // Replaced only now, because every cell above reads a whole column of the old matrix.
    m_m = r;
}

void ColorMatrix::adjustBrightness(double value) {
    // 0.2 becomes an offset of 51; values outside -1 .. 1 count as the nearer end.
    const double o = std::clamp(value, -1.0, 1.0) * 255;
    concat({1, 0, 0, 0, o, 0, 1, 0, 0, o, 0, 0, 1, 0, o, 0, 0, 0, 1, 0});
}

void ColorMatrix::adjustHue(double degrees) {
    const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
    concat({LUM_R + c * (1 - LUM_R) + s * -LUM_R,
            LUM_G + c * -LUM_G + s * -LUM_G,
            LUM_B + c * -LUM_B + s * (1 - LUM_B),
            0,
            0,
            LUM_R + c * -LUM_R + s * 0.143,
            LUM_G + c * (1 - LUM_G) + s * 0.140,
            LUM_B + c * -LUM_B + s * -0.283,
            0,
            0,
            LUM_R + c * -LUM_R + s * -(1 - LUM_R),
            LUM_G + c * -LUM_G + s * LUM_G,
            LUM_B + c * (1 - LUM_B) + s * LUM_B,
            0,
            0,
            0,
            0,
            0,
            1,
            0});
}

void ColorMatrix::adjustSaturation(double amount) {
    // Negative amounts count as 0. At 0 the three colour rows are equal, which gives grey; at 0.5
    // the red row is 0.6065, 0.3575, 0.036.
    const double s = std::max(0.0, amount), i = 1 - s;
    const double r = i * LUM_R, g = i * LUM_G, b = i * LUM_B;
    concat({r + s, g, b, 0, 0, r, g + s, b, 0, 0, r, g, b + s, 0, 0, 0, 0, 0, 1, 0});
}

void ColorMatrix::apply(const platform::BitmapData& src, platform::BitmapData& dst) const {
    // Images of different size are filtered over their common area only; the rest of dst is not
    // written.
    const int w = std::min(src.width(), dst.width()), h = std::min(src.height(), dst.height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = src.getPixel32(x, y);
            // Pixels are packed as ARGB but the matrix rows run R, G, B, A, so alpha moves to the
            // end here and back to the top byte when written.
            const double c[4] = {double(p >> 16 & 0xFF), double(p >> 8 & 0xFF), double(p & 0xFF), double(p >> 24)};
            uint32_t out[4];
            for (int row = 0; row < 4; ++row)
                out[row] = clampChannel(m_m[row * 5] * c[0] + m_m[row * 5 + 1] * c[1] + m_m[row * 5 + 2] * c[2] +
                                        m_m[row * 5 + 3] * c[3] + m_m[row * 5 + 4]);
            dst.setPixel32(x, y, out[3] << 24 | out[0] << 16 | out[1] << 8 | out[2]);
        }
}

}  // namespace engine
