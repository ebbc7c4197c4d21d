#include "platform/native/NativeApplication.h"

#include "platform/core/Singleton.h"

namespace platform {

NativeApplication& NativeApplication::get() {
    static auto app = std::make_unique<NativeApplication>();
    // Listeners of an earlier run (tests) go with it.
    static const ProcessResetHook resetHook([] { app = std::make_unique<NativeApplication>(); });
    return *app;
}

void NativeApplication::invoke(std::vector<nlohmann::json> arguments) {
    InvokeEvent e(std::move(arguments));
    dispatchEvent(e);
}

}  // namespace platform
