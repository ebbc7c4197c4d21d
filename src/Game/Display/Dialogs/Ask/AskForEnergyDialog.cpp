/*
 * Offers energy from friends or from the store, and counts how the dialog was used. setData should
 * come before show, because the "show" count already carries the source. Both choices close the
 * dialog first and then open the next screen. The m_closed flag is never reset, so an instance
 * serves one showing.
 */
#include "Game/Display/Dialogs/Ask/AskForEnergyDialog.h"

#include "Game/Display/Dialogs/Ask/AskDialogMotion.h"
#include "Game/Display/Dialogs/Ask/AskForHelpDialog.h"
#include "Game/Display/Dialogs/Shop/Web/ShopDialog.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

AskForEnergyDialog::AskForEnergyDialog() {
    declareMember("askBtn", askBtn);
    declareMember("buyBtn", buyBtn);
    declareMember("tip_txt", tip_txt);
    declareMember("pictureContainer", pictureContainer);
    declareMember("headerTitleLayOut", headerTitleLayOut);
    declareMember("headerCenterLayOut", headerCenterLayOut);
}

std::string AskForEnergyDialog::getTitleString() { return QLoc::t("Dialogs", "UI_Dialog_AskForHelp_Title"); }

void AskForEnergyDialog::initDisplay() {
    QBaseDialog::initDisplay();
    if (closeBtn) {
        // Ahead of the base's own close, so the close that follows knows its cause.
        auto mark = [this](platform::Event&) { m_btn_close_clicked = true; };
        m_closeDown = closeBtn->addEventListener(platform::MouseEvent::MOUSE_DOWN, mark, false, 100);
        m_closeClick = closeBtn->addEventListener(platform::MouseEvent::CLICK, mark, false, 100);
    }
    if (askBtn) {
        askBtn->setText(QLoc::t("Dialogs", "AFE_Button_Text"));
        askBtn->setMouseClickFunction([this] { onAsk(); });
    }
    if (buyBtn) {
        buyBtn->setText(QLoc::t("Dialogs", "AFE_Button_Buy_Text"));
        buyBtn->setMouseClickFunction([this] { onBuy(); });
    }
    if (tip_txt) tip_txt->setText(QLoc::t("Dialogs", "AFE_ToolTip"));
    askdialogs::addPicture(pictureContainer.get(), AskForHelpDialog::PICTURE);
    norvo2::QuiUtil::doLayoutOf(headerTitleLayOut.get());
    norvo2::QuiUtil::doLayoutOf(headerCenterLayOut.get());
}

void AskForEnergyDialog::setData(const Data& data) {
    // Without any source given, the counters report "unknown".
    if (!data.source.empty()) m_source = data.source;
}

void AskForEnergyDialog::count(const std::string& action) const {
    DialogCount::count(DialogCount::K_DIALOG, DialogCount::D_ASK_FOR_ENERGY, action, "", m_source);
}

void AskForEnergyDialog::show() {
    askdialogs::slideIn(*this, getDestinationPoint());
    count("show");
}

void AskForEnergyDialog::close() {
    if (m_closed) return;
    // Set before the base close and the slide, so a nested or repeated call returns at once and
    // the closing is counted only once.
    m_closed = true;
    QBaseDialog::close();
    askdialogs::slideOut(*this);
    // The choice buttons also come through here: a press on askBtn normally counts "closed_logic"
    // and then "request" from onAsk, and buyBtn counts "closed_logic" and then "AddEnergy". Adding
    // up all actions would therefore count such an exit twice.
    count(m_btn_close_clicked ? "close" : "closed_logic");
}

void AskForEnergyDialog::onAsk() {
    // The buttons stay on screen through the slide out: only the first press acts.
    if (m_closed) return;
    close();
    // Without a UI the dialog still closes and the request is still counted, but no friend list
    // opens.
    if (Global::ui)
        Global::ui->showFriendDialog(ItemRequest::GAMEITEM_REQUEST, GameConfig::GAME_ITEM_ENERGY_3_NAME,
                                     DialogCount::S_ASK_FOR_ENERGY);
    count("request");
}

// Shares the m_closed guard with onAsk, so pressing both buttons during the slide out runs only
// the first choice.
void AskForEnergyDialog::onBuy() {
    if (m_closed) return;
    close();
    // The store on its energy tab, counted as opened from the selection.
    UI::showShopDialog(DialogCount::S_POWER_UP_SELECT, ShopDialog::BUY_ENERGY);
    count("AddEnergy");
}

}  // namespace qrx
