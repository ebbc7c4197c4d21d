// Art package parser: any bytes give a package or a failed result, never a crash.
#include <cstddef>
#include <cstdint>

#include "platform/art/ArtPackage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto r = platform::ArtPackage::parse(data, size);
    if (r.ok()) {
        // A parsed package writes and parses again.
        auto again = platform::ArtPackage::parse(r.value().write(size % 2 == 0));
        if (!again.ok()) __builtin_trap();
    }
    return 0;
}
