#pragma once
#include <cstdint>
#include <memory>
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

/// Bytes kept alive by whatever holds them (a string, a mapped file), passed
/// on and shared without a copy.
class SharedBytes {
public:
    SharedBytes() = default;
    SharedBytes(std::shared_ptr<const void> owner, const uint8_t* data, std::size_t size)
        : m_owner(std::move(owner)), m_data(data), m_size(size) {}
    /// Takes the string over.
    static SharedBytes of(std::string text) {
        auto keep = std::make_shared<const std::string>(std::move(text));
        return SharedBytes(keep, reinterpret_cast<const uint8_t*>(keep->data()), keep->size());
    }
    /// Takes the bytes over.
    static SharedBytes of(Bytes bytes) {
        auto keep = std::make_shared<const Bytes>(std::move(bytes));
        return SharedBytes(keep, keep->data(), keep->size());
    }
    const uint8_t* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::string_view text() const { return {reinterpret_cast<const char*>(m_data), m_size}; }
    const std::shared_ptr<const void>& owner() const { return m_owner; }

private:
    std::shared_ptr<const void> m_owner;
    const uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
};

}  // namespace platform
