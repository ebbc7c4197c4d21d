#include "platform/gpu/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>

namespace platform::gpu {

SoftwareRenderer::SoftwareRenderer(int width, int height)
    : m_w(std::max(1, width)), m_h(std::max(1, height)), m_px(static_cast<size_t>(m_w) * m_h, 0xFF000000) {}

void SoftwareRenderer::clear(uint32_t argb) { std::fill(m_px.begin(), m_px.end(), argb); }

void SoftwareRenderer::fillRect(int x0, int y0, int x1, int y1, uint32_t argb) {
    x0 = std::max(0, x0), y0 = std::max(0, y0), x1 = std::min(m_w, x1), y1 = std::min(m_h, y1);
    if (x1 <= x0) return;
    for (int y = y0; y < y1; ++y) {
        auto row = m_px.begin() + static_cast<std::ptrdiff_t>(y) * m_w;
        std::fill(row + x0, row + x1, argb);
    }
}

uint32_t blendPixel(uint32_t dst, uint32_t src, double alpha, BlendMode mode) {
    const double sa = ((src >> 24) & 0xFF) / 255.0 * alpha;
    auto ch = [](uint32_t c, int s) { return static_cast<double>((c >> s) & 0xFF); };
    if (mode == BlendMode::None) {
        const uint32_t a = static_cast<uint32_t>(std::lround(sa * 255));
        return (a << 24) | (src & 0xFFFFFF);
    }
    uint32_t out = 0;
    if (mode == BlendMode::Add) {
        for (int s : {16, 8, 0}) {
            const double v = std::min(255.0, ch(dst, s) + ch(src, s) * sa);
            out |= static_cast<uint32_t>(std::lround(v)) << s;
        }
        const double da = ch(dst, 24) / 255.0;
        out |= static_cast<uint32_t>(std::lround(std::min(1.0, da + sa) * 255)) << 24;
        return out;
    }
    // Source over with an opaque or an invisible source: the general sum
    // below gives exactly these, at a fraction of the cost.
    if (sa == 1) return src | 0xFF000000u;
    if (sa == 0) return (dst >> 24) ? dst : 0;
    const double da = ch(dst, 24) / 255.0;
    const double oa = sa + da * (1 - sa);
    if (oa <= 0) return 0;
    for (int s : {16, 8, 0}) {
        const double v = (ch(src, s) * sa + ch(dst, s) * da * (1 - sa)) / oa;
        out |= static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 255.0))) << s;
    }
    out |= static_cast<uint32_t>(std::lround(oa * 255)) << 24;
    return out;
}

void SoftwareRenderer::drawQuad(const DrawQuad& q) {
    // Quads are parallelograms (affine images of rectangles): solve
    // p = v0 + s*(v1-v0) + t*(v2-v0) per pixel centre.
    const double x0 = q.v[0].x, y0 = q.v[0].y;
    const double ex = q.v[1].x - x0, ey = q.v[1].y - y0, fx = q.v[2].x - x0, fy = q.v[2].y - y0;
    const double det = ex * fy - ey * fx;
    if (det == 0) return;
    double minX = x0, maxX = x0, minY = y0, maxY = y0;
    for (const auto& v : q.v) {
        minX = std::min<double>(minX, v.x);
        maxX = std::max<double>(maxX, v.x);
        minY = std::min<double>(minY, v.y);
        maxY = std::max<double>(maxY, v.y);
    }
    Rectangle area{minX, minY, maxX - minX, maxY - minY};
    area = area.intersection({0, 0, static_cast<double>(m_w), static_cast<double>(m_h)});
    if (m_clip) area = area.intersection(*m_clip);
    if (area.isEmpty()) return;
    const int ix0 = static_cast<int>(std::floor(area.x)), iy0 = static_cast<int>(std::floor(area.y));
    const int ix1 = static_cast<int>(std::ceil(area.right())), iy1 = static_cast<int>(std::ceil(area.bottom()));
    const uint32_t tint = q.color & 0xFFFFFF;
    const bool tinted = tint != 0xFFFFFF;
    for (int py = std::max(0, iy0); py < std::min(m_h, iy1); ++py) {
        for (int px = std::max(0, ix0); px < std::min(m_w, ix1); ++px) {
            const double cx = px + 0.5, cy = py + 0.5;
            if (m_clip && !m_clip->contains(cx, cy)) continue;
            const double dx = cx - x0, dy = cy - y0;
            const double s = (dx * fy - dy * fx) / det, t = (ex * dy - ey * dx) / det;
            if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
            uint32_t src;
            if (q.texture) {
                const double u = q.v[0].u + s * (q.v[1].u - q.v[0].u);
                const double v = q.v[0].v + t * (q.v[2].v - q.v[0].v);
                const int tx = std::clamp(static_cast<int>(std::floor(u * q.texture->width)), 0, q.texture->width - 1);
                const int ty =
                    std::clamp(static_cast<int>(std::floor(v * q.texture->height)), 0, q.texture->height - 1);
                src = q.texture->pixel(tx, ty);
                if (tinted) {
                    uint32_t r = ((src >> 16) & 0xFF) * ((tint >> 16) & 0xFF) / 255;
                    uint32_t g = ((src >> 8) & 0xFF) * ((tint >> 8) & 0xFF) / 255;
                    uint32_t b = (src & 0xFF) * (tint & 0xFF) / 255;
                    src = (src & 0xFF000000) | (r << 16) | (g << 8) | b;
                }
            } else {
                src = 0xFF000000 | tint;
            }
            auto& d = m_px[static_cast<size_t>(py) * m_w + px];
            d = blendPixel(d, src, q.alpha, q.blend);
        }
    }
}

}  // namespace platform::gpu
