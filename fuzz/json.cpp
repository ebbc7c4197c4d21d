/*
 * Parses the input as JSON and traps if the stringified result fails to parse; the two values are
 * not compared.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/codec/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto r = platform::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (r.ok()) {
        const std::string text = platform::Json::stringify(*r);
        if (!platform::Json::parse(text).ok()) __builtin_trap();
    }
    return 0;
}
