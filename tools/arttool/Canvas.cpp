#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace arttool {

uint32_t shade(uint32_t c, double f) {
    auto ch = [&](int s) { return static_cast<uint32_t>(std::clamp(((c >> s) & 0xFF) * f, 0.0, 255.0)) << s; };
    return (c & 0xFF000000u) | ch(16) | ch(8) | ch(0);
}

uint32_t withAlpha(uint32_t c, double a) {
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
    const double sa = ((src >> 24) & 0xFF) / 255.0 * std::min(1.0, cov);
    const double da = ((d >> 24) & 0xFF) / 255.0;
    const double oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    uint32_t out = static_cast<uint32_t>(std::lround(oa * 255)) << 24;
    for (int s : {16, 8, 0}) {
        const double v = (((src >> s) & 0xFF) * sa + ((d >> s) & 0xFF) * da * (1 - sa)) / oa;
        out |= static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 255.0))) << s;
    }
    d = out;
}

void Canvas::fillRect(double x, double y, double w, double h, uint32_t c) {
    for (int py = static_cast<int>(std::floor(y)); py < static_cast<int>(std::ceil(y + h)); ++py)
        for (int px = static_cast<int>(std::floor(x)); px < static_cast<int>(std::ceil(x + w)); ++px) blend(px, py, c);
}

void Canvas::fillCircle(double cx, double cy, double r, uint32_t c) {
    for (int py = static_cast<int>(cy - r - 1); py <= static_cast<int>(cy + r + 1); ++py)
        for (int px = static_cast<int>(cx - r - 1); px <= static_cast<int>(cx + r + 1); ++px) {
            const double d = std::hypot(px + 0.5 - cx, py + 0.5 - cy);
            blend(px, py, c, std::clamp(r - d + 0.5, 0.0, 1.0));
        }
}

void Canvas::ring(double cx, double cy, double r, double t, uint32_t c) {
    for (int py = static_cast<int>(cy - r - 1); py <= static_cast<int>(cy + r + 1); ++py)
        for (int px = static_cast<int>(cx - r - 1); px <= static_cast<int>(cx + r + 1); ++px) {
            const double d = std::hypot(px + 0.5 - cx, py + 0.5 - cy);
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
    uint32_t s = seed ? seed : 1;
    const int n = static_cast<int>(w * h * density);
    for (int i = 0; i < n; ++i) {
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
            if (dx >= 0 && dy >= 0 && dx < width() && dy < height())
                m_img.argb[static_cast<size_t>(dy) * width() + dx] = src.get(px, py);
        }
}

}  // namespace arttool
