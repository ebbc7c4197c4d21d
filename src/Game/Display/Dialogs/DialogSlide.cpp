/*
 * Moves a dialog in from the right and out to the left, passing the motion to the dialog helpers.
 * Callbacks hold the dialog weakly, so one destroyed midway is simply skipped.
 */
#include "Game/Display/Dialogs/DialogSlide.h"

#include "Game/Display/DialogUtil.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/PopupManager.h"
#include "config/Defines.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/tween/Ease.h"

namespace qrx {

void DialogSlide::slideIn(norvo2::QBaseDialog& dialog) {
    // The rest position centres the dialog by its current width, so any scaling must be done
    // before this call. If the UI were 800 wide and the dialog 600, it would start at x = 1600 and
    // stop at x = 100.
    const double w = UI::SIZE_NORMAL.x;
    // A dialog scaled to the screen keeps its place on the scaled UI area.
    const platform::Point rest{(w - dialog.width()) / 2, 50 * Defines::Offset_Ratio * dialog.scaleY()};
    dialog.destinationPoint = rest;
    // Input stays off while the dialog moves and returns only in the completion callback, so a
    // click cannot land on a moving button.
    dialog.setMouseEnabled(false);
    auto self = dialog.getDisplayObject();
    std::weak_ptr<platform::DisplayObject> weak = self;
    DialogUtil::slideInAndShow(self, platform::Point{2 * w, rest.y}, rest, 0.5, [weak] {
        if (auto o = std::dynamic_pointer_cast<platform::InteractiveObject>(weak.lock())) o->setMouseEnabled(true);
    });
}

void DialogSlide::slideOut(norvo2::QBaseDialog& dialog) {
    auto self = dialog.getDisplayObject();
    std::weak_ptr<platform::DisplayObject> weak = self;
    PopupManager::getInstance().oldCloseDialog(self, [weak] {
        auto d = weak.lock();
        if (!d) return;
        DialogTween t;
        t.x = -UI::SIZE_NORMAL.x;
        t.ease = platform::Ease::cubicOut;
        // Runs when the slide ends, by which time the dialog may be gone or already detached,
        // hence both checks. The locked pointer keeps it alive while its parent lets go of it.
        t.onComplete = [weak] {
            if (auto o = weak.lock(); o && o->parent()) o->parent()->removeChild(o.get());
        };
        DialogUtil::getInstance().closeDialogWithBack(d, 0.5, t);
    });
}

}  // namespace qrx
