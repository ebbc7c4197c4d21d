#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/codec/Bytes.h"
#include "platform/core/Result.h"
#include "platform/io/Amf3.h"
#include "platform/io/AmfValue.h"

namespace platform {

/// AMF0 encoding of AmfValue, and the remoting packet (AMF0 envelope) that
/// carries remoting calls and their answers over HTTP.
///
/// Decoding handles numbers, booleans, short and long strings, objects,
/// typed objects (the class name is kept as data; nothing is made by name),
/// ECMA arrays (read as objects), strict arrays, dates, null, undefined,
/// unsupported, XML (read as a string), references and the switch to AMF3
/// (0x11). Movie clips and record sets are refused, as are references to an
/// object that is still being read. The limits of Amf3 bound the work, the
/// values inside AMF3 switches counted against the same budget.
class Amf0 {
public:
    /// How values are written: plain AMF0, or every value as an AMF3 switch
    /// (the form a connection with AMF3 object encoding sends).
    enum class Encoding { Amf0, Amf3 };

    static Result<AmfValue> decode(const uint8_t* data, std::size_t size, std::size_t* consumed = nullptr);
    static Result<AmfValue> decode(const uint8_t* data, std::size_t size, const Amf3::Limits& limits,
                                   std::size_t* consumed = nullptr);

    /// Appends one value. Plain AMF0 has no integers, byte arrays or
    /// associative arrays with a dense part: integers become numbers, byte
    /// arrays an AMF3 switch, arrays with an associative part ECMA arrays.
    static void encode(const AmfValue& value, Bytes& out, Encoding encoding = Encoding::Amf0);
};

/// One header of a remoting packet.
struct AmfHeader {
    std::string name;
    bool mustUnderstand = false;
    AmfValue value;
    bool operator==(const AmfHeader& o) const {
        return name == o.name && mustUnderstand == o.mustUnderstand && value == o.value;
    }
};

/// One message of a remoting packet: a call ("Service.method" to "/1") or
/// an answer ("/1/onResult" or "/1/onStatus" to "null").
struct AmfMessage {
    std::string target;
    std::string response;
    AmfValue body;
    bool operator==(const AmfMessage& o) const {
        return target == o.target && response == o.response && body == o.body;
    }
};

/// The remoting packet. Version 3 writes values as AMF3 switches (a call's
/// argument list as a strict array of them); version 0 writes plain AMF0.
struct AmfPacket {
    uint16_t version = 3;
    std::vector<AmfHeader> headers;
    std::vector<AmfMessage> messages;

    static Result<AmfPacket> decode(const uint8_t* data, std::size_t size, const Amf3::Limits& limits = {});
    static Result<AmfPacket> decode(const Bytes& bytes) { return decode(bytes.data(), bytes.size()); }
    Bytes encode() const;
};

}  // namespace platform
