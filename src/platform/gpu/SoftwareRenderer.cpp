#include "platform/gpu/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

namespace {

/// The texels a textured quad reads: its texture and the rectangle of it the
/// quad's coordinates span, so the filter never reaches into an atlas
/// neighbour.
struct Source {
    const uint32_t* px;
    int width, height;
    int x0, y0, x1, y1;  ///< inclusive texel bounds
    uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

Source sourceOf(const DrawQuad& q) {
    const TextureData& t = *q.texture;
    auto span = [](double a, double b, int size, int& lo, int& hi) {
        constexpr double kEps = 1e-4;
        lo = std::clamp(static_cast<int>(std::floor(std::min(a, b) * size + kEps)), 0, size - 1);
        hi = std::clamp(static_cast<int>(std::ceil(std::max(a, b) * size - kEps)) - 1, lo, size - 1);
    };
    Source s{t.argb->data(), t.width, t.height, 0, 0, 0, 0};
    span(q.v[0].u, q.v[1].u, t.width, s.x0, s.x1);
    span(q.v[0].v, q.v[2].v, t.height, s.y0, s.y1);
    return s;
}

/// Whether every pixel centre the quad covers lands on a texel centre:
/// texels drawn 1:1 (mirrored or not) on whole pixels, where the nearest
/// texel is the filtered colour.
bool mapsTexelsOneToOne(const DrawQuad& q) {
    constexpr double kEps = 1e-3;
    const double ex = q.v[1].x - q.v[0].x, fy = q.v[2].y - q.v[0].y;
    if (q.v[1].y != q.v[0].y || q.v[2].x != q.v[0].x || ex == 0 || fy == 0) return false;
    auto whole = [](double a) { return std::fabs(a - std::round(a)) < kEps; };
    // Texel x at pixel centre c: u0*W + k*(c - x0), k = du*W/ex = +-1.
    const double kx = (q.v[1].u - q.v[0].u) * q.texture->width / ex;
    const double ky = (q.v[2].v - q.v[0].v) * q.texture->height / fy;
    if (std::fabs(std::fabs(kx) - 1) > kEps || std::fabs(std::fabs(ky) - 1) > kEps) return false;
    const double sx = kx > 0 ? 1 : -1, sy = ky > 0 ? 1 : -1;
    return whole(q.v[0].u * q.texture->width - sx * q.v[0].x) && whole(q.v[0].v * q.texture->height - sy * q.v[0].y);
}

uint32_t nearest(const Source& s, double u, double v) {
    const int tx = std::clamp(static_cast<int>(std::floor(u * s.width)), s.x0, s.x1);
    const int ty = std::clamp(static_cast<int>(std::floor(v * s.height)), s.y0, s.y1);
    return s.at(tx, ty);
}

/// The four texels around (u, v) weighted by distance, as a GPU's linear
/// filter, edges clamped to the source. Colour is weighted by alpha, so a
/// fully transparent texel adds nothing of its colour to an edge.
uint32_t bilinear(const Source& s, double u, double v) {
    const double fx = u * s.width - 0.5, fy = v * s.height - 0.5;
    const double flx = std::floor(fx), fly = std::floor(fy);
    const double wx = fx - flx, wy = fy - fly;
    const int ix = static_cast<int>(flx), iy = static_cast<int>(fly);
    const int xa = std::clamp(ix, s.x0, s.x1), xb = std::clamp(ix + 1, s.x0, s.x1);
    const int ya = std::clamp(iy, s.y0, s.y1), yb = std::clamp(iy + 1, s.y0, s.y1);
    const uint32_t texel[4] = {s.at(xa, ya), s.at(xb, ya), s.at(xa, yb), s.at(xb, yb)};
    const double weight[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
    double a = 0, r = 0, g = 0, b = 0;
    for (int i = 0; i < 4; ++i) {
        const double wa = weight[i] * static_cast<double>(texel[i] >> 24);
        a += wa;
        r += wa * static_cast<double>((texel[i] >> 16) & 0xFF);
        g += wa * static_cast<double>((texel[i] >> 8) & 0xFF);
        b += wa * static_cast<double>(texel[i] & 0xFF);
    }
    if (a <= 0) return 0;
    auto byte = [](double c) { return static_cast<uint32_t>(std::lround(std::clamp(c, 0.0, 255.0))); };
    return (byte(a) << 24) | (byte(r / a) << 16) | (byte(g / a) << 8) | byte(b / a);
}

}  // namespace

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
    // Scaled, turned or placed between pixels, a texture is filtered as SDL's
    // renderer filters it; drawn 1:1 on whole pixels it is copied.
    std::optional<Source> source;
    bool filtered = false;
    if (q.texture) {
        if (q.texture->width <= 0 || q.texture->height <= 0) return;
        source.emplace(sourceOf(q));
        filtered = q.smoothing && !mapsTexelsOneToOne(q);
    }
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
                src = filtered ? bilinear(*source, u, v) : nearest(*source, u, v);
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
