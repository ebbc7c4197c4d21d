/*
 * Moves the ask dialogs in and out and fills their picture holders. Both slides hand PopupManager
 * a callback that starts the DialogUtil motion, so the scheduler decides whether and when it runs.
 * The callbacks hold the dialog weakly and do nothing once it is gone.
 */
#include "Game/Display/Dialogs/Ask/AskDialogMotion.h"

#include <cmath>
#include <memory>

#include "Engine/Classes/Loader.h"
#include "Engine/Managers/LoadingManager.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/PopupManager.h"
#include "config/Global.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/tween/Ease.h"

namespace qrx::askdialogs {

void slideIn(norvo2::QBaseDialog& dialog, std::optional<platform::Point> to) {
    auto self = dialog.getDisplayObject();
    std::weak_ptr<platform::DisplayObject> weak = self;
    PopupManager::getInstance().oldDisplayDialog(self, [weak, to] {
        auto d = weak.lock();
        if (!d) return;
        if (!to) {
            DialogUtil::getInstance().showDialogWithBack(d, true);
            return;
        }
        DialogTween t;
        t.x = to->x;
        t.y = to->y;
        // Set explicitly because a tween without an ease falls back to quadratic, while
        // showDialogWithBack's own default slide is cubic.
        t.ease = platform::Ease::cubicOut;
        // Start and target share the same x, so the slide is purely vertical: for a target of
        // (100, 50) it runs from (100, -UI::SIZE_NORMAL.y) down to (100, 50).
        DialogUtil::getInstance().showDialogWithBack(d, true, platform::Point{to->x, -UI::SIZE_NORMAL.y}, 0.5, t);
    });
}

void slideOut(norvo2::QBaseDialog& dialog) {
    auto self = dialog.getDisplayObject();
    std::weak_ptr<platform::DisplayObject> weak = self;
    PopupManager::getInstance().oldCloseDialog(self, [weak] {
        // No tween is passed, so DialogUtil takes the dialog off its parent at the end; a tween
        // with its own completion would have to do that itself.
        if (auto d = weak.lock()) DialogUtil::getInstance().closeDialogWithBack(d, 0.5);
    });
}

void addPicture(platform::DisplayObjectContainer* into, const std::string& path) {
    if (!into || path.empty()) return;
    const std::string url = Global::getURL(path);
    if (!url.empty()) into->addChild(engine::LoadingManager::getInstance().load(url));
}

}  // namespace qrx::askdialogs
