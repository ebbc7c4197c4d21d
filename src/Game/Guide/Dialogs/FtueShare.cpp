/*
 * Offers to post the end of the tutorial to the player's feed. initDisplay() sets the localized
 * texts and ties the button to onShare(), show() slides the dialog down to its place, and
 * onShare() goes through close() before it posts. Two flags, one for the post and one for the
 * closing, let each happen a single time.
 */
#include "Game/Guide/Dialogs/FtueShare.h"

#include "Game/Display/DialogUtil.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Guide/Dialogs/DialogArgs.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/Viral/ViralManager.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/TextField.h"
#include "platform/tween/Ease.h"

namespace qrx {

using QLocalization::QLoc;

FtueShare::FtueShare() {
    declareMember("shareBtn", shareBtn);
    declareMember("descTxt", descTxt);
    declareMember("descTxtContainer", descTxtContainer);
    declareMember("headerLayout", headerLayout);
}

void FtueShare::initDisplay() {
    if (titleTxt) titleTxt->setText(QLoc::t("Dialogs", "UI_Dialog_FTUE_Share_Title"));
    if (descTxt) descTxt->setText(QLoc::t("Dialogs", "UI_Dialog_FTUE_Share_Desc"));
    if (shareBtn) {
        shareBtn->setText(QLoc::t("Dialogs", "UI_Dialog_FTUE_Share_Btn"));
        shareBtn->setMouseClickFunction([this] { onShare(); });
    }
    // The layouts run after the texts are set, so they work on the final strings.
    norvo2::QuiUtil::doLayoutOf(descTxtContainer.get());
    norvo2::QuiUtil::doLayoutOf(headerLayout.get());
}

void FtueShare::show() {
    // On the scaled UI area: the art and its place are the screen class's, times the screen's scale.
    const double scale = Defines::scaleXY > 0 ? Defines::scaleXY : 1;
    setScaleX(scale);
    setScaleY(scale);
    const platform::Point to{DEST_X * scale, DEST_Y * scale};
    // The last argument lies one whole UI height above the resting place. At scale 2 the dialog
    // rests at (300, 156), and that height is 156 minus UI::SIZE_NORMAL.y.
    DialogUtil::slideDownAndShow(getDisplayObject(), to, to.y - UI::SIZE_NORMAL.y);
}

void FtueShare::onShare() {
    if (m_shared) return;
    // Set before the rest runs: a second press during the slide up neither posts nor counts again.
    m_shared = true;
    close();
    ViralManager::getInstance().sendFeed(ViralManager::FTUE_OVER,
                                         {{"playerName", FacebookManager::getInstance().myName}}, this);
    DialogCount::count(DialogCount::C_FTUE, DialogCount::A_CLICK_ON_BUTTON, DialogCount::D_FTUE_SHARE);
}

void FtueShare::close() {
    if (m_closed) return;
    // A share therefore sends two counts, the close from here and then the click from onShare().
    m_closed = true;
    QBaseDialog::close();
    DialogCount::count(DialogCount::C_FTUE, DialogCount::A_CLOSE, DialogCount::D_FTUE_SHARE);
    DialogUtil::slideUpAndClose(getDisplayObject(), 0.5);
}

}  // namespace qrx
