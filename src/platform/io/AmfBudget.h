#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/Amf3.h"
#include "platform/io/AmfValue.h"

namespace platform::amf {

/// What the AMF readers share: the budget of values and produced bytes
/// (a reference counted in full, so a small input cannot expand into a
/// large tree) and the table of complex values read so far. Each method
/// answers an error text, or nothing when all is well; the reader throws
/// its own error with it.
class DecodeBudget {
public:
    explicit DecodeBudget(const Amf3::Limits& limits) : m_limits(limits) {}

    const Amf3::Limits& limits() const { return m_limits; }
    std::size_t values() const { return m_values; }
    std::size_t bytes() const { return m_bytes; }

    std::optional<std::string> addValue() {
        if (++m_values > m_limits.maxValues) return "too many values";
        return std::nullopt;
    }
    std::optional<std::string> addValues(std::size_t n) {
        if (n > m_limits.maxValues || m_values > m_limits.maxValues - n) return "too many values";
        m_values += n;
        return std::nullopt;
    }
    std::optional<std::string> addBytes(std::size_t n) {
        if (n > m_limits.maxBytes || m_bytes > m_limits.maxBytes - n) return "decoded data too large";
        m_bytes += n;
        return std::nullopt;
    }

    /// Reserves the table entry of a complex value about to be read.
    std::size_t reserve() {
        m_slots.push_back(Slot{std::nullopt, 0, 0, m_values, m_bytes});
        return m_slots.size() - 1;
    }
    /// Fills the entry once its value is read; answers the value.
    AmfValue finish(std::size_t slot, AmfValue v) {
        Slot& s = m_slots[slot];
        s.values = m_values - s.valuesAtStart;
        s.bytes = m_bytes - s.bytesAtStart;
        s.value = v;
        return v;
    }
    /// A copy of entry `idx`, counted against the budget.
    std::optional<std::string> reference(std::size_t idx, AmfValue& out) {
        if (idx >= m_slots.size()) return "object reference " + std::to_string(idx) + " out of range";
        const Slot& s = m_slots[idx];
        if (!s.value) return "reference to an object that is still being read (cycles are not supported)";
        if (auto e = addValues(s.values)) return e;
        if (auto e = addBytes(s.bytes)) return e;
        out = *s.value;
        return std::nullopt;
    }

private:
    struct Slot {
        std::optional<AmfValue> value;  // empty while the value is being read
        std::size_t values = 0;
        std::size_t bytes = 0;
        std::size_t valuesAtStart = 0;
        std::size_t bytesAtStart = 0;
    };
    Amf3::Limits m_limits;
    std::size_t m_values = 0;
    std::size_t m_bytes = 0;
    std::vector<Slot> m_slots;
};

/// An IEEE double stored big-endian (both formats write them so).
inline double readDouble(const uint8_t* p) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | p[i];
    return std::bit_cast<double>(bits);
}

}  // namespace platform::amf
