#pragma once
// A hidden window over a test's stage and the pictures it takes (header only:
// for the window test binaries, which run under Xvfb).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/display/Stage.h"
#include "platform/gpu/PngCodec.h"
#include "support/TempDir.h"

namespace qrxtest {

/// True when a display is there to open a window on.
inline bool hasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

/// The window every window test draws into: hidden, software renderer, so the
/// pixels do not depend on the machine's graphics driver.
inline std::unique_ptr<platform::SdlBackend> hiddenWindow(const std::shared_ptr<platform::Stage>& stage) {
    platform::SdlBackend::Options opt;
    opt.hidden = true;
    opt.rendererFlags = SDL_RENDERER_SOFTWARE;
    return std::make_unique<platform::SdlBackend>(stage, opt);
}

/// A decoded picture of the window, read as 0xRRGGBB.
struct Shot {
    platform::gpu::PixelImage png;
    int width() const { return png.width; }
    int height() const { return png.height; }
    uint32_t at(double x, double y) const {
        return png.argb[static_cast<size_t>(y) * static_cast<size_t>(png.width) + static_cast<size_t>(x)] & 0xFFFFFF;
    }
};

/// Saves the window's picture and decodes it; a copy named `name` stays in
/// QRX_KEEP_SHOT_DIR when that is set, for a person to look at.
inline std::optional<Shot> takeShot(platform::SdlBackend& backend, const std::string& name) {
    TempDir dir;
    const auto path = (dir / name).string();
    if (!backend.saveScreenshot(path)) return std::nullopt;
    if (const char* keep = std::getenv("QRX_KEEP_SHOT_DIR"))
        std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    auto png = platform::gpu::decodePng(TempDir::read(path));
    if (!png) return std::nullopt;
    return Shot{std::move(png).value()};
}

}  // namespace qrxtest
