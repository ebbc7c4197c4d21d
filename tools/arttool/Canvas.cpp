/*
 * Draws by working out, for each pixel a shape may touch, how much of it is covered, and mixing
 * the colour in through blend, which clips to the surface. Discs and rings measure the distance
 * from the pixel's centre, polygons count samples, and text uses the glyphs' own coverage. Coins,
 * stones and gems are such shapes laid back to front, so the order of calls decides what stays
 * visible. Among the drawing calls only paste replaces pixels outright.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include <vector>
#include "platform/display/FontFace.h"
#include "platform/gpu/BitmapFont.h"

namespace arttool {

uint32_t shade(uint32_t c, double f) {
    // Scales the three colour channels and keeps alpha: 0xFF804020 at 0.5 gives 0xFF402010. The
    // clamp comes before the shift, so a factor above 1 can't spill into the next channel.
    auto ch = [&](int s) { return static_cast<uint32_t>(std::clamp(((c >> s) & 0xFF) * f, 0.0, 255.0)) << s; };
    return (c & 0xFF000000u) | ch(16) | ch(8) | ch(0);
}

uint32_t withAlpha(uint32_t c, double a) {
    // Alpha already in c is replaced, not multiplied, and the fraction is cut off: 0.5 gives 127
    // (0x7F).
    return (static_cast<uint32_t>(std::clamp(a, 0.0, 1.0) * 255) << 24) | (c & 0xFFFFFF);
}

Canvas::Canvas(int w, int h, uint32_t fill) {
    m_img.width = w;
    m_img.height = h;
    m_img.argb.assign(static_cast<size_t>(w) * h, fill);
}

uint32_t Canvas::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    return m_img.argb[static_cast<size_t>(y) * width() + x];
}

void Canvas::blend(int x, int y, uint32_t src, double cov) {
    if (x < 0 || y < 0 || x >= width() || y >= height() || cov <= 0) return;
    uint32_t& d = m_img.argb[static_cast<size_t>(y) * width() + x];
    // Stored colours aren't multiplied by alpha, so the mix is divided by the resulting alpha.
    // White at half coverage on a clear pixel has sa 0.5 and oa 0.5, and its colour is 255 * 0.5 /
    // 0.5 = 255: half transparent but still white, with no dark fringe.
    const double sa = ((src >> 24) & 0xFF) / 255.0 * std::min(1.0, cov);
    const double da = ((d >> 24) & 0xFF) / 255.0;
    const double oa = sa + da * (1 - sa);
    // Clear on clear leaves nothing to divide by.
    if (oa <= 0) return;
    uint32_t out = static_cast<uint32_t>(std::lround(oa * 255)) << 24;
    for (int s : {16, 8, 0}) {
        const double v = (((src >> s) & 0xFF) * sa + ((d >> s) & 0xFF) * da * (1 - sa)) / oa;
        out |= static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 255.0))) << s;
    }
    d = out;
}

void Canvas::fillRect(double x, double y, double w, double h, uint32_t c) {
    // Rounds outwards and fills whole pixels, with no soft edge: x 1.2 and w 2 cover columns 1 to
    // 3.
    for (int py = static_cast<int>(std::floor(y)); py < static_cast<int>(std::ceil(y + h)); ++py)
        for (int px = static_cast<int>(std::floor(x)); px < static_cast<int>(std::ceil(x + w)); ++px) blend(px, py, c);
}

void Canvas::fillCircle(double cx, double cy, double r, uint32_t c) {
    for (int py = static_cast<int>(cy - r - 1); py <= static_cast<int>(cy + r + 1); ++py)
        for (int px = static_cast<int>(cx - r - 1); px <= static_cast<int>(cx + r + 1); ++px) {
            const double d = std::hypot(px + 0.5 - cx, py + 0.5 - cy);
            // Coverage falls from 1 to 0 over one pixel across the edge: with r 10, a centre 9.5
            // away gets 1, one 10 away 0.5 and one 10.5 away 0.
            blend(px, py, c, std::clamp(r - d + 0.5, 0.0, 1.0));
        }
}

void Canvas::fillPolygon(const std::vector<double>& xy, uint32_t c) {
    const size_t n = xy.size() / 2;
    if (n < 3) return;
    double x0 = xy[0], x1 = xy[0], y0 = xy[1], y1 = xy[1];
    for (size_t i = 0; i < n; ++i) {
        x0 = std::min(x0, xy[2 * i]), x1 = std::max(x1, xy[2 * i]);
        y0 = std::min(y0, xy[2 * i + 1]), y1 = std::max(y1, xy[2 * i + 1]);
    }
    auto inside = [&](double px, double py) {
        bool in = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            // An edge counts only if its ends lie on opposite sides of py, so a level edge is
            // skipped and yj - yi isn't zero in the division.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
    for (int py = static_cast<int>(std::floor(y0)); py <= static_cast<int>(std::ceil(y1)); ++py)
        for (int px = static_cast<int>(std::floor(x0)); px <= static_cast<int>(std::ceil(x1)); ++px) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) hits += inside(px + (sx + 0.5) / 4, py + (sy + 0.5) / 4);
            if (hits) blend(px, py, c, hits / 16.0);
        }
}

void Canvas::coin(double cx, double cy, double r) {
    fillCircle(cx, cy + r * 0.06, r, 0xFF8A5A08);  // the edge below
    fillCircle(cx, cy, r, 0xFFD9A21E);
    fillCircle(cx, cy, r * 0.84, 0xFFF5C542);
    ring(cx, cy, r * 0.66, std::max(1.0, r * 0.1), 0xFFD9A21E);
    fillPolygon({cx - r * 0.12, cy - r * 0.36, cx + r * 0.12, cy - r * 0.36, cx + r * 0.12, cy + r * 0.36,
                 cx - r * 0.12, cy + r * 0.36},
                0xFFD9A21E);
    fillCircle(cx - r * 0.42, cy - r * 0.42, r * 0.16, withAlpha(0xFFFFFF, 0.75));
}

void Canvas::stone(double cx, double cy, double r, uint32_t c) {
    // An octagon cut: the table in the middle, the crown's facets round it.
    std::vector<double> outer, table;
    for (int k = 0; k < 8; ++k) {
        const double a = M_PI / 8 + k * M_PI / 4;
        outer.insert(outer.end(), {cx + std::cos(a) * r, cy + std::sin(a) * r});
        table.insert(table.end(), {cx + std::cos(a) * r * 0.55, cy - r * 0.06 + std::sin(a) * r * 0.55});
    }
    // The dark octagon goes down first: neighbouring facets each cover only part of the pixels on
    // their shared edge, and this shows through there instead of the background.
    fillPolygon(outer, shade(c, 0.55));
    for (int k = 0; k < 8; ++k) {
        const int j = (k + 1) % 8;
        // Facets facing up and left catch the light.
        const double a = M_PI / 8 + (k + 0.5) * M_PI / 4;
        // y grows downwards, so -sin is positive for facets facing up: the top one (k 5, 270
        // degrees) gets 0.995, the bottom one (k 1, 90 degrees) 0.505.
        const double light = 0.75 + 0.35 * (-std::sin(a) * 0.7 - std::cos(a) * 0.3);
        fillPolygon({outer[2 * k], outer[2 * k + 1], outer[2 * j], outer[2 * j + 1], table[2 * j], table[2 * j + 1],
                     table[2 * k], table[2 * k + 1]},
                    shade(c, light));
    }
    fillPolygon(table, shade(c, 1.15));
    // Corners 5 and 6 are the ends of the table's top edge; joined to its centre they make the
    // glint.
    fillPolygon({table[10], table[11], table[12], table[13], cx, cy - r * 0.06}, withAlpha(0xFFFFFF, 0.55));
}

void Canvas::bolt(double cx, double cy, double h, uint32_t c) {
    const double w = h * 0.6;
    fillPolygon({cx + w * 0.15, cy - h * 0.5, cx - w * 0.45, cy + h * 0.08, cx - w * 0.02, cy + h * 0.08, cx - w * 0.2,
                 cy + h * 0.5, cx + w * 0.45, cy - h * 0.1, cx + w * 0.02, cy - h * 0.1},
                c);
}

double Canvas::textWidth(const platform::FontFace& face, double size, const std::string& text) {
    double w = 0;
    for (int cp : platform::gpu::decodeUtf8(text)) w += face.advance(static_cast<uint32_t>(cp), size);
    return w;
}

void Canvas::text(const platform::FontFace& face, double size, double x, double y, const std::string& text, uint32_t c,
                  double outline, uint32_t outlineColour) {
    auto pass = [&](double dx, double dy, uint32_t colour) {
        double pen = x;
        for (int cp : platform::gpu::decodeUtf8(text)) {
            const auto& g = face.glyph(static_cast<uint32_t>(cp), size);
            // Rounding is done per glyph while pen keeps its fraction, so the error doesn't add up
            // along the line.
            const int ox = static_cast<int>(std::lround(pen + dx)) + g.left;
            const int oy = static_cast<int>(std::lround(y + dy)) - g.top;
            for (int gy = 0; gy < g.height; ++gy)
                for (int gx = 0; gx < g.width; ++gx)
                    if (const uint8_t a = g.coverage[static_cast<size_t>(gy) * g.width + gx])
                        blend(ox + gx, oy + gy, colour, a / 255.0);
            pen += face.advance(static_cast<uint32_t>(cp), size);
        }
    };
    if (outline > 0)
        for (int k = 0; k < 16; ++k) {
            const double a = k * M_PI / 8;
            pass(std::cos(a) * outline, std::sin(a) * outline, outlineColour);
        }
    pass(0, 0, c);
}

void Canvas::ring(double cx, double cy, double r, double t, uint32_t c) {
    for (int py = static_cast<int>(cy - r - 1); py <= static_cast<int>(cy + r + 1); ++py)
        for (int px = static_cast<int>(cx - r - 1); px <= static_cast<int>(cx + r + 1); ++px) {
            const double d = std::hypot(px + 0.5 - cx, py + 0.5 - cy);
            // The band runs from r - t to r, so thickness grows inwards. With r 10 and t 2,
            // distance 9 gives 1, and 8 and 10 give 0.5.
            const double cov = std::clamp(std::min(r - d + 0.5, d - (r - t) + 0.5), 0.0, 1.0);
            blend(px, py, c, cov);
        }
}

void Canvas::gem(double cx, double cy, double r, uint32_t c, bool dark) {
    const uint32_t base = dark ? shade(c, 0.45) : c;
    fillCircle(cx, cy, r, shade(base, 0.6));
    fillCircle(cx, cy - r * 0.06, r * 0.82, base);
    fillCircle(cx - r * 0.3, cy - r * 0.35, r * 0.28, withAlpha(0xFFFFFF, dark ? 0.25 : 0.7));
}

void Canvas::speckle(double x, double y, double w, double h, uint32_t c, double density, uint32_t seed) {
    // The generator multiplies its state, so 0 would stay 0 and put every dot in one place.
    uint32_t s = seed ? seed : 1;
    const int n = static_cast<int>(w * h * density);
    for (int i = 0; i < n; ++i) {
        // The product needs 64 bits before the remainder is taken. From seed 1 the state becomes
        // 16807, so the first dot lies 0.6807 of the width across.
        s = static_cast<uint32_t>((static_cast<uint64_t>(s) * 16807u) % 2147483647u);
        const double px = x + (s % 10000) / 10000.0 * w;
        s = static_cast<uint32_t>((static_cast<uint64_t>(s) * 16807u) % 2147483647u);
        const double py = y + (s % 10000) / 10000.0 * h;
        blend(static_cast<int>(px), static_cast<int>(py), c);
    }
}

void Canvas::paste(const Canvas& src, int x, int y) {
    for (int py = 0; py < src.height(); ++py)
        for (int px = 0; px < src.width(); ++px) {
            const int dx = x + px, dy = y + py;
            // Alpha is copied too, so clear source pixels erase what was there.
            if (dx >= 0 && dy >= 0 && dx < width() && dy < height())
                m_img.argb[static_cast<size_t>(dy) * width() + dx] = src.get(px, py);
        }
}

}  // namespace arttool
