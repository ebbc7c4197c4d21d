/*
 * Converts AmfValue trees to and from AMF0 bytes, and whole remoting packets likewise. Reading
 * goes through Decoder, whose recursive value() takes a marker and then its payload, with
 * position, reference table and budget shared by the nested calls. A decoding failure travels as a
 * DecodeError and leaves the public decode functions as a failed Result, whereas text or counts
 * too large to encode throw IOError. At an AMF3 switch both directions hand over to Amf3. In a
 * packet, one Decoder reads the envelope and takes turns with a separate Amf0::decode call for
 * each value.
 */
#include "platform/io/Amf0.h"

#include <bit>
#include <optional>
#include <string>
#include <utility>

#include "platform/io/AmfBudget.h"
#include "platform/io/IOErrors.h"

namespace platform {

namespace {

enum Marker : uint8_t {
    kNumber = 0x00,
    kBoolean = 0x01,
    kString = 0x02,
    kObject = 0x03,
    kMovieClip = 0x04,
    kNull = 0x05,
    kUndefined = 0x06,
    kReference = 0x07,
    kEcmaArray = 0x08,
    kObjectEnd = 0x09,
    kStrictArray = 0x0A,
    kDate = 0x0B,
    kLongString = 0x0C,
    kUnsupported = 0x0D,
    kRecordSet = 0x0E,
    kXml = 0x0F,
    kTypedObject = 0x10,
    kAvmPlus = 0x11,
};

// Thrown from any depth of the recursion and turned into a failed Result by the decode functions,
// so the readers in between need no error checks.
struct DecodeError {
    std::string message;
    int code;
};

// Values and text bytes of a decoded tree, as the budget counts them.
void measure(const AmfValue& v, std::size_t& values, std::size_t& bytes) {
    ++values;
    bytes += v.isByteArray() ? v.asBytes().size() : v.asString().size();
    for (const auto& d : v.dense()) measure(d, values, bytes);
    for (const auto& m : v.members()) {
        bytes += m.name.size();
        measure(m.value, values, bytes);
    }
}

// Reads from a buffer it does not own, so the bytes must outlive it. m_pos never passes m_n,
// because the space left is checked before each read; remaining() relies on this, as its
// subtraction would otherwise wrap around.
class Decoder {
public:
    Decoder(const uint8_t* data, std::size_t size, const Amf3::Limits& limits)
        : m_p(data), m_n(size), m_limits(limits), m_budget(limits) {}

    // Reads one value, calling itself with depth + 1 for members and elements. The root has depth
    // 0 and maxDepth itself is still allowed, so a limit of 2 admits three levels.
    AmfValue value(int depth) {
        if (depth > m_limits.maxDepth) fail("nested deeper than " + std::to_string(m_limits.maxDepth));
        const uint8_t marker = u8();
        // The switch marker is no value of its own: avmPlus() charges the embedded tree, root
        // included, and counting here too would charge that root twice.
        if (marker != kAvmPlus) countValue();
        switch (marker) {
            case kNumber:
                return AmfValue::number(dbl());
            case kBoolean:
                return AmfValue::boolean(u8() != 0);
            case kString:
                return AmfValue::string(text(u16()));
            case kLongString:
                return AmfValue::string(text(u32()));
            case kXml:
                return AmfValue::string(text(u32()));
            case kNull:
                return AmfValue::null();
            case kUndefined:
            case kUnsupported:
                return AmfValue();
            case kDate: {
                const double ms = dbl();
                (void)u16();  // time zone, unused by every writer
                return AmfValue::date(ms);
            }
            case kReference: {
                AmfValue v;
                if (auto e = m_budget.reference(u16(), v)) fail(*e);
                return v;
            }
            case kObject: {
                // The slot is taken before the members are read, so an outer object is numbered
                // ahead of those nested in it. Reserving afterwards would reverse them and break
                // later references.
                const std::size_t slot = reserve();
                AmfValue obj = AmfValue::object();
                readMembers(obj, depth);
                return finish(slot, std::move(obj));
            }
            case kTypedObject: {
                const std::size_t slot = reserve();
                std::string className = text(u16());
                AmfValue obj = AmfValue::object({}, std::move(className));
                readMembers(obj, depth);
                return finish(slot, std::move(obj));
            }
            case kEcmaArray: {
                const std::size_t slot = reserve();
                (void)u32();  // a count hint only; the end marker closes the list
                // An array written in this form comes back as an object, its dense elements under
                // names such as "0" and "1".
                AmfValue obj = AmfValue::object();
                readMembers(obj, depth);
                return finish(slot, std::move(obj));
            }
            case kStrictArray: {
                const std::size_t slot = reserve();
                const uint32_t count = u32();
                // Each value takes at least its marker byte, so a count above the bytes left
                // cannot be met. Testing it first keeps a short input with a huge count from
                // driving the reserve below.
                if (count > remaining()) truncated(" (array of " + std::to_string(count) + " values)");
                std::vector<AmfValue> dense;
                dense.reserve(count);
                for (uint32_t i = 0; i < count; ++i) dense.push_back(value(depth + 1));
                return finish(slot, AmfValue::array(std::move(dense)));
            }
            case kAvmPlus:
                return avmPlus(depth);
            case kMovieClip:
            case kRecordSet:
            case kObjectEnd:
            default:
                fail("unsupported marker " + std::to_string(marker));
        }
    }

    std::size_t position() const { return m_pos; }

    uint8_t u8() {
        if (m_pos >= m_n) truncated();
        return m_p[m_pos++];
    }
    uint16_t u16() {
        if (remaining() < 2) truncated();
        const uint16_t v = static_cast<uint16_t>((m_p[m_pos] << 8) | m_p[m_pos + 1]);
        m_pos += 2;
        return v;
    }
    uint32_t u32() {
        if (remaining() < 4) truncated();
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | m_p[m_pos++];
        return v;
    }
    // The length is checked against the input and charged to the budget before the string is
    // allocated. Zero is a valid length and gives the empty name that readMembers() looks for.
    std::string text(std::size_t len) {
        if (len > remaining()) truncated(" (string of " + std::to_string(len) + " bytes)");
        countBytes(len);
        std::string s(reinterpret_cast<const char*>(m_p + m_pos), len);
        m_pos += len;
        return s;
    }
    std::size_t remaining() const { return m_n - m_pos; }
    void skip(std::size_t n) {
        if (n > remaining()) truncated();
        m_pos += n;
    }
    [[noreturn]] void fail(const std::string& what, int code = Amf3::ERROR_MALFORMED) const {
        throw DecodeError{"AMF0: " + what + " at offset " + std::to_string(m_pos), code};
    }
    [[noreturn]] void truncated(const std::string& what = {}) const {
        fail("truncated input" + what, Amf3::ERROR_TRUNCATED);
    }

private:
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
    // AMF0 references are 16-bit: later objects can never be referred to.
    std::size_t reserve() { return m_budget.reserve(); }
    AmfValue finish(std::size_t slot, AmfValue v) { return m_budget.finish(slot, std::move(v)); }
    // Reads name and value pairs until an empty name, which must be followed by the end marker, so
    // a list closes with 00 00 09. An empty name in front of anything else is malformed.
    void readMembers(AmfValue& obj, int depth) {
        for (;;) {
            std::string name = text(u16());
            if (name.empty()) {
                if (u8() != kObjectEnd) fail("empty member name without the object end marker");
                return;
            }
            AmfValue member = value(depth + 1);
            obj.set(std::move(name), std::move(member));
        }
    }
    // Decodes an embedded AMF3 value within what is left of the limits: with maxDepth 10, a switch
    // met at depth 3 may nest 7 deeper. Amf3::decode starts with empty tables, so the value cannot
    // refer to strings or objects outside it.
    AmfValue avmPlus(int depth) {
        Amf3::Limits sub;
        sub.maxDepth = m_limits.maxDepth - depth;
        sub.maxValues = m_limits.maxValues - m_budget.values();
        sub.maxBytes = m_limits.maxBytes - m_budget.bytes();
        std::size_t used = 0;
        auto r = Amf3::decode(m_p + m_pos, remaining(), sub, &used);
        if (!r.ok()) throw DecodeError{r.error().message, r.error().code};
        m_pos += used;
        std::size_t values = 0;
        std::size_t bytes = 0;
        // The nested decoder kept a budget of its own, so its tree is measured and charged to this
        // one. Otherwise several switches in a row could each use up the same allowance.
        measure(*r, values, bytes);
        if (auto e = m_budget.addValues(values)) fail(*e);
        countBytes(bytes);
        return std::move(r).value();
    }

    const uint8_t* m_p;
    std::size_t m_n;
    std::size_t m_pos = 0;
    Amf3::Limits m_limits;
    amf::DecodeBudget m_budget;
};

// Writes the high byte first. A value above 65535 throws, since cutting it would put a wrong
// length or count in front of the data.
void putU16(Bytes& out, std::size_t v) {
    if (v > 0xFFFF) throw IOError("AMF0: text too long for a short string (" + std::to_string(v) + " bytes)");
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}
void putU32(Bytes& out, std::size_t v) {
    if (v > 0xFFFFFFFFu) throw IOError("AMF0: value too long to encode");
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}
// Writes the IEEE 754 bits from the highest byte down: 1.0 becomes 3F F0 and six zero bytes.
void putDouble(Bytes& out, double d) {
    const uint64_t bits = std::bit_cast<uint64_t>(d);
    for (int s = 56; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(bits >> s));
}
void putName(Bytes& out, const std::string& s) {
    putU16(out, s.size());
    out.insert(out.end(), s.begin(), s.end());
}
void putObjectEnd(Bytes& out) {
    out.push_back(0);
    out.push_back(0);
    out.push_back(kObjectEnd);
}

// Writes a value and, by recursion, its children. No reference marker is produced, so repeated
// content is written out in full each time.
void encodeAmf0(const AmfValue& v, Bytes& out) {
    switch (v.type()) {
        case AmfValue::Type::Undefined:
            out.push_back(kUndefined);
            return;
        case AmfValue::Type::Null:
            out.push_back(kNull);
            return;
        case AmfValue::Type::Boolean:
            out.push_back(kBoolean);
            out.push_back(v.asBoolean() ? 1 : 0);
            return;
        case AmfValue::Type::Integer:
        case AmfValue::Type::Double:
            out.push_back(kNumber);
            putDouble(out, v.asNumber());
            return;
        case AmfValue::Type::String: {
            const std::string& s = v.asString();
            // 65535 bytes still fit the 16-bit length; one more needs the long form with its
            // 32-bit length.
            if (s.size() <= 0xFFFF) {
                out.push_back(kString);
                putU16(out, s.size());
            } else {
                out.push_back(kLongString);
                putU32(out, s.size());
            }
            out.insert(out.end(), s.begin(), s.end());
            return;
        }
        case AmfValue::Type::Date:
            out.push_back(kDate);
            putDouble(out, v.asNumber());
            // The time zone is written as zero but cannot be left out, because the reader consumes
            // two bytes for it.
            putU16(out, 0);
            return;
        case AmfValue::Type::ByteArray:
            out.push_back(kAvmPlus);
            Amf3::encode(v, out);
            return;
        case AmfValue::Type::Array:
            if (v.members().empty()) {
                out.push_back(kStrictArray);
                putU32(out, v.dense().size());
                for (const auto& d : v.dense()) encodeAmf0(d, out);
            } else {
                out.push_back(kEcmaArray);
                // The count covers both parts: two dense elements and one named member give 3. The
                // dense elements follow the members, each named by its decimal index.
                putU32(out, v.dense().size() + v.members().size());
                for (const auto& m : v.members()) {
                    putName(out, m.name);
                    encodeAmf0(m.value, out);
                }
                for (std::size_t i = 0; i < v.dense().size(); ++i) {
                    putName(out, std::to_string(i));
                    encodeAmf0(v.dense()[i], out);
                }
                putObjectEnd(out);
            }
            return;
        case AmfValue::Type::Object:
            if (v.className().empty()) {
                out.push_back(kObject);
            } else {
                out.push_back(kTypedObject);
                putName(out, v.className());
            }
            for (const auto& m : v.members()) {
                if (m.name.empty()) continue;  // an empty name would read as the end marker
                putName(out, m.name);
                encodeAmf0(m.value, out);
            }
            putObjectEnd(out);
            return;
    }
}

// A remoting body of version 3: a call's argument list is a strict array of
// AMF3 switches (as a connection with AMF3 object encoding writes it), any
// other value one switch.
void encodeBody(const AmfValue& v, Bytes& out, uint16_t version) {
    if (version != 3) {
        encodeAmf0(v, out);
        return;
    }
    // Two arguments become 0A 00 00 00 02 and then two values led by 11, each with its own
    // reference tables. A strict array has no room for names, so an array with named members goes
    // out whole as one switch.
    if (v.isArray() && v.members().empty()) {
        out.push_back(kStrictArray);
        putU32(out, v.dense().size());
        for (const auto& d : v.dense()) Amf0::encode(d, out, Amf0::Encoding::Amf3);
        return;
    }
    Amf0::encode(v, out, Amf0::Encoding::Amf3);
}

}  // namespace

Result<AmfValue> Amf0::decode(const uint8_t* data, std::size_t size, std::size_t* consumed) {
    return decode(data, size, Amf3::Limits{}, consumed);
}

// Reads one value from the start of the data and ignores what follows it. consumed tells where the
// value ended and is written on success only.
Result<AmfValue> Amf0::decode(const uint8_t* data, std::size_t size, const Amf3::Limits& limits,
                              std::size_t* consumed) {
    try {
        Decoder d(data, size, limits);
        AmfValue v = d.value(0);
        if (consumed) *consumed = d.position();
        return v;
    } catch (const DecodeError& e) {
        return Result<AmfValue>::fail(e.message, e.code);
    }
}

void Amf0::encode(const AmfValue& value, Bytes& out, Encoding encoding) {
    if (encoding == Encoding::Amf3) {
        out.push_back(kAvmPlus);
        Amf3::encode(value, out);
        return;
    }
    encodeAmf0(value, out);
}

Result<AmfPacket> AmfPacket::decode(const uint8_t* data, std::size_t size, const Amf3::Limits& limits) {
    AmfPacket packet;
    try {
        // One decoder for the envelope keeps a single budget over the whole packet;
        // each value starts a fresh reference table, as every writer resets it.
        Decoder env(data, size, limits);
        packet.version = env.u16();
        // What the packet's values may still use between them; the names in the envelope are
        // charged to env's own budget instead.
        Amf3::Limits left = limits;
        // Decodes a value with a decoder of its own, starting where env stands, then moves env
        // past it. Without the skip the next field would be read from inside the value.
        auto readValue = [&](std::size_t at) -> AmfValue {
            std::size_t used = 0;
            auto r = Amf0::decode(data + at, size - at, left, &used);
            if (!r.ok()) throw DecodeError{r.error().message, r.error().code};
            std::size_t values = 0;
            std::size_t bytes = 0;
            measure(*r, values, bytes);
            // Stops at zero instead of wrapping around. With 100 values allowed, a header value of
            // 30 leaves 70 for the rest of the packet.
            left.maxValues = values >= left.maxValues ? 0 : left.maxValues - values;
            left.maxBytes = bytes >= left.maxBytes ? 0 : left.maxBytes - bytes;
            env.skip(used);
            return std::move(r).value();
        };
        const uint16_t headerCount = env.u16();
        for (uint16_t i = 0; i < headerCount; ++i) {
            AmfHeader h;
            h.name = env.text(env.u16());
            h.mustUnderstand = env.u8() != 0;
            (void)env.u32();  // length, often unknown (0xFFFFFFFF): the value says where it ends
            h.value = readValue(env.position());
            packet.headers.push_back(std::move(h));
        }
        const uint16_t messageCount = env.u16();
        for (uint16_t i = 0; i < messageCount; ++i) {
            AmfMessage m;
            m.target = env.text(env.u16());
            m.response = env.text(env.u16());
            (void)env.u32();
            m.body = readValue(env.position());
            packet.messages.push_back(std::move(m));
        }
    } catch (const DecodeError& e) {
        return Result<AmfPacket>::fail(e.message, e.code);
    }
    return packet;
}

// Writes the fields in the order decode() reads them. Throws IOError when a name, a count or a
// value does not fit its length field.
Bytes AmfPacket::encode() const {
    Bytes out;
    putU16(out, version);
    putU16(out, headers.size());
    for (const auto& h : headers) {
        putName(out, h.name);
        out.push_back(h.mustUnderstand ? 1 : 0);
        // The byte length stands before the value but is known only after encoding, hence the
        // separate buffer.
        Bytes value;
        encodeBody(h.value, value, version);
        putU32(out, value.size());
        out.insert(out.end(), value.begin(), value.end());
    }
    putU16(out, messages.size());
    for (const auto& m : messages) {
        putName(out, m.target);
        putName(out, m.response);
        Bytes value;
        encodeBody(m.body, value, version);
        putU32(out, value.size());
        out.insert(out.end(), value.begin(), value.end());
    }
    return out;
}

}  // namespace platform
