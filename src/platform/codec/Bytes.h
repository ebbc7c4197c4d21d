#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Raw bytes as the codecs take and give them.
using Bytes = std::vector<uint8_t>;

// Through pointers of the element type, so the copy is one memmove and not a
// loop converting char to uint8_t one at a time.
inline Bytes toBytes(std::string_view s) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    return Bytes(p, p + s.size());
}
inline std::string toString(const Bytes& b) { return std::string(reinterpret_cast<const char*>(b.data()), b.size()); }

}  // namespace platform
