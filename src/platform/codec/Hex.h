#pragma once
#include <string>
#include <string_view>

#include "platform/codec/Bytes.h"
#include "platform/core/Result.h"

namespace platform {

/// Hexadecimal text of bytes and back.
class Hex {
public:
    static std::string encode(const Bytes& bytes, bool upperCase = false);
    /// Needs an even number of hex digits and nothing else.
    static Result<Bytes> decode(std::string_view text);
};

}  // namespace platform
