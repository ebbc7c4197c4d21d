// The window module's entry: the SDL backend, built into quarrix-window.so
// and opened by platform::openWindowModule. What it uses of the platform it
// takes from the executable, which exports those symbols for it.
#include <type_traits>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/window/WindowModule.h"

extern "C" __attribute__((visibility("default"))) void qrx_open_window(const platform::WindowRequest& request,
                                                                       platform::OpenedWindow& out) {
    auto sdl = std::make_shared<platform::SdlBackend>(request.stage);
    if (!sdl->ok()) {
        out.error = sdl->error();
        return;
    }
    if (request.sound) sdl->enableSound();
    out.backend = std::move(sdl);
}

static_assert(std::is_same_v<decltype(&qrx_open_window), platform::WindowModuleEntry>);
