/*
 * Puts an icon sprite into the board's scene and later slides it out: show() places and attaches
 * it, the icon setters fill it, and hide() empties and detaches it when its tween ends.
 */
#include "Game/Display/ui/SuperPowerUpBar.h"

#include "Game/Classes/Effects/EffectUtil.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Display/ui/UI.h"
#include "config/Global.h"
#include "platform/gpu/Image.h"

namespace qrx {

SuperPowerUpBar::SuperPowerUpBar() { setTouchable(false); }

void SuperPowerUpBar::show() {
    setPosition(SHOW_POS_X, SHOW_POS_Y);
    // A bar that already has a parent is only repositioned. It must be owned by a shared_ptr, or
    // shared_from_this() throws.
    if (!parent() && Global::gameBoard)
        Global::gameBoard->addChild(std::static_pointer_cast<platform::gpu::DisplayObject>(shared_from_this()));
}

void SuperPowerUpBar::setSuperPowerUpIcon(const platform::BitmapData& bitmap) {
    addChild(EmbeddedArt::getImageFormEmbed(bitmap));
}

void SuperPowerUpBar::setSuperPowerUpIcon(std::shared_ptr<platform::gpu::DisplayObject> icon) {
    if (icon) addChild(std::move(icon));
}

void SuperPowerUpBar::hide() {
    if (!parent()) return;
    platform::TweenVars v;
    // Held weakly so that the callback does not keep the bar alive; a bar destroyed in mid-slide
    // needs no cleanup.
    std::weak_ptr<platform::EventDispatcher> weak = shared_from_this();
    v.onComplete = [weak] {
        auto self = std::dynamic_pointer_cast<SuperPowerUpBar>(weak.lock());
        if (!self) return;
        self->removeChildren(0, -1, true);
        self->removeFromParent();
    };
    fx::tween(std::static_pointer_cast<platform::gpu::DisplayObject>(shared_from_this()), 0.5,
              {fx::X(this, UI::SIZE_NORMAL.x)}, v);
}

}  // namespace qrx
