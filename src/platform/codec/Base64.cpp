/*
 * Converts bytes to Base64 text and back. encode packs three bytes at a time into 24 bits and cuts
 * them into four 6-bit digits; decode gathers digits in an accumulator until four make three
 * bytes, then settles a shorter last group after the loop. Bad input ends decode with a failed
 * result, and the bytes gathered so far are dropped.
 */
#include "platform/codec/Base64.h"

namespace platform {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::string Base64::encode(std::string_view in) {
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        // Through uint8_t first, because a negative char would spread its sign over the upper
        // bits.
        const uint32_t n = (uint32_t(uint8_t(in[i])) << 16) | (uint32_t(uint8_t(in[i + 1])) << 8) | uint8_t(in[i + 2]);
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(kAlphabet[(n >> 6) & 63]);
        out.push_back(kAlphabet[n & 63]);
    }
    const std::size_t rest = in.size() - i;
    // One leftover byte gives two digits and "==", two give three digits and "=": "M" becomes
    // "TQ==".
    if (rest > 0) {
        uint32_t n = uint32_t(uint8_t(in[i])) << 16;
        if (rest == 2) n |= uint32_t(uint8_t(in[i + 1])) << 8;
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(n >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::string Base64::encode(const Bytes& bytes) {
    return encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Result<Bytes> Base64::decode(std::string_view text) {
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int digits = 0;   // digits in the current group of four
    int padding = 0;  // '=' seen so far
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            // Padding can only follow two or three digits of an open group, so "=" after a
            // complete group fails here as well.
            if (digits < 2 || digits + padding > 4)
                return Result<Bytes>::fail("Base64: misplaced padding at offset " + std::to_string(i));
            continue;
        }
        const int v = value(c);
        if (v < 0) return Result<Bytes>::fail("Base64: invalid character at offset " + std::to_string(i));
        if (padding > 0) return Result<Bytes>::fail("Base64: data after padding at offset " + std::to_string(i));
        acc = (acc << 6) | uint32_t(v);
        if (++digits == 4) {
            out.push_back(uint8_t(acc >> 16));
            out.push_back(uint8_t(acc >> 8));
            out.push_back(uint8_t(acc));
            acc = 0;
            digits = 0;
        }
    }
    // A lone digit carries six bits, too few for a byte.
    if (digits == 1) return Result<Bytes>::fail("Base64: truncated input");
    if (padding > 0 && digits + padding != 4) return Result<Bytes>::fail("Base64: wrong amount of padding");
    if (digits == 2) {
        // Two digits hold 12 bits, of which a byte uses 8; the rest must be zero. "TQ" gives 0x4D0
        // and so the byte 0x4D, while "TR" leaves a 1 and is refused.
        if (acc & 0x0F) return Result<Bytes>::fail("Base64: non-zero trailing bits");
        out.push_back(uint8_t(acc >> 4));
    } else if (digits == 3) {
        // Three digits hold 18 bits for two bytes, so here two bits are left over.
        if (acc & 0x03) return Result<Bytes>::fail("Base64: non-zero trailing bits");
        out.push_back(uint8_t(acc >> 10));
        out.push_back(uint8_t(acc >> 2));
    }
    return out;
}

}  // namespace platform
