/*
 * Asks friends for a missing item or lets the player buy it. The data sets the icon, the tip, the
 * title and which of two buy buttons is seen, and leaves the type and amount behind for the buy
 * callback. Both choices close the dialog before they act, and m_closed makes the first press the
 * only one that counts. What a purchase does is left to the callback from the opener.
 */
#include "Game/Display/Dialogs/Ask/AskForHelpDialog.h"

#include "Game/Display/Dialogs/Ask/AskDialogMotion.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

AskForHelpDialog::AskForHelpDialog() {
    declareMember("askBtn", askBtn);
    declareMember("buyBtn", buyBtn);
    declareMember("btnBuyCoin", btnBuyCoin);
    declareMember("tip_txt", tip_txt);
    declareMember("pictureContainer", pictureContainer);
    declareMember("iconContainer", iconContainer);
    declareMember("headerCenterLayOut", headerCenterLayOut);
    declareMember("headerTitleLayOut", headerTitleLayOut);
}

std::string AskForHelpDialog::getTitleString() { return QLoc::t("Dialogs", "UI_Dialog_AskForHelp_Title"); }

void AskForHelpDialog::initDisplay() {
    QBaseDialog::initDisplay();
    if (askBtn) askBtn->setMouseClickFunction([this] { onAsk(); });
    // Both buy buttons lead to the same handler, as setDisplayByData shows only one of them at a
    // time.
    for (auto* b : {buyBtn.get(), btnBuyCoin.get()})
        if (b) b->setMouseClickFunction([this] { onBuy(); });
    askdialogs::addPicture(pictureContainer.get(), PICTURE);
    norvo2::QuiUtil::doLayoutOf(headerTitleLayOut.get());
    norvo2::QuiUtil::doLayoutOf(headerCenterLayOut.get());
}

void AskForHelpDialog::setData(const Data& data) {
    setDisplayByData(data.type, data.item, data.tip, data.amount);
    // Stored after the display values; onBuy hands it the type and amount kept from the same data.
    setBuyTreasureCallBack(data.buy);
}

void AskForHelpDialog::setDisplayByData(const std::string& type, const std::string& item, const std::string& tip,
                                        int amount) {
    m_type = type;
    m_askItemName = item;
    m_cash = amount;
    if (iconContainer) {
        // Emptied first, so that new data replaces the icon instead of stacking another on top.
        iconContainer->removeChildren();
        askdialogs::addPicture(iconContainer.get(),
                               GameConfig::getGameItemInfoByName(item).attribute("icon_80").as_string());
    }
    if (tip_txt) tip_txt->setText(tip);
    if (askBtn) {
        askBtn->setText(QLoc::t("Dialogs", "AFH_Button_Text"));
        askBtn->setVisible(true);
    }
    // The amount picks the button: 12 shows buyBtn labelled "12" and hides btnBuyCoin, while 0 or
    // less hides buyBtn and shows btnBuyCoin with the general buy label.
    const bool cash = amount > 0;
    if (buyBtn) {
        buyBtn->setVisible(cash);
        if (cash) buyBtn->setText(std::to_string(amount));
    }
    if (btnBuyCoin) {
        btnBuyCoin->setVisible(!cash);
        if (!cash) btnBuyCoin->setText(QLoc::t("Dialogs", "AFE_Button_Buy_Text"));
    }
    if (titleTxt)
        titleTxt->setText(QLoc::t("Dialogs", item.find("coin") != std::string::npos ? "UI_Dialog_AskForHelp_Title_2"
                                                                                    : "UI_Dialog_AskForHelp_Title"));
    // Repeated after initDisplay's layout because the title and the other texts may have changed
    // since.
    norvo2::QuiUtil::doLayoutOf(headerTitleLayOut.get());
    norvo2::QuiUtil::doLayoutOf(headerCenterLayOut.get());
}

void AskForHelpDialog::show() { askdialogs::slideIn(*this, platform::Point{DEST_X, DEST_Y}); }

void AskForHelpDialog::close() {
    if (m_closed) return;
    // Set first, so a close that comes back in through the base close or the slide ends at the
    // check above.
    m_closed = true;
    QBaseDialog::close();
    askdialogs::slideOut(*this);
}

void AskForHelpDialog::onAsk() {
    // The buttons stay on screen through the slide out: only the first press acts.
    if (m_closed) return;
    // Closes before the friend dialog is asked for, so this one is already on its way out when the
    // other opens.
    close();
    if (Global::ui)
        Global::ui->showFriendDialog(ItemRequest::GAMEITEM_REQUEST, m_askItemName, DialogCount::S_ASK_FOR_HELP);
}

void AskForHelpDialog::onBuy() {
    if (m_closed) return;
    close();
    // Calls a local copy, so the function stays alive even if the purchase replaces the stored
    // callback or releases the dialog. An empty callback means the press only closes. The amount
    // goes out as it came in, so a press on btnBuyCoin passes 0 or less.
    if (auto buy = m_buyItemSuccesslyCallBack) buy(m_type, m_cash);
}

}  // namespace qrx
