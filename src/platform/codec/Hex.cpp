/*
 * Turns bytes into hexadecimal text and back, two digits per byte with the high half first;
 * decode() checks each digit through nibble() and stops at the first bad one.
 */
#include "platform/codec/Hex.h"

namespace platform {

namespace {
int nibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Negative, so it can't be mistaken for a digit's value, 0 to 15.
    return -1;
}
}  // namespace

std::string Hex::encode(const Bytes& bytes, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0F]);
    }
    return out;
}

Result<Bytes> Hex::decode(std::string_view text) {
    // Empty text passes and decodes to no bytes.
    if (text.size() % 2 != 0) return Result<Bytes>::fail("hex text has an odd number of digits");
    Bytes out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = nibble(text[i]);
        const int lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0)
            return Result<Bytes>::fail("not a hex digit at offset " + std::to_string(hi < 0 ? i : i + 1));
        // For "4f", hi is 4 and lo is 15, which gives 0x4F.
        out.push_back(static_cast<uint8_t>((hi << 4) | lo));
    }
    return out;
}

}  // namespace platform
