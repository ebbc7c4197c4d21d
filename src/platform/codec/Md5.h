#pragma once
#include <string>
#include <string_view>

#include "platform/codec/Bytes.h"

namespace platform {

/// MD5 digests, as the signed service requests need them.
class Md5 {
public:
    static Bytes digest(std::string_view data);
    /// 32 lower-case hexadecimal digits.
    static std::string hex(std::string_view data);
    static std::string hex(const Bytes& data) {
        return hex(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    }
};

}  // namespace platform
