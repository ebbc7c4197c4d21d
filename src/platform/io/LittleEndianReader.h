#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {

/// A bounds-checked little-endian cursor over bytes it does not own. A read
/// that would run past the end throws `Error` and leaves the cursor where it
/// was; each format gives its own error type and texts.
template <class Error>
class LittleEndianReader {
public:
    LittleEndianReader(const unsigned char* data, size_t size, const char* truncated, const char* unterminated)
        : m_d(data), m_n(size), m_truncated(truncated), m_unterminated(unterminated) {}
    size_t pos() const { return m_pos; }
    size_t left() const { return m_n - m_pos; }
    void need(size_t k) const {
        if (k > left()) throw Error(m_truncated);
    }
    void seek(size_t to) {
        if (to > m_n) throw Error(m_truncated);
        m_pos = to;
    }
    const unsigned char* take(size_t k) {
        need(k);
        m_pos += k;
        return m_d + m_pos - k;
    }
    uint8_t u8() { return take(1)[0]; }
    uint16_t u16() {
        const unsigned char* p = take(2);
        return static_cast<uint16_t>(p[0] | p[1] << 8);
    }
    uint32_t u32() {
        const unsigned char* p = take(4);
        return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
               static_cast<uint32_t>(p[3]) << 24;
    }
    /// The bytes up to the next zero byte, where they lie; the zero is stepped over.
    std::string_view zeroTerminated() {
        const void* zero = left() ? std::memchr(m_d + m_pos, 0, left()) : nullptr;
        if (!zero) throw Error(m_unterminated);
        const auto* start = m_d + m_pos;
        const auto len = static_cast<size_t>(static_cast<const unsigned char*>(zero) - start);
        m_pos += len + 1;
        return {reinterpret_cast<const char*>(start), len};
    }

private:
    const unsigned char* m_d;
    size_t m_n;
    size_t m_pos = 0;
    const char* m_truncated;
    const char* m_unterminated;
};

}  // namespace platform
