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
    const uint32_t* row(int y) const { return px + static_cast<size_t>(y) * static_cast<size_t>(width); }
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

using Tap = TexelTap;

Tap nearestTap(double u, int size, int lo, int hi) {
    const int t = std::clamp(static_cast<int>(std::floor(u * size)), lo, hi);
    return {t, t, 0};
}

/// The two texels around `u` and how far past the first it lies, as a GPU's
/// linear filter reads them, edges clamped to the source.
Tap linearTap(double u, int size, int lo, int hi) {
    const double f = u * size - 0.5;
    const double fl = std::floor(f);
    const int i = static_cast<int>(fl);
    return {std::clamp(i, lo, hi), std::clamp(i + 1, lo, hi), static_cast<uint32_t>(std::lround((f - fl) * 65536))};
}

/// The four texels of a column and row tap weighted by distance. Colour is
/// weighted by alpha, so a fully transparent texel adds nothing of its colour
/// to an edge.
uint32_t bilinear(const uint32_t* rowA, const uint32_t* rowB, const Tap& x, const Tap& y) {
    const uint32_t t[4] = {rowA[x.a], rowA[x.b], rowB[x.a], rowB[x.b]};
    if (t[0] == t[1] && t[0] == t[2] && t[0] == t[3]) return (t[0] >> 24) ? t[0] : 0;
    const uint64_t wx = x.w, wy = y.w;
    const uint64_t w[4] = {(65536 - wx) * (65536 - wy), wx * (65536 - wy), (65536 - wx) * wy, wx * wy};
    constexpr uint64_t kHalf = uint64_t{1} << 31;
    const uint32_t a0 = t[0] >> 24;
    if (a0 == t[1] >> 24 && a0 == t[2] >> 24 && a0 == t[3] >> 24) {
        // One alpha for all four: the alpha weights cancel out.
        if (a0 == 0) return 0;
        uint32_t out = a0 << 24;
        for (int sh : {16, 8, 0}) {
            uint64_t c = 0;
            for (int i = 0; i < 4; ++i) c += w[i] * ((t[i] >> sh) & 0xFF);
            out |= static_cast<uint32_t>((c + kHalf) >> 32) << sh;
        }
        return out;
    }
    uint64_t wa[4], a = 0;
    for (int i = 0; i < 4; ++i) a += wa[i] = w[i] * (t[i] >> 24);
    if (a == 0) return 0;
    uint32_t out = static_cast<uint32_t>((a + kHalf) >> 32) << 24;
    for (int sh : {16, 8, 0}) {
        uint64_t c = 0;
        for (int i = 0; i < 4; ++i) c += wa[i] * ((t[i] >> sh) & 0xFF);
        out |= static_cast<uint32_t>(std::min<uint64_t>(255, (c + a / 2) / a)) << sh;
    }
    return out;
}

/// A quad's blending of its pixels onto the canvas: in integers onto an
/// opaque canvas (the window's), which gives blendPixel's bytes; anything
/// else through blendPixel.
class Blender {
public:
    Blender(double alpha, BlendMode mode)
        : m_alpha(alpha),
          m_mode(mode),
          m_fixed(mode != BlendMode::None && alpha >= 0 && alpha <= 1),
          m_k(static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 65536))) {}

    /// The opaque and the invisible texel onto the opaque canvas, most of a
    /// frame's pixels, inline; the rest in mix().
    [[gnu::always_inline]] inline void operator()(uint32_t& d, uint32_t src) const {
        if (m_fixed && (d >> 24) == 0xFF) {
            const uint32_t a = src >> 24;
            if (a == 0) return;
            if (a == 0xFF && m_k == 65536 && m_mode != BlendMode::Add) {
                d = src;
                return;
            }
        }
        d = mix(d, src);
    }

private:
    [[gnu::noinline]] uint32_t mix(uint32_t d, uint32_t src) const {
        if (!m_fixed || (d >> 24) != 0xFF) return blendPixel(d, src, m_alpha, m_mode);
        const uint32_t a = src >> 24;
        const bool add = m_mode == BlendMode::Add;
        if (m_k == 65536) {
            // Whole alpha: exact sums over 255, rounded as blendPixel rounds.
            if (a == 0) return d;
            if (add)
                return 0xFF000000u | channels(d, src, [a](uint32_t dc, uint32_t sc) {
                           return std::min<uint32_t>(255, dc + (sc * a + 127) / 255);
                       });
            if (a == 255) return src;
            return 0xFF000000u |
                   channels(d, src, [a](uint32_t dc, uint32_t sc) { return (sc * a + dc * (255 - a) + 127) / 255; });
        }
        // The source's alpha times the quad's, in 16-bit fixed point.
        const uint32_t sa = (a * m_k + 127) / 255;
        if (sa == 0) return d;
        if (add)
            return 0xFF000000u | channels(d, src, [sa](uint32_t dc, uint32_t sc) {
                       return std::min<uint32_t>(255, dc + ((sc * sa + 32768) >> 16));
                   });
        return 0xFF000000u |
               channels(d, src, [sa](uint32_t dc, uint32_t sc) { return (sc * sa + dc * (65536 - sa) + 32768) >> 16; });
    }

    template <class F>
    static uint32_t channels(uint32_t d, uint32_t s, F f) {
        return (f((d >> 16) & 0xFF, (s >> 16) & 0xFF) << 16) | (f((d >> 8) & 0xFF, (s >> 8) & 0xFF) << 8) |
               f(d & 0xFF, s & 0xFF);
    }

    double m_alpha;
    BlendMode m_mode;
    bool m_fixed;
    uint32_t m_k;
};

uint32_t tinted(uint32_t src, uint32_t tint) {
    const uint32_t r = ((src >> 16) & 0xFF) * ((tint >> 16) & 0xFF) / 255;
    const uint32_t g = ((src >> 8) & 0xFF) * ((tint >> 8) & 0xFF) / 255;
    const uint32_t b = (src & 0xFF) * (tint & 0xFF) / 255;
    return (src & 0xFF000000) | (r << 16) | (g << 8) | b;
}

}  // namespace

void SoftwareRenderer::drawQuad(const DrawQuad& q) {
    // Quads are parallelograms (affine images of rectangles): a pixel is
    // covered where its centre p = v0 + s*(v1-v0) + t*(v2-v0) has s and t in
    // [0, 1).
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
    const int cx0 = std::max(0, static_cast<int>(std::floor(area.x)));
    const int cy0 = std::max(0, static_cast<int>(std::floor(area.y)));
    const int cx1 = std::min(m_w, static_cast<int>(std::ceil(area.right())));
    const int cy1 = std::min(m_h, static_cast<int>(std::ceil(area.bottom())));
    const uint32_t tint = q.color & 0xFFFFFF;
    const bool isTinted = tint != 0xFFFFFF;
    // Scaled, turned or placed between pixels, a texture is filtered as SDL's
    // renderer filters it; drawn 1:1 on whole pixels it is copied.
    std::optional<Source> source;
    bool filtered = false;
    if (q.texture) {
        if (q.texture->width <= 0 || q.texture->height <= 0) return;
        source.emplace(sourceOf(q));
        filtered = q.smoothing && !mapsTexelsOneToOne(q);
    }
    auto tapX = [&](double u) {
        return filtered ? linearTap(u, source->width, source->x0, source->x1)
                        : nearestTap(u, source->width, source->x0, source->x1);
    };
    auto tapY = [&](double v) {
        return filtered ? linearTap(v, source->height, source->y0, source->y1)
                        : nearestTap(v, source->height, source->y0, source->y1);
    };
    // The texel colour of a column tap in rows `ra` and `rb` of a row tap.
    auto colour = [&](const uint32_t* ra, const uint32_t* rb, const Tap& tx, const Tap& ty) {
        const uint32_t src = filtered ? bilinear(ra, rb, tx, ty) : ra[tx.a];
        return isTinted ? tinted(src, tint) : src;
    };
    const Blender blend(q.alpha, q.blend);
    auto inClipX = [&](double cx) { return !m_clip || (cx >= m_clip->x && cx < m_clip->x + m_clip->width); };
    auto inClipY = [&](double cy) { return !m_clip || (cy >= m_clip->y && cy < m_clip->y + m_clip->height); };

    if (ey == 0 && fx == 0) {
        // Axis-aligned: s follows the column alone and t the row alone, so
        // which pixels are covered and where each reads its texels is worked
        // out once per column and once per row. Both grow steadily across
        // the quad, so the covered columns (and rows) are one run.
        auto span = [](int lo, int hi, auto covered, std::vector<TexelTap>& taps) {
            taps.clear();
            int first = hi;
            for (int p = lo; p < hi; ++p) {
                const std::optional<Tap> t = covered(p);
                if (!t) {
                    if (first != hi) break;  // past the run
                    continue;
                }
                if (first == hi) first = p;
                taps.push_back(*t);
            }
            return std::pair{first, first + static_cast<int>(taps.size())};
        };
        const auto [px0, px1] = span(
            cx0, cx1,
            [&](int px) -> std::optional<Tap> {
                const double cx = px + 0.5;
                if (!inClipX(cx)) return std::nullopt;
                const double s = ((cx - x0) * fy) / det;
                if (s < 0 || s >= 1) return std::nullopt;
                if (!source) return Tap{};
                return tapX(q.v[0].u + s * (q.v[1].u - q.v[0].u));
            },
            m_cols);
        if (px0 >= px1) return;
        const auto [py0, py1] = span(
            cy0, cy1,
            [&](int py) -> std::optional<Tap> {
                const double cy = py + 0.5;
                if (!inClipY(cy)) return std::nullopt;
                const double t = (ex * (cy - y0)) / det;
                if (t < 0 || t >= 1) return std::nullopt;
                if (!source) return Tap{};
                return tapY(q.v[0].v + t * (q.v[2].v - q.v[0].v));
            },
            m_rows);
        for (int py = py0; py < py1; ++py) {
            const Tap& ty = m_rows[static_cast<size_t>(py - py0)];
            uint32_t* row = m_px.data() + static_cast<size_t>(py) * static_cast<size_t>(m_w);
            if (!source) {
                for (int px = px0; px < px1; ++px) blend(row[px], 0xFF000000u | tint);
                continue;
            }
            const uint32_t *ra = source->row(ty.a), *rb = source->row(ty.b);
            const Tap* tx = m_cols.data();
            for (int px = px0; px < px1; ++px) blend(row[px], colour(ra, rb, tx[px - px0], ty));
        }
        return;
    }
    // Turned or sheared: solved at each pixel centre.
    for (int py = cy0; py < cy1; ++py) {
        const double cy = py + 0.5;
        if (!inClipY(cy)) continue;
        for (int px = cx0; px < cx1; ++px) {
            const double cx = px + 0.5;
            if (!inClipX(cx)) continue;
            const double dx = cx - x0, dy = cy - y0;
            const double s = (dx * fy - dy * fx) / det, t = (ex * dy - ey * dx) / det;
            if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
            uint32_t src = 0xFF000000u | tint;
            if (source) {
                const Tap tx = tapX(q.v[0].u + s * (q.v[1].u - q.v[0].u));
                const Tap ty = tapY(q.v[0].v + t * (q.v[2].v - q.v[0].v));
                src = colour(source->row(ty.a), source->row(ty.b), tx, ty);
            }
            blend(m_px[static_cast<size_t>(py) * m_w + px], src);
        }
    }
}

}  // namespace platform::gpu
