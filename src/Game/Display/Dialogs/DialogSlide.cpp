#include "Game/Display/Dialogs/DialogSlide.h"

#include "Defines.h"
#include "Game/Display/ui/UI.h"
#include "Game/Sounds/Sounds.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace qrx {

namespace {
platform::TweenProp xTo(platform::DisplayObject* o, double v) {
    return {platform::TweenAccessor::member(o, &platform::DisplayObject::x, &platform::DisplayObject::setX, "x"), v};
}
}  // namespace

void DialogSlide::slideIn(norvo2::QBaseDialog& dialog) {
    Sounds::play("UI_DIALOG_IN_SOUND");
    const double w = UI::SIZE_NORMAL.x;
    const platform::Point rest{(w - dialog.width()) / 2, 50 * Defines::Offset_Ratio};
    dialog.destinationPoint = rest;
    dialog.setMouseEnabled(false);
    dialog.setX(2 * w);
    dialog.setY(rest.y);
    auto self = std::static_pointer_cast<platform::DisplayObject>(dialog.getDisplayObject());
    platform::TweenVars v;
    v.ease = platform::Ease::cubicOut;
    std::weak_ptr<norvo2::QBaseDialog> weak = std::static_pointer_cast<norvo2::QBaseDialog>(self);
    v.onComplete = [weak] {
        if (auto d = weak.lock()) d->setMouseEnabled(true);
    };
    platform::Tween::to(platform::TweenTarget(self), 0.5, {xTo(self.get(), rest.x)}, v);
}

void DialogSlide::slideOut(norvo2::QBaseDialog& dialog) {
    Sounds::play("UI_DIALOG_OUT_SOUND");
    auto self = dialog.getDisplayObject();
    if (!self->parent()) return;
    platform::TweenVars v;
    v.ease = platform::Ease::cubicOut;
    std::weak_ptr<platform::DisplayObject> weak = self;
    v.onComplete = [weak] {
        if (auto d = weak.lock(); d && d->parent()) d->parent()->removeChild(d.get());
    };
    platform::Tween::to(platform::TweenTarget(self), 0.5, {xTo(self.get(), -UI::SIZE_NORMAL.x)}, v);
}

}  // namespace qrx
