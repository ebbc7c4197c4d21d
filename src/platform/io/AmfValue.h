#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/codec/Bytes.h"

namespace platform {

struct AmfMember;

/// One value of the AMF3 object model, held by value (a decoded reference
/// is a copy of what it refers to). JSON covers most of it; dates and byte
/// arrays are the kinds JSON cannot hold, so they have their own types here.
///
/// Objects keep their class name only as data: nothing is ever looked up or
/// instantiated by it. Arrays have a dense part and an associative part.
class AmfValue {
public:
    enum class Type { Undefined, Null, Boolean, Integer, Double, String, Date, ByteArray, Array, Object };

    AmfValue() = default;  ///< undefined
    static AmfValue null();
    static AmfValue boolean(bool b);
    static AmfValue integer(int32_t i);  ///< kept as an AMF3 int when it fits 29 bits
    static AmfValue number(double d);
    static AmfValue string(std::string s);
    /// Milliseconds since 1970-01-01 UTC.
    static AmfValue date(double ms);
    static AmfValue byteArray(Bytes bytes);
    static AmfValue array();
    static AmfValue array(std::vector<AmfValue> dense);
    static AmfValue array(std::vector<AmfValue> dense, std::vector<AmfMember> associative);
    static AmfValue object();
    static AmfValue object(std::vector<AmfMember> members);
    /// An anonymous dynamic object when `className` is empty.
    static AmfValue object(std::vector<AmfMember> members, std::string className);

    Type type() const { return m_type; }
    bool isUndefined() const { return m_type == Type::Undefined; }
    bool isNull() const { return m_type == Type::Null; }
    bool isBoolean() const { return m_type == Type::Boolean; }
    bool isNumber() const { return m_type == Type::Integer || m_type == Type::Double; }
    bool isString() const { return m_type == Type::String; }
    bool isDate() const { return m_type == Type::Date; }
    bool isByteArray() const { return m_type == Type::ByteArray; }
    bool isArray() const { return m_type == Type::Array; }
    bool isObject() const { return m_type == Type::Object; }

    bool asBoolean() const { return m_bool; }
    int32_t asInteger() const { return m_int; }
    /// Integer or double (or date milliseconds) as a double.
    double asNumber() const { return m_type == Type::Integer ? double(m_int) : m_double; }
    const std::string& asString() const { return m_string; }
    const Bytes& asBytes() const { return m_bytes; }
    const std::string& className() const { return m_string; }
    const std::vector<AmfValue>& dense() const { return m_dense; }
    std::vector<AmfValue>& dense() { return m_dense; }
    /// Object members, or an array's associative part, in order.
    const std::vector<AmfMember>& members() const { return m_members; }
    std::vector<AmfMember>& members() { return m_members; }
    /// The member of that name, or nullptr.
    const AmfValue* find(std::string_view name) const;
    /// Sets or appends a member (objects and associative parts).
    void set(std::string name, AmfValue value);

    /// JSON view: undefined → null, date → milliseconds number, byte array
    /// → Base64 text, array → JSON array (an object of its associative
    /// members then its indices as keys, when it has an associative part),
    /// object → JSON object without its class name.
    nlohmann::ordered_json toJson() const;
    /// Integers that fit 29 bits become AMF3 ints, other numbers doubles,
    /// objects anonymous dynamic objects.
    static AmfValue fromJson(const nlohmann::ordered_json& j);

    bool operator==(const AmfValue& o) const;
    bool operator!=(const AmfValue& o) const { return !(*this == o); }

private:
    Type m_type = Type::Undefined;
    bool m_bool = false;
    int32_t m_int = 0;
    double m_double = 0;
    std::string m_string;  // text or class name
    Bytes m_bytes;
    std::vector<AmfValue> m_dense;
    std::vector<AmfMember> m_members;
};

struct AmfMember {
    std::string name;
    AmfValue value;
    bool operator==(const AmfMember& o) const { return name == o.name && value == o.value; }
};

}  // namespace platform
