/*
 * Rewrites the alpha bytes of a 32-bit image from a packed plane: a head with two stream lengths,
 * a stream of flag bits, a stream of 4-bit indices and a 16-byte palette. FastQsci::decodeAlpha()
 * copies the colour image and lets FastQsciLib change the copy. A failure part-way therefore
 * leaves the source image as it was, and the half-written copy is dropped.
 */
#include "Engine/Classes/FastQsci.h"

#include <cstring>

#include "platform/display/BitmapData.h"

namespace engine {

namespace {
int32_t readI32(const uint8_t* p) {
    uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    // The bits are copied unchanged into a signed value, so a length with its top bit set turns
    // negative and the caller can refuse it.
    int32_t out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}
inline void setAlpha(uint32_t& px, uint8_t a) { px = (px & 0x00FFFFFFu) | (uint32_t(a) << 24); }
}  // namespace

platform::Status FastQsciLib::decodeAlpha(uint32_t* argb, const platform::Bytes& plane, int width, int height) {
    if (width < 0 || height < 0) return platform::Status::fail("qsci: negative image size");
    if (plane.size() < 12) return platform::Status::fail("qsci: alpha plane shorter than its 12-byte head");
    const int32_t L = readI32(plane.data()), K = readI32(plane.data() + 4);
    if (L < 0 || K < 0) return platform::Status::fail("qsci: negative stream length in alpha plane");
    // Summed in 64 bits, so two lengths near 2^31 cannot wrap. With L = 3 and K = 10 the plane
    // must hold at least 12 + 3 + 10 + 16 = 41 bytes.
    const uint64_t need = 12ull + uint64_t(L) + uint64_t(K) + 16ull;
    if (need > plane.size())
        return platform::Status::fail("qsci: alpha plane holds " + std::to_string(plane.size()) +
                                      " bytes, its lengths need " + std::to_string(need));
    const uint8_t* flags = plane.data() + 12;
    const uint8_t* index = flags + L;
    const uint8_t* palette = index + K;
    const uint64_t flagBits = uint64_t(L) * 8;

    const uint64_t n = uint64_t(width) * uint64_t(height);
    const uint64_t groups = n / 4;
    uint64_t bit = 0, ib = 0;
    auto nextBit = [&](int& out) {
        if (bit >= flagBits) return false;
        // Lowest bit first: bit number 10 is bit 2 of byte 1 (10 >> 3 = 1, 10 & 7 = 2).
        out = (flags[bit >> 3] >> (bit & 7)) & 1;
        ++bit;
        return true;
    };
    for (uint64_t g = 0; g < groups; ++g) {
        uint32_t* px = argb + g * 4;
        int b = 0;
        if (!nextBit(b)) return platform::Status::fail("qsci: flag stream ends before group " + std::to_string(g));
        // Flag 0 makes the four pixels transparent, flags 1 0 leave them alone, and flags 1 1 take
        // two bytes from the index stream.
        if (b == 0) {
            for (int i = 0; i < 4; ++i) setAlpha(px[i], 0);
            continue;
        }
        if (!nextBit(b)) return platform::Status::fail("qsci: flag stream ends inside group " + std::to_string(g));
        if (b == 0) continue;  // keeps the colour image's own alpha
        if (ib + 2 > uint64_t(K))
            return platform::Status::fail("qsci: index stream ends at group " + std::to_string(g));
        const uint8_t b0 = index[ib], b1 = index[ib + 1];
        ib += 2;
        // Low nibble first: index bytes 0x21 and 0x43 give the four pixels palette entries 1, 2, 3
        // and 4.
        setAlpha(px[0], palette[b0 & 15]);
        setAlpha(px[1], palette[b0 >> 4]);
        setAlpha(px[2], palette[b1 & 15]);
        setAlpha(px[3], palette[b1 >> 4]);
    }
    // The last n % 4 pixels have no flags and read on where the groups' indices stopped. Ten
    // pixels make 2 groups and a tail of 2, which share one index byte.
    const uint64_t tail = n % 4;
    for (uint64_t t = 0; t < tail; ++t) {
        const uint64_t byte = ib + t / 2;
        if (byte >= uint64_t(K)) return platform::Status::fail("qsci: index stream ends in the tail pixels");
        const uint8_t v = (t % 2 == 0) ? (index[byte] & 15) : (index[byte] >> 4);
        setAlpha(argb[groups * 4 + t], palette[v]);
    }
    return {};
}

platform::Result<std::shared_ptr<platform::BitmapData>> FastQsci::decodeAlpha(const platform::BitmapData& colour,
                                                                              const platform::Bytes& plane) {
    auto out = std::make_shared<platform::BitmapData>(colour.width(), colour.height(), true, 0);
    const size_t n = size_t(colour.width()) * size_t(colour.height());
    // An image without pixels skips the copy, as memcpy needs valid pointers even for a size of 0.
    if (n) std::memcpy(out->data(), colour.data(), n * sizeof(uint32_t));
    auto st = FastQsciLib::decodeAlpha(out->data(), plane, colour.width(), colour.height());
    if (!st) return st.error();
    out->markChanged();
    return out;
}

}  // namespace engine
