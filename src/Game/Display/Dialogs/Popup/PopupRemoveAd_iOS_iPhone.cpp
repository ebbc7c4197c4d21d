/*
 * Fills the ad-removal offer with its price and passes a purchase to RemoveAdManager, which gets
 * close() as its callback. Opening and closing are paired with DialogUtil's modal calls: show()
 * makes the first and onCloseComplete() the second.
 */
#include "Game/Display/Dialogs/Popup/PopupRemoveAd_iOS_iPhone.h"

#include "Game/Display/DialogUtil.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Managers/RemoveAdManager.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

namespace {
// A negative cost means that the text has no cost placeholder to fill; a cost of 0 is still passed
// on.
std::string dlg(const std::string& key, int cost = -1) {
    if (cost < 0) return QLoc::t("Dialogs", key);
    return QLoc::t("Dialogs", key, {{"cost", cost}});
}
}  // namespace

PopupRemoveAd_iOS_iPhone::PopupRemoveAd_iOS_iPhone() {
    declareMember("adTxt", adTxt);
    declareMember("onlyTxt", onlyTxt);
    declareMember("costTxt", costTxt);
    declareMember("buyButton", buyButton);
}

PopupRemoveAd_iOS_iPhone::~PopupRemoveAd_iOS_iPhone() = default;

std::string PopupRemoveAd_iOS_iPhone::getTitleString() { return dlg("UI_Dialog_RemoveAd_Popup_Title"); }

void PopupRemoveAd_iOS_iPhone::initDisplay() {
    PopupDialog::initDisplay();
    const int cost = RemoveAdManager::REMOVE_AD_COST;
    if (titleTxt) titleTxt->setText(getTitleString());
    // The flag marks the one field whose text takes the price; the other two get -1 and so no
    // parameter.
    for (auto [field, key, withCost] : {std::tuple{adTxt.get(), "UI_Dialog_RemoveAd_Tip_Ad", false},
                                        {onlyTxt.get(), "UI_Dialog_RemoveAd_Tip_Only", false},
                                        {costTxt.get(), "UI_Dialog_RemoveAd_Tip_Cost", true}}) {
        if (!field) continue;
        DialogUtil::getInstance().setEmbedFont(*field);
        field->setText(dlg(key, withCost ? cost : -1));
    }
    if (tipTxt) tipTxt->setText(dlg("UI_Dialog_RemoveAd_Popup_Description", cost));
    layoutOf(tipContainer);
    // Replaces the caption set by PopupDialog::initDisplay, which is why the base call comes
    // first.
    if (close_Btn) close_Btn->setText(dlg("UI_Dialog_Later"));
    if (buyButton) {
        buyButton->setText(std::to_string(cost));
        // The second caption sits in every state clip of the button.
        for (int i = 0; i < buyButton->numChildren(); ++i)
            if (auto state = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(buyButton->getChildAt(i)))
                if (auto label = std::dynamic_pointer_cast<platform::TextField>(state->getChildByName(LABEL_L)))
                    label->setText(dlg("UI_Dialog_RemoveAd_Btn_Remove"));
        // The press itself doesn't close the popup; it stays up until the manager runs the
        // callback.
        m_buyConn = buyButton->addReleaseOnce([this] {
            count("remove_ad", "popup", "purchase");
            RemoveAdManager::getInstance().removeAd([this] { close(); });
        });
    }
}

// A payload of another type leaves the earlier callback in place.
void PopupRemoveAd_iOS_iPhone::setData(const norvo2::DialogData& data) {
    if (const auto* d = dataOf<Data>(data)) setData(*d);
}

void PopupRemoveAd_iOS_iPhone::show() {
    PopupDialog::show();
    DialogUtil::getInstance().popModalDialog();
    count("remove_ad", "popup", "view");
}

// Runs after the slide-out, for a purchase and a refusal alike, since both go through close().
void PopupRemoveAd_iOS_iPhone::onCloseComplete() {
    PopupDialog::onCloseComplete();
    // Runs a copy, so the callback may set new data on this popup without destroying the function
    // being run.
    if (auto callback = m_callback) callback();
    if (auto* home = McHome_iOS_iPhone::installed()) home->setUIState(McHome_iOS_iPhone::UI_STATE_LEADERBOARD);
    // Stands outside the check for the home page, so the modal call from show() is matched even
    // when no home page is installed.
    DialogUtil::getInstance().closeModalDialog();
}

}  // namespace qrx
