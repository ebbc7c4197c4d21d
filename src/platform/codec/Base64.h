#pragma once
#include <string>
#include <string_view>

#include "platform/codec/Bytes.h"
#include "platform/core/Result.h"

namespace platform {

/// Standard Base64 (RFC 4648 alphabet, '=' padding).
class Base64 {
public:
    static std::string encode(const Bytes& bytes);
    static std::string encode(std::string_view bytes);
    /// Skips ASCII white space (line breaks in wrapped text); refuses any
    /// other character outside the alphabet, misplaced padding and a
    /// length that cannot come from encoding. Missing final padding is accepted.
    static Result<Bytes> decode(std::string_view text);
};

}  // namespace platform
