/*
 * Places the strip on the top layer and holds the modal lock for as long as it is open. The
 * popModalDialog in show is matched by the closeModalDialog in onClose, so the strip should leave
 * the screen through onClose.
 */
#include "Game/Display/Dialogs/MSC/MSCPanel.h"

#include "Game/Display/DialogUtil.h"
#include "Game/Display/ui/UI.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

namespace qrx {

MSCPanel::MSCPanel() {
    declareMember("close_Btn", close_Btn);
    declareMember("offlineTxt", offlineTxt);
}

std::string MSCPanel::getTitleString() { return QLocalization::QLoc::t("Dialogs", "UI_Dialog_MSC_Title"); }

void MSCPanel::setOffline(bool offline) {
    if (offlineTxt) offlineTxt->setVisible(offline);
}

void MSCPanel::initDisplay() {
    QBaseDialog::initDisplay();
    if (offlineTxt) {
        offlineTxt->setText(QLocalization::QLoc::t("Dialogs", "PopNativeNoNetworkMessage"));
        // The text is set once here and stays hidden until setOffline(true).
        offlineTxt->setVisible(false);
    }
    if (close_Btn)
        m_closeConn =
            close_Btn->addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { onClose(); });
}

void MSCPanel::show() {
    if (auto* stage = Global::stage)
        if (auto top = stage->findChild<platform::DisplayObjectContainer>(UI::TOP_LAYER_NAME))
            top->addChild(getDisplayObject());
    setX((UI::SIZE_NORMAL.x - width()) / 2);
    setY(0);
    setVisible(true);
    DialogUtil::getInstance().popModalDialog();
}

void MSCPanel::onClose() {
    // The callback is taken out before it runs, so it can call onClose again or set a new
    // closeCallback without being run twice. The explicit reset is needed because a moved-from
    // std::function has an unspecified state.
    if (auto cb = std::move(closeCallback)) {
        closeCallback = nullptr;
        cb();
    }
    setVisible(false);
    DialogUtil::getInstance().closeModalDialog();
    if (parent()) parent()->removeChild(this);
}

}  // namespace qrx
