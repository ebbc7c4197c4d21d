#include <cstddef>
#include <cstdint>

#include "platform/io/Amf0.h"

// Decodes a remoting packet; what decoded must encode, read back and encode
// to the same bytes again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Amf3::Limits limits;
    limits.maxValues = 100000;
    limits.maxBytes = 1u << 22;
    auto p = platform::AmfPacket::decode(data, size, limits);
    if (!p.ok()) return 0;
    p->version = 3;
    const platform::Bytes once = p->encode();
    auto back = platform::AmfPacket::decode(once);
    if (!back.ok() || back->encode() != once) __builtin_trap();
    for (const auto& m : back->messages) (void)m.body.toJson();
    return 0;
}
