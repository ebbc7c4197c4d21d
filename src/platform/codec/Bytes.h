#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Raw bytes as the codecs take and give them.
using Bytes = std::vector<uint8_t>;

inline Bytes toBytes(std::string_view s) { return Bytes(s.begin(), s.end()); }
inline std::string toString(const Bytes& b) { return std::string(b.begin(), b.end()); }

}  // namespace platform
