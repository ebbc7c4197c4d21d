// Dialog package rewrite: any bytes give a rewritten package or none, never a
// crash or an out-of-bounds read; what comes out carries its own length.
#include <cstddef>
#include <cstdint>

#include "norvo2/loaders/UILoader.h"
#include "support/TestWiring.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        norvo2::UILoader::sharedAssetUrlConverter().install(qrxtest::wiringKey(), [](const std::string& name) {
            return name == "ShareButton.qxa" ? std::string("assets/ShareButton.qxa") : std::string();
        });
        return true;
    }();
    (void)once;
    auto out = norvo2::UILoader::rewrite(platform::SharedBytes::of(platform::Bytes(data, data + size)));
    if (out) {
        const uint8_t* b = out->data();
        if (out->size() < 8 || b[0] != 'F') __builtin_trap();
        const uint32_t len = static_cast<uint32_t>(b[4]) | static_cast<uint32_t>(b[5]) << 8 |
                             static_cast<uint32_t>(b[6]) << 16 | static_cast<uint32_t>(b[7]) << 24;
        if (len != out->size()) __builtin_trap();
    }
    return 0;
}
