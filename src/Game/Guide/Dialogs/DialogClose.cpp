/*
 * Closes a dialog through the popup scheduler, holding it only weakly so that a dialog destroyed
 * before its turn is simply skipped.
 */
#include "Game/Guide/Dialogs/DialogClose.h"

#include "Game/Display/DialogUtil.h"
#include "Game/Guide/Dialogs/DialogArgs.h"
#include "Game/Managers/PopupManager.h"
#include "platform/tween/Ease.h"

namespace qrx::dialogargs {

void slideUpAndClose(const std::shared_ptr<platform::DisplayObject>& dialog, double seconds) {
    std::weak_ptr<platform::DisplayObject> weak = dialog;
    PopupManager::getInstance().oldCloseDialog(dialog, [weak, seconds] {
        auto d = weak.lock();
        if (!d) return;
        DialogTween t;
        // The target is the dialog's own height above zero: one 300 high slides to y = -300.
        t.y = -d->height();
        t.ease = platform::Ease::cubicOut;
        t.onComplete = [weak] { detach(weak.lock()); };
        DialogUtil::getInstance().closeDialogWithBack(d, seconds, t);
    });
}

}  // namespace qrx::dialogargs
