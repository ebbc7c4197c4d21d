#pragma once
#include <memory>

#include "platform/gpu/Sprite.h"

namespace platform {
class BitmapData;
}

namespace qrx {

/// Shows the icon of the round's chosen super power-up beside the board. It
/// adds itself to the board scene (not to the HUD layer) and takes no touches.
class SuperPowerUpBar : public platform::gpu::Sprite {
public:
    /// Its place in the board scene.
    static constexpr double SHOW_POS_X = 560, SHOW_POS_Y = 390;

    SuperPowerUpBar();
    /// At its place, added to the board scene when it is off the display.
    void show();
    /// Adds the icon made from the picture.
    void setSuperPowerUpIcon(const platform::BitmapData& bitmap);
    /// Adds an icon that is already a GPU image.
    void setSuperPowerUpIcon(std::shared_ptr<platform::gpu::DisplayObject> icon);
    /// While on the display: slides to the screen's right edge (0.5 s of the
    /// tween clock), then releases its icons and leaves the display.
    void hide();
};

}  // namespace qrx
