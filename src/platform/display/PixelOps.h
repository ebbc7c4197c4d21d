#pragma once
#include <cstdint>

namespace platform::pixel {

inline uint32_t alphaOf(uint32_t p) { return p >> 24; }

/// Straight-alpha "source over" of `src` with extra coverage `cov` (0..255).
inline void blendOver(uint32_t& dst, uint32_t src, uint32_t cov = 255) {
    uint32_t sa = ((src >> 24) * cov + 127) / 255;
    if (sa == 0) return;
    if (sa == 255) {
        dst = src | 0xFF000000u;
        return;
    }
    uint32_t da = dst >> 24;
    if (da == 0) {
        dst = (sa << 24) | (src & 0xFFFFFF);
        return;
    }
    // out = s*sa + d*da*(1-sa), all over outA.
    uint32_t dw = da * (255 - sa) / 255;
    uint32_t oa = sa + dw;
    auto ch = [&](int shift) {
        uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        return ((s * sa + d * dw + oa / 2) / oa) & 0xFF;
    };
    dst = (oa << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

/// Additive blend (colours add, weighted by source alpha).
inline void blendAdd(uint32_t& dst, uint32_t src, uint32_t cov = 255) {
    uint32_t sa = ((src >> 24) * cov + 127) / 255;
    if (sa == 0) return;
    auto ch = [&](int shift) {
        uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        uint32_t v = d + s * sa / 255;
        return v > 255 ? 255u : v;
    };
    uint32_t da = dst >> 24;
    uint32_t oa = da + sa * (255 - da) / 255;
    dst = (oa << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

inline uint32_t lerpPixel(uint32_t a, uint32_t b, uint32_t t) {  // t 0..256
    uint32_t out = 0;
    for (int s = 0; s < 32; s += 8) {
        uint32_t x = (a >> s) & 0xFF, y = (b >> s) & 0xFF;
        out |= (((x * (256 - t) + y * t) >> 8) & 0xFF) << s;
    }
    return out;
}

/// Bilinear sample with alpha weighting, straight ARGB in and out.
inline uint32_t bilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fx, uint32_t fy) {
    // fx, fy in 0..256. Colours are weighted by alpha so transparent texels do not darken edges.
    uint32_t w[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
    uint32_t px[4] = {p00, p10, p01, p11};
    uint64_t a = 0, r = 0, g = 0, b = 0;
    for (int i = 0; i < 4; ++i) {
        uint64_t wa = uint64_t(w[i]) * (px[i] >> 24);
        a += wa;
        r += wa * ((px[i] >> 16) & 0xFF);
        g += wa * ((px[i] >> 8) & 0xFF);
        b += wa * (px[i] & 0xFF);
    }
    if (a == 0) return 0;
    uint32_t oa = static_cast<uint32_t>((a + 32768) >> 16);
    return (oa << 24) | (uint32_t((r + a / 2) / a) << 16) | (uint32_t((g + a / 2) / a) << 8) |
           uint32_t((b + a / 2) / a);
}

}  // namespace platform::pixel
