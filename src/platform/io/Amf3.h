#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/codec/Bytes.h"
#include "platform/core/Result.h"
#include "platform/io/AmfValue.h"

namespace platform {

/// AMF3 (Action Message Format 3) encoding of AmfValue.
///
/// Decoding handles undefined, null, booleans, 29-bit ints, doubles,
/// strings, dates, arrays (dense and associative), dynamic and typed
/// objects (decoded as plain objects keeping the class name as data), byte
/// arrays and XML (read as a string), with the string, object and traits
/// reference tables. Externalizable objects, vectors and dictionaries are
/// refused, as are references to an object that is still being read (a
/// cycle). Limits on depth, value count and produced bytes bound the work
/// a small input can cause, references included.
class Amf3 {
public:
    struct Limits {
        int maxDepth = 128;
        std::size_t maxValues = 1'000'000;           ///< values produced, references counted in full
        std::size_t maxBytes = 64u * 1024u * 1024u;  ///< string and byte-array bytes produced
    };

    /// Error codes of decode(): the input ends inside a value (more bytes
    /// may complete it), or it can never be a value.
    static constexpr int ERROR_TRUNCATED = 1;
    static constexpr int ERROR_MALFORMED = 2;

    /// Reads one value from the start of `data`; trailing bytes are left
    /// alone and `consumed` (when given) says how many were read.
    static Result<AmfValue> decode(const uint8_t* data, std::size_t size, std::size_t* consumed = nullptr);
    static Result<AmfValue> decode(const uint8_t* data, std::size_t size, const Limits& limits,
                                   std::size_t* consumed = nullptr);
    static Result<AmfValue> decode(const Bytes& bytes) { return decode(bytes.data(), bytes.size()); }

    /// Appends the encoding of `value` to `out`. Repeated strings and
    /// object shapes are written as references.
    static void encode(const AmfValue& value, Bytes& out);
    static Bytes encode(const AmfValue& value) {
        Bytes out;
        encode(value, out);
        return out;
    }
};

}  // namespace platform
