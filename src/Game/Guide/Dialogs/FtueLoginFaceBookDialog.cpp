/*
 * Offers a Facebook login in a prompt that slides in from the right and leaves to the left.
 * Showing and closing both pass through the popup scheduler, whose callbacks hold the dialog
 * weakly and start the slides. m_open pairs one close with each showing, and mouse input is off
 * while the dialog moves. Both the login and the close button end in close(), which also puts the
 * home page into its leaderboard state.
 */
#include "Game/Guide/Dialogs/FtueLoginFaceBookDialog.h"

#include "Game/Achievement/AchievementController.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Guide/Dialogs/DialogArgs.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/TrackManager.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/TextField.h"
#include "platform/tween/Ease.h"

namespace qrx {

using QLocalization::QLoc;

FtueLoginFaceBookDialog::FtueLoginFaceBookDialog() {
    declareMember("headLayout", headLayout);
    declareMember("introLayout", introLayout);
    declareMember("close_Btn", close_Btn);
    declareMember("fb_btn", fb_btn);
    declareMember("introTxt", introTxt);
}

void FtueLoginFaceBookDialog::initDisplay() {
    if (titleTxt) titleTxt->setText(QLoc::t("Dialogs", "UI_Dialog_FTUE_Login_Title"));
    if (introTxt) introTxt->setText(QLoc::t("Dialogs", "UI_Dialog_FTUE_Login_Desc"));
    if (close_Btn) {
        close_Btn->setText(QLoc::t("Dialogs", "UI_Dialog_Close"));
        close_Btn->setMouseClickFunction([this] { close(); });
    }
    if (fb_btn) {
        fb_btn->setText(QLoc::t("Dialogs", "LoginFB"));
        // Only a release while logged out logs in; off the device, or while a
        // login runs, the button does nothing.
        fb_btn->setButtonClickCallBack(nullptr, [this] { onLogin(); });
    }
    norvo2::QuiUtil::doLayoutOf(headLayout.get());
    norvo2::QuiUtil::doLayoutOf(introLayout.get());
}

// Centres the dialog across the normal screen width and scales the top offset by the device ratio.
// With a screen 760 wide, a dialog 500 wide and an offset of 40 at ratio 2, the result is (130,
// 80).
platform::Point FtueLoginFaceBookDialog::restingPoint(double width) {
    const int top = Defines::is_IPhone5 ? Global::POPUP_Y_POSITION_IPHONE5 : Global::POPUP_Y_POSITION;
    return {(UI::SIZE_NORMAL.x - width) / 2, top * Defines::Offset_Ratio};
}

void FtueLoginFaceBookDialog::show() {
    m_open = true;
    const platform::Point rest = restingPoint(width());
    // Input stays off until the slide's onComplete turns it on again, so buttons can't be pressed
    // while they are moving.
    setMouseEnabled(false);
    setMouseChildren(false);
    auto self = getDisplayObject();
    std::weak_ptr<platform::DisplayObject> weak = self;
    PopupManager::getInstance().oldDisplayDialog(self, [weak, rest] {
        auto d = weak.lock();
        if (!d) return;
        DialogTween t;
        t.x = rest.x;
        t.y = rest.y;
        t.ease = platform::Ease::cubicOut;
        t.onComplete = [weak] {
            // The cast gives null if the dialog is gone by the end of the slide, and then nothing
            // is re-enabled.
            if (auto o = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(weak.lock())) {
                o->setMouseEnabled(true);
                o->setMouseChildren(true);
            }
        };
        // Starts two screen widths to the right, already at its final height, so the movement is
        // purely horizontal.
        DialogUtil::getInstance().showDialogWithBack(d, true, platform::Point{2 * UI::SIZE_NORMAL.x, rest.y}, SLIDE, t);
    });
}

void FtueLoginFaceBookDialog::onLogin() {
    // The login is only started here; the prompt closes without waiting for its outcome.
    FacebookManager::getInstance().login();
    AchievementController::getInstance().skipDisplay = true;
    close();
}

void FtueLoginFaceBookDialog::close() {
    // The shared prompt may be shown again: one close per showing.
    if (!m_open) return;
    // Cleared first, so a call made while closing returns at once; show() sets it again for the
    // next showing.
    m_open = false;
    QBaseDialog::close();
    setMouseEnabled(false);
    setMouseChildren(false);
    auto self = getDisplayObject();
    std::weak_ptr<platform::DisplayObject> weak = self;
    PopupManager::getInstance().oldCloseDialog(self, [weak] {
        auto d = weak.lock();
        if (!d) return;
        DialogTween t;
        // One screen width to the left of zero; no y is given to the tween.
        t.x = -UI::SIZE_NORMAL.x;
        t.ease = platform::Ease::cubicOut;
        t.onComplete = [weak] { dialogargs::detach(weak.lock()); };
        DialogUtil::getInstance().closeDialogWithBack(d, SLIDE, t);
    });
    // Runs right away, without waiting for the scheduler or the slide, and is skipped when no
    // phone home is installed.
    if (auto* home = McHome_iOS_iPhone::installed()) {
        home->setUIState(McHome_iOS_iPhone::UI_STATE_LEADERBOARD);
        home->enableAllPartCanBeClick();
    }
    // Recorded once per showing, whichever button closed the prompt, because onLogin() comes
    // through here as well.
    TrackManager::getInstance().milestone("ftue", "login_friend_board");
}

}  // namespace qrx
