/*
 * Builds, edits and compares AmfValue trees and converts them to and from JSON. Each factory
 * starts from an undefined value, sets the type tag and fills the fields that type uses; the
 * others keep their defaults. toJson and operator== switch on the tag, and both recurse through
 * array elements and members. Going to JSON and back loses kinds: a date returns as a plain number
 * and a byte array as a Base64 string.
 */
#include "platform/io/AmfValue.h"

#include "platform/codec/Base64.h"

namespace platform {

namespace {
// The signed 29-bit range, -268435456 to 268435455. integer() and fromJson() share these bounds,
// so both pick the same type for the same number.
constexpr int32_t kIntMin = -(1 << 28);
constexpr int32_t kIntMax = (1 << 28) - 1;
}  // namespace

AmfValue AmfValue::null() {
    AmfValue v;
    v.m_type = Type::Null;
    return v;
}

AmfValue AmfValue::boolean(bool b) {
    AmfValue v;
    v.m_type = Type::Boolean;
    v.m_bool = b;
    return v;
}

// 268435455 stays an Integer, while 268435456 becomes a Double. For such a value asInteger()
// answers 0, so callers that accept any number should read asNumber().
AmfValue AmfValue::integer(int32_t i) {
    if (i < kIntMin || i > kIntMax) return number(double(i));
    AmfValue v;
    v.m_type = Type::Integer;
    v.m_int = i;
    return v;
}

AmfValue AmfValue::number(double d) {
    AmfValue v;
    v.m_type = Type::Double;
    v.m_double = d;
    return v;
}

AmfValue AmfValue::string(std::string s) {
    AmfValue v;
    v.m_type = Type::String;
    v.m_string = std::move(s);
    return v;
}

AmfValue AmfValue::date(double ms) {
    AmfValue v;
    v.m_type = Type::Date;
    v.m_double = ms;
    return v;
}

AmfValue AmfValue::byteArray(Bytes bytes) {
    AmfValue v;
    v.m_type = Type::ByteArray;
    v.m_bytes = std::move(bytes);
    return v;
}

AmfValue AmfValue::array(std::vector<AmfValue> dense, std::vector<AmfMember> associative) {
    AmfValue v;
    v.m_type = Type::Array;
    v.m_dense = std::move(dense);
    v.m_members = std::move(associative);
    return v;
}

AmfValue AmfValue::array() { return array(std::vector<AmfValue>{}, std::vector<AmfMember>{}); }
AmfValue AmfValue::array(std::vector<AmfValue> dense) { return array(std::move(dense), std::vector<AmfMember>{}); }
AmfValue AmfValue::object() { return object(std::vector<AmfMember>{}, std::string()); }
AmfValue AmfValue::object(std::vector<AmfMember> members) { return object(std::move(members), std::string()); }

// The class name shares m_string with the text of a String value, so asString() on an object
// answers its class name.
AmfValue AmfValue::object(std::vector<AmfMember> members, std::string className) {
    AmfValue v;
    v.m_type = Type::Object;
    v.m_members = std::move(members);
    v.m_string = std::move(className);
    return v;
}

// A linear search: with duplicate names, which the factories do not merge, the first one wins. The
// pointer refers into m_members, so adding or removing members can invalidate it.
const AmfValue* AmfValue::find(std::string_view name) const {
    for (const auto& m : m_members) {
        if (m.name == name) return &m.value;
    }
    return nullptr;
}

// Replacing a value in place keeps the member's position, which matters because encoded order and
// operator== depend on it. The type tag is left as it is.
void AmfValue::set(std::string name, AmfValue value) {
    for (auto& m : m_members) {
        if (m.name == name) {
            m.value = std::move(value);
            return;
        }
    }
    m_members.push_back(AmfMember{std::move(name), std::move(value)});
}

nlohmann::ordered_json AmfValue::toJson() const {
    using J = nlohmann::ordered_json;
    switch (m_type) {
        case Type::Undefined:
        case Type::Null:
            return nullptr;
        case Type::Boolean:
            return m_bool;
        case Type::Integer:
            return m_int;
        case Type::Double:
        case Type::Date:
            return m_double;
        case Type::String:
            return m_string;
        case Type::ByteArray:
            return Base64::encode(m_bytes);
        case Type::Array: {
            if (m_members.empty()) {
                J a = J::array();
                for (const auto& v : m_dense) a.push_back(v.toJson());
                return a;
            }
            // Associative members come first, then the dense elements under their indices: dense
            // [7] with member a = 1 gives {"a":1,"0":7}. A member already named "0" has its value
            // replaced by dense element 0.
            J o = J::object();
            for (const auto& m : m_members) o[m.name] = m.value.toJson();
            for (std::size_t i = 0; i < m_dense.size(); ++i) o[std::to_string(i)] = m_dense[i].toJson();
            return o;
        }
        case Type::Object: {
            J o = J::object();
            for (const auto& m : m_members) o[m.name] = m.value.toJson();
            return o;
        }
    }
    return nullptr;
}

AmfValue AmfValue::fromJson(const nlohmann::ordered_json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::discarded:
            return null();
        case nlohmann::json::value_t::boolean:
            return boolean(j.get<bool>());
        case nlohmann::json::value_t::number_integer: {
            const auto i = j.get<int64_t>();
            // The range is checked in 64 bits before narrowing; a cast made first would turn
            // 4294967301 into 5. Integers outside the range become doubles, which are exact only
            // up to 2^53 in magnitude.
            if (i >= kIntMin && i <= kIntMax) return integer(static_cast<int32_t>(i));
            return number(static_cast<double>(i));
        }
        case nlohmann::json::value_t::number_unsigned: {
            const auto u = j.get<uint64_t>();
            if (u <= uint64_t(kIntMax)) return integer(static_cast<int32_t>(u));
            return number(static_cast<double>(u));
        }
        // The JSON number's own kind decides, so 3.0 stays a Double although its value would fit
        // an Integer.
        case nlohmann::json::value_t::number_float:
            return number(j.get<double>());
        case nlohmann::json::value_t::string:
            return string(j.get<std::string>());
        case nlohmann::json::value_t::binary: {
            const auto& b = j.get_binary();
            return byteArray(Bytes(b.begin(), b.end()));
        }
        case nlohmann::json::value_t::array: {
            std::vector<AmfValue> dense;
            dense.reserve(j.size());
            for (const auto& e : j) dense.push_back(fromJson(e));
            return array(std::move(dense));
        }
        case nlohmann::json::value_t::object: {
            std::vector<AmfMember> members;
            members.reserve(j.size());
            for (auto it = j.begin(); it != j.end(); ++it) members.push_back(AmfMember{it.key(), fromJson(it.value())});
            return object(std::move(members));
        }
    }
    return null();
}

// Types must match before contents are compared, so Integer 1 and Double 1.0 are unequal.
bool AmfValue::operator==(const AmfValue& o) const {
    if (m_type != o.m_type) return false;
    switch (m_type) {
        case Type::Undefined:
        case Type::Null:
            return true;
        case Type::Boolean:
            return m_bool == o.m_bool;
        case Type::Integer:
            return m_int == o.m_int;
        case Type::Double:
        case Type::Date:
            // The second test is true only when both sides are NaN, so a tree holding NaN still
            // equals its copy.
            return m_double == o.m_double || (m_double != m_double && o.m_double != o.m_double);
        case Type::String:
            return m_string == o.m_string;
        case Type::ByteArray:
            return m_bytes == o.m_bytes;
        case Type::Array:
            return m_dense == o.m_dense && m_members == o.m_members;
        case Type::Object:
            // Members compare in order: {a, b} and {b, a} differ even with equal values.
            return m_string == o.m_string && m_members == o.m_members;
    }
    return false;
}

}  // namespace platform
