/*
 * Sells the tutorial's fixed portion of energy for cash. initDisplay() writes the amount and the
 * price from the class constants, the same ones onBuy() charges and grants, so the offer shown and
 * the deal made cannot differ. Whether or not the purchase goes through, onBuy() ends in close(),
 * and the flag set there blocks further presses.
 */
#include "Game/Guide/Dialogs/OutOfEnergyDialog.h"

#include <string>

#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/Ask/AskDialogMotion.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Test/WebDebug.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

OutOfEnergyDialog::OutOfEnergyDialog() {
    declareMember("okBtn", okBtn);
    declareMember("descTxt", descTxt);
    declareMember("energy_num_Txt", energy_num_Txt);
    declareMember("headerTitleLayOut", headerTitleLayOut);
    declareMember("descLayOut", descLayOut);
    declareMember("outOfEnergVCenterLayOut", outOfEnergVCenterLayOut);
    declareMember("outOfEnergyEmptyContainer", outOfEnergyEmptyContainer);
}

std::string OutOfEnergyDialog::getTitleString() { return QLoc::t("Dialogs", "UI_Dialog_OutOfEnergy_Title"); }

void OutOfEnergyDialog::initDisplay() {
    QBaseDialog::initDisplay();
    if (descTxt) descTxt->setText(QLoc::t("Dialogs", "UI_Dialog_OutOfEnergy_Desc"));
    if (energy_num_Txt) energy_num_Txt->setText(std::to_string(ENERGY));
    if (okBtn) {
        okBtn->setText(std::to_string(PRICE));
        okBtn->setMouseClickFunction([this] { onBuy(); });
    }
    // After the texts, since the layouts have to work with the final strings.
    norvo2::QuiUtil::doLayoutOf(headerTitleLayOut.get());
    norvo2::QuiUtil::doLayoutOf(outOfEnergVCenterLayOut.get());
    norvo2::QuiUtil::doLayoutOf(outOfEnergyEmptyContainer.get());
}

void OutOfEnergyDialog::show() { askdialogs::slideIn(*this, platform::Point{DEST_X, DEST_Y}); }

void OutOfEnergyDialog::onBuy() {
    // The button stays on screen through the slide out: only the first press counts.
    if (m_closed) return;
    // Null without a player or a loaded record. That case takes the same branch as too little
    // cash: it is logged and nothing is bought.
    auto* p = Global::player && Player::record() ? Global::player.get() : nullptr;
    if (p && p->canAffordCashCost(PRICE)) {
        // With 25 energy the two strings are "energy|25" and "energy|25|ftue".
        const std::string reason = "energy|" + std::to_string(ENERGY);
        p->spendCash(PRICE, reason, reason + "|ftue");
        p->addEnergy(ENERGY, "purchase|cash", false);
        // Sent after both balances have changed, so a listener to either event reads the new cash
        // and the new energy.
        PlayerManager::send(PlayerEvent::CASH_CHANGED);
        PlayerManager::send(PlayerEvent::ENERGY_CHANGED);
    } else {
        WebDebug::jslog(WebDebug::Json::array(
            {"OutOfEnergyDialog.purchaseEnergyFTUE", "cannot afford,cash,energy", PRICE, ENERGY}));
    }
    close();
}

void OutOfEnergyDialog::close() {
    if (m_closed) return;
    // Set before the slide out starts, because onBuy() tests this flag to ignore presses while the
    // dialog is still moving.
    m_closed = true;
    if (okBtn) okBtn->setEnabled(false);
    if (closeBtn) closeBtn->setEnabled(false);
    QBaseDialog::close();
    askdialogs::slideOut(*this);
}

}  // namespace qrx
