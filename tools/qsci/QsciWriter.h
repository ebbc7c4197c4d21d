#pragma once
// Writes QSCI images: the colour as JPEG, the alpha plane coded in groups of
// four pixels (transparent: one bit; opaque: two bits; else two bits and four
// 4-bit palette indices), zlib-compressed. Header-only so the tests can make
// fixtures with it too.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"

namespace qsci {

struct Plane {
    std::vector<uint8_t> flags;
    std::vector<uint8_t> index;
    uint8_t palette[16];
};

inline void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

/// The 16 evenly spaced alphas 0, 17, ..., 255: index = round(alpha / 17).
inline Plane codePlane(const platform::BitmapData& img) {
    Plane p{};
    for (int i = 0; i < 16; ++i) p.palette[i] = static_cast<uint8_t>(17 * i);
    const uint64_t n = uint64_t(img.width()) * uint64_t(img.height());
    const uint32_t* px = img.data();
    uint64_t bit = 0;
    auto putBit = [&](int b) {
        if ((bit >> 3) >= p.flags.size()) p.flags.push_back(0);
        if (b) p.flags[bit >> 3] |= uint8_t(1u << (bit & 7));
        ++bit;
    };
    auto idx = [&](uint64_t i) { return static_cast<uint8_t>(((px[i] >> 24) + 8) / 17); };
    const uint64_t groups = n / 4;
    for (uint64_t g = 0; g < groups; ++g) {
        bool clear = true, opaque = true;
        for (int k = 0; k < 4; ++k) {
            const uint32_t a = px[g * 4 + k] >> 24;
            clear &= a == 0;
            opaque &= a == 255;
        }
        if (clear) {
            putBit(0);
        } else if (opaque) {
            putBit(1);
            putBit(0);
        } else {
            putBit(1);
            putBit(1);
            p.index.push_back(uint8_t(idx(g * 4) | idx(g * 4 + 1) << 4));
            p.index.push_back(uint8_t(idx(g * 4 + 2) | idx(g * 4 + 3) << 4));
        }
    }
    for (uint64_t t = 0; t < n % 4; ++t) {
        const uint8_t v = idx(groups * 4 + t);
        if (t % 2 == 0)
            p.index.push_back(v);
        else
            p.index.back() |= uint8_t(v << 4);
    }
    return p;
}

/// The inflated plane: L, K, 4 spare bytes, flags, indices, palette.
inline std::vector<uint8_t> planeBytes(const Plane& p) {
    std::vector<uint8_t> out;
    putU32(out, static_cast<uint32_t>(p.flags.size()));
    putU32(out, static_cast<uint32_t>(p.index.size()));
    putU32(out, 0);
    out.insert(out.end(), p.flags.begin(), p.flags.end());
    out.insert(out.end(), p.index.begin(), p.index.end());
    out.insert(out.end(), p.palette, p.palette + 16);
    return out;
}

inline std::vector<uint8_t> deflate(const std::vector<uint8_t>& in) {
    uLongf size = compressBound(static_cast<uLong>(in.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, in.data(), static_cast<uLong>(in.size()), 9) != Z_OK) return {};
    out.resize(size);
    return out;
}

/// A whole file from a JPEG part and a compressed alpha part. The head holds
/// "QSCI", a version (1) and the image size.
inline std::vector<uint8_t> container(const std::vector<uint8_t>& jpeg, const std::vector<uint8_t>& alpha, int width,
                                      int height) {
    std::vector<uint8_t> out = {'Q', 'S', 'C', 'I'};
    putU32(out, 1);
    out.push_back(uint8_t(width));
    out.push_back(uint8_t(width >> 8));
    out.push_back(uint8_t(height));
    out.push_back(uint8_t(height >> 8));
    putU32(out, static_cast<uint32_t>(jpeg.size()));
    putU32(out, static_cast<uint32_t>(alpha.size()));
    out.insert(out.end(), jpeg.begin(), jpeg.end());
    out.insert(out.end(), alpha.begin(), alpha.end());
    return out;
}

/// Encodes a transparent image as QSCI (JPEG quality 1..100).
inline std::vector<uint8_t> encode(const platform::BitmapData& img, int quality = 90) {
    platform::BitmapData colour(img.width(), img.height(), false, 0xFF000000);
    const size_t n = size_t(img.width()) * size_t(img.height());
    for (size_t i = 0; i < n; ++i) colour.data()[i] = img.data()[i] | 0xFF000000u;
    colour.markChanged();
    auto jpeg = colour.encodeJPEG(quality);
    return container(jpeg, deflate(planeBytes(codePlane(img))), img.width(), img.height());
}

}  // namespace qsci
