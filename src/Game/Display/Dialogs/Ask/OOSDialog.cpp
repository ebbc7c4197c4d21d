/*
 * Shows a notice with a single OK button: initDisplay fills the texts and hides the close button,
 * show slides the dialog in, and onOk redirects the page once, guarded by m_reloading.
 */
#include "Game/Display/Dialogs/Ask/OOSDialog.h"

#include "Game/Display/Dialogs/Ask/AskDialogMotion.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Managers/AppPage.h"
#include "QLocalization/QLoc.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

OOSDialog::OOSDialog() {
    declareMember("ok_btn", ok_btn);
    declareMember("descTxt", descTxt);
    declareMember("headerLayout", headerLayout);
}

std::string OOSDialog::getTitleString() { return QLoc::t("Dialogs", "UI_Dialog_OOS_Title"); }

void OOSDialog::initDisplay() {
    // The base setup runs first, so hiding closeBtn afterwards has the last word.
    QBaseDialog::initDisplay();
    if (closeBtn) closeBtn->setVisible(false);
    if (ok_btn) {
        ok_btn->setText(QLoc::t("Dialogs", "OkButton"));
        ok_btn->setMouseClickFunction([this] { onOk(); });
    }
    if (descTxt) descTxt->setText(QLoc::t("Dialogs", "UI_Dialog_OOS_Desc"));
    norvo2::QuiUtil::doLayoutOf(headerLayout.get());
}

void OOSDialog::show() { askdialogs::slideIn(*this); }

void OOSDialog::onOk() {
    if (m_reloading) return;
    // Set before the redirect, so a further call to onOk returns early.
    m_reloading = true;
    if (ok_btn) ok_btn->setEnabled(false);
    AppPage::redirect("");
}

}  // namespace qrx
