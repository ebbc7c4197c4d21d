#include <cstddef>
#include <cstdint>

#include "platform/io/Amf3.h"

// Decodes, and re-encodes what decoded: the encoder must accept anything the decoder gives.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Amf3::Limits limits;
    limits.maxValues = 100000;
    limits.maxBytes = 1u << 22;
    auto v = platform::Amf3::decode(data, size, limits);
    if (v.ok()) {
        const platform::Bytes again = platform::Amf3::encode(*v);
        auto back = platform::Amf3::decode(again);
        if (!back.ok() || !(*back == *v)) __builtin_trap();
        (void)v->toJson();
    }
    return 0;
}
