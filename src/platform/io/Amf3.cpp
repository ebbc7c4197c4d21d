/*
 * Turns one AMF3 value, with everything nested in it, from bytes into an AmfValue tree and back.
 * Decoder descends recursively and resolves back references through tables of strings, traits and
 * complex values; an index is an order of appearance, so the moment at which an entry is added is
 * part of the format. Encoder keeps matching tables for strings and traits but writes complex
 * values out in full. Both live for one call, so no table carries over to the next value.
 * Malformed input ends as a failed Result, and lengths too large to encode throw IOError.
 */
#include "platform/io/Amf3.h"

#include <bit>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/io/AmfBudget.h"
#include "platform/io/IOErrors.h"

namespace platform {

namespace {

enum Marker : uint8_t {
    kUndefined = 0x00,
    kNull = 0x01,
    kFalse = 0x02,
    kTrue = 0x03,
    kInteger = 0x04,
    kDouble = 0x05,
    kString = 0x06,
    kXmlDoc = 0x07,
    kDate = 0x08,
    kArray = 0x09,
    kObject = 0x0A,
    kXml = 0x0B,
    kByteArray = 0x0C,
};

struct DecodeError {
    std::string message;
    int code;
};

// Shape of a class, sent once and referred to afterwards: the sealed names in the order their
// values follow, and whether free name and value pairs come after them.
struct Traits {
    std::string className;
    bool dynamic = false;
    std::vector<std::string> sealed;
};

class Decoder {
public:
    Decoder(const uint8_t* data, std::size_t size, const Amf3::Limits& limits)
        : m_p(data), m_n(size), m_limits(limits), m_budget(limits) {}

    AmfValue run() { return value(0); }
    std::size_t position() const { return m_pos; }

private:
    [[noreturn]] void fail(const std::string& what, int code = Amf3::ERROR_MALFORMED) const {
        throw DecodeError{"AMF3: " + what + " at offset " + std::to_string(m_pos), code};
    }
    [[noreturn]] void truncated(const std::string& what = {}) const {
        fail("truncated input" + what, Amf3::ERROR_TRUNCATED);
    }
    std::size_t remaining() const { return m_n - m_pos; }
    uint8_t byte() {
        if (m_pos >= m_n) truncated();
        return m_p[m_pos++];
    }
    // Variable-length integer of up to 29 bits. The first three bytes carry 7 bits and a continue
    // flag each, and a fourth gives all 8, so 81 00 is 128.
    uint32_t u29() {
        uint32_t v = 0;
        for (int i = 0; i < 3; ++i) {
            const uint8_t b = byte();
            if (!(b & 0x80)) return (v << 7) | b;
            v = (v << 7) | (b & 0x7F);
        }
        return (v << 8) | byte();
    }
    double dbl() {
        if (remaining() < 8) truncated();
        const double d = amf::readDouble(m_p + m_pos);
        m_pos += 8;
        return d;
    }
    void countValue() {
        if (auto e = m_budget.addValue()) fail(*e);
    }
    void countBytes(std::size_t n) {
        if (auto e = m_budget.addBytes(n)) fail(*e);
    }
    std::string rawString(std::size_t len) {
        if (len > remaining()) truncated(" (string of " + std::to_string(len) + " bytes)");
        countBytes(len);
        std::string s(reinterpret_cast<const char*>(m_p + m_pos), len);
        m_pos += len;
        return s;
    }
    // The low bit tells inline text from a reference: header 07 means that three bytes follow,
    // header 02 means the string at index 1.
    std::string string() {
        const uint32_t h = u29();
        if (!(h & 1)) {
            const uint32_t idx = h >> 1;
            if (idx >= m_strings.size()) fail("string reference " + std::to_string(idx) + " out of range");
            // A reference takes few input bytes but copies the whole string, so it is charged in
            // full.
            countBytes(m_strings[idx].size());
            return m_strings[idx];
        }
        const std::size_t len = h >> 1;
        // The empty string never enters the table; storing it would shift the index of each later
        // string.
        if (len == 0) return std::string();
        std::string s = rawString(len);
        m_strings.push_back(s);
        return s;
    }
    // Handles an object-table reference, or reserves the slot of a new value.
    std::optional<AmfValue> objectRef(uint32_t h, std::size_t& slot) {
        if (!(h & 1)) {
            AmfValue v;
            if (auto e = m_budget.reference(h >> 1, v)) fail(*e);
            return v;
        }
        // Reserved before the caller reads the content, so an outer value is numbered ahead of
        // those nested in it. The caller hands the slot to finish() once the value is complete.
        slot = m_budget.reserve();
        return std::nullopt;
    }
    AmfValue finish(std::size_t slot, AmfValue v) { return m_budget.finish(slot, std::move(v)); }

    AmfValue value(int depth) {
        if (depth > m_limits.maxDepth) fail("nested deeper than " + std::to_string(m_limits.maxDepth));
        const std::size_t at = m_pos;
        const uint8_t marker = byte();
        countValue();
        switch (marker) {
            case kUndefined:
                return AmfValue();
            case kNull:
                return AmfValue::null();
            case kFalse:
                return AmfValue::boolean(false);
            case kTrue:
                return AmfValue::boolean(true);
            case kInteger: {
                int32_t v = static_cast<int32_t>(u29());
                // Bit 28 is the sign of the 29-bit integer: 0x1FFFFFFF less 0x20000000 gives -1.
                if (v & 0x10000000) v -= 0x20000000;
                return AmfValue::integer(v);
            }
            case kDouble:
                return AmfValue::number(dbl());
            case kString:
                return AmfValue::string(string());
            case kXmlDoc:
            case kXml: {
                std::size_t slot = 0;
                const uint32_t h = u29();
                if (auto ref = objectRef(h, slot)) return *ref;
                return finish(slot, AmfValue::string(rawString(h >> 1)));
            }
            case kDate: {
                std::size_t slot = 0;
                if (auto ref = objectRef(u29(), slot)) return *ref;
                return finish(slot, AmfValue::date(dbl()));
            }
            case kByteArray: {
                std::size_t slot = 0;
                const uint32_t h = u29();
                if (auto ref = objectRef(h, slot)) return *ref;
                const std::size_t len = h >> 1;
                if (len > remaining()) truncated(" (byte array of " + std::to_string(len) + " bytes)");
                countBytes(len);
                Bytes b(m_p + m_pos, m_p + m_pos + len);
                m_pos += len;
                return finish(slot, AmfValue::byteArray(std::move(b)));
            }
            case kArray:
                return array(depth);
            case kObject:
                return object(depth);
            default:
                break;
        }
        // Moves back so that the reported offset is that of the marker itself.
        m_pos = at;
        fail("unsupported marker 0x" + hex(marker));
    }

    static std::string hex(uint8_t b) {
        const char* d = "0123456789abcdef";
        return std::string{d[b >> 4], d[b & 15]};
    }

    AmfValue array(int depth) {
        std::size_t slot = 0;
        const uint32_t h = u29();
        if (auto ref = objectRef(h, slot)) return *ref;
        const std::size_t count = h >> 1;
        std::vector<AmfMember> assoc;
        for (;;) {
            std::string key = string();
            if (key.empty()) break;
            AmfValue v = value(depth + 1);
            assoc.push_back(AmfMember{std::move(key), std::move(v)});
        }
        // Tested here because the dense part starts after the named members; each element needs at
        // least one byte.
        if (count > remaining()) fail("array of " + std::to_string(count) + " values exceeds the input");
        std::vector<AmfValue> dense;
        // Capped so that a large count does not claim memory for all its elements before one has
        // been read; the vector grows past 4096 as needed.
        dense.reserve(count < 4096 ? count : 4096);
        for (std::size_t i = 0; i < count; ++i) dense.push_back(value(depth + 1));
        return finish(slot, AmfValue::array(std::move(dense), std::move(assoc)));
    }

    // The low header bits are flags: 1 for an inline object, 2 for inline traits, 4 for
    // externalizable, 8 for dynamic, with the sealed count above them. So 0x13 is a non-dynamic
    // class with one sealed member, and 0x05 a new object using the traits at index 1.
    AmfValue object(int depth) {
        std::size_t slot = 0;
        const uint32_t h = u29();
        if (auto ref = objectRef(h, slot)) return *ref;
        Traits traits;
        if (!(h & 2)) {
            const uint32_t idx = h >> 2;
            if (idx >= m_traits.size()) fail("traits reference " + std::to_string(idx) + " out of range");
            // A copy, since reading the members can add to m_traits and move its elements.
            traits = m_traits[idx];
        } else if (h & 4) {
            const std::string name = string();
            // Such a class defines its own byte layout, so its content could be neither read nor
            // skipped.
            fail("externalizable class \"" + name + "\" refused");
        } else {
            traits.dynamic = (h & 8) != 0;
            const std::size_t sealed = h >> 4;
            traits.className = string();
            if (sealed > remaining()) fail("traits with " + std::to_string(sealed) + " members exceed the input");
            traits.sealed.reserve(sealed);
            for (std::size_t i = 0; i < sealed; ++i) traits.sealed.push_back(string());
            // Stored before the members are read, because nested objects may already refer to
            // these traits and add their own after them.
            m_traits.push_back(traits);
        }
        AmfValue obj = AmfValue::object(std::vector<AmfMember>{}, traits.className);
        for (const auto& name : traits.sealed) {
            // With referenced traits the names are not in the input again, yet this object
            // receives them too, so they are charged per object.
            countBytes(name.size());
            AmfValue member = value(depth + 1);
            if (!name.empty()) obj.set(name, std::move(member));  // an empty name cannot be written back
        }
        if (traits.dynamic) {
            for (;;) {
                std::string key = string();
                if (key.empty()) break;
                obj.set(std::move(key), value(depth + 1));
            }
        }
        return finish(slot, std::move(obj));
    }

    const uint8_t* m_p;
    std::size_t m_n;
    std::size_t m_pos = 0;
    Amf3::Limits m_limits;
    std::vector<std::string> m_strings;
    amf::DecodeBudget m_budget;
    std::vector<Traits> m_traits;
};

// Appends to a buffer it does not own. Its tables must gain entries in the same order as the
// Decoder's, or the indexes written would point at other entries.
class Encoder {
public:
    explicit Encoder(Bytes& out) : m_out(out) {}

    void value(const AmfValue& v) {
        switch (v.type()) {
            case AmfValue::Type::Undefined:
                m_out.push_back(kUndefined);
                return;
            case AmfValue::Type::Null:
                m_out.push_back(kNull);
                return;
            case AmfValue::Type::Boolean:
                m_out.push_back(v.asBoolean() ? kTrue : kFalse);
                return;
            case AmfValue::Type::Integer:
                m_out.push_back(kInteger);
                // Keeps the low 29 bits, so -1 goes out as 0x1FFFFFFF and the Decoder restores the
                // sign.
                u29(static_cast<uint32_t>(v.asInteger()) & 0x1FFFFFFFu);
                return;
            case AmfValue::Type::Double:
                m_out.push_back(kDouble);
                dbl(v.asNumber());
                return;
            case AmfValue::Type::String:
                m_out.push_back(kString);
                string(v.asString());
                return;
            case AmfValue::Type::Date:
                m_out.push_back(kDate);
                u29(1);
                dbl(v.asNumber());
                return;
            case AmfValue::Type::ByteArray:
                m_out.push_back(kByteArray);
                u29(length(v.asBytes().size()) << 1 | 1);
                m_out.insert(m_out.end(), v.asBytes().begin(), v.asBytes().end());
                return;
            case AmfValue::Type::Array:
                m_out.push_back(kArray);
                u29(length(v.dense().size()) << 1 | 1);
                for (const auto& m : v.members()) {
                    if (m.name.empty()) continue;  // an empty key would end the list
                    string(m.name);
                    value(m.value);
                }
                // The empty key closes the named part and is written even when there are no
                // members, since the reader looks for it before the dense elements.
                m_out.push_back(0x01);
                for (const auto& e : v.dense()) value(e);
                return;
            case AmfValue::Type::Object: {
                m_out.push_back(kObject);
                // The class name is enough as a key because every object is written with otherwise
                // equal traits: dynamic, no sealed members. Objects without a class share the
                // entry of the empty name.
                auto it = m_traits.find(v.className());
                if (it != m_traits.end()) {
                    u29(static_cast<uint32_t>(it->second) << 2 | 1);
                } else {
                    // size() is taken before the insertion, so the first class gets index 0. The
                    // entry is made ahead of the members so that nested objects of the class find
                    // it.
                    m_traits.emplace(v.className(), m_traits.size());
                    u29(0x0B);  // inline traits, dynamic, no sealed members
                    string(v.className());
                }
                for (const auto& m : v.members()) {
                    if (m.name.empty()) continue;
                    string(m.name);
                    value(m.value);
                }
                m_out.push_back(0x01);
                return;
            }
        }
    }

private:
    // Limits a length or count to 28 bits, which with the flag bit fills the 29 that u29() can
    // write.
    static uint32_t length(std::size_t n) {
        if (n >= (1u << 28)) throw IOError("AMF3: value too long to encode (" + std::to_string(n) + ")");
        return static_cast<uint32_t>(n);
    }
    // Uses the fewest bytes that hold v, which must be below 0x20000000: 300 becomes 82 2C.
    void u29(uint32_t v) {
        if (v < 0x80) {
            m_out.push_back(uint8_t(v));
        } else if (v < 0x4000) {
            m_out.push_back(uint8_t(v >> 7 | 0x80));
            m_out.push_back(uint8_t(v & 0x7F));
        } else if (v < 0x200000) {
            m_out.push_back(uint8_t(v >> 14 | 0x80));
            m_out.push_back(uint8_t((v >> 7 & 0x7F) | 0x80));
            m_out.push_back(uint8_t(v & 0x7F));
        } else {
            m_out.push_back(uint8_t(v >> 22 | 0x80));
            m_out.push_back(uint8_t((v >> 15 & 0x7F) | 0x80));
            m_out.push_back(uint8_t((v >> 8 & 0x7F) | 0x80));
            m_out.push_back(uint8_t(v & 0xFF));
        }
    }
    void dbl(double d) {
        const auto bits = std::bit_cast<uint64_t>(d);
        for (int i = 7; i >= 0; --i) m_out.push_back(uint8_t(bits >> (i * 8)));
    }
    // Mirrors the reader's table: if "id" is the first string written, it goes out as 05 69 64,
    // and a repeat as 00, the reference to index 0.
    void string(const std::string& s) {
        if (s.empty()) {
            m_out.push_back(0x01);
            return;
        }
        auto it = m_strings.find(s);
        if (it != m_strings.end()) {
            u29(static_cast<uint32_t>(it->second) << 1);
            return;
        }
        u29(length(s.size()) << 1 | 1);
        m_strings.emplace(s, m_strings.size());
        m_out.insert(m_out.end(), s.begin(), s.end());
    }

    Bytes& m_out;
    std::unordered_map<std::string, std::size_t> m_strings;
    std::unordered_map<std::string, std::size_t> m_traits;
};

}  // namespace

Result<AmfValue> Amf3::decode(const uint8_t* data, std::size_t size, std::size_t* consumed) {
    return decode(data, size, Limits{}, consumed);
}

// Stops after one value. Bytes behind it are not an error, and consumed, set on success only,
// tells the caller where they begin.
Result<AmfValue> Amf3::decode(const uint8_t* data, std::size_t size, const Limits& limits, std::size_t* consumed) {
    Decoder d(data, size, limits);
    try {
        AmfValue v = d.run();
        if (consumed) *consumed = d.position();
        return v;
    } catch (const DecodeError& e) {
        return Result<AmfValue>::fail(e.message, e.code);
    }
}

// A new Encoder per call starts with empty tables, so the bytes can be decoded on their own
// wherever they are placed.
void Amf3::encode(const AmfValue& value, Bytes& out) { Encoder(out).value(value); }

}  // namespace platform
