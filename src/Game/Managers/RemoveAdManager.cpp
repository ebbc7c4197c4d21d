#include "Game/Managers/RemoveAdManager.h"

#include <cmath>

#include "Game/Achievement/manager/AchievementManager.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/ScreenServices.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/UIManager.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/AdManager.h"
#include "Game/Managers/NativeDialogManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/PopupManager_iOS_iPhone.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"

namespace qrx {

bool RemoveAdManager::removed() { return Global::player && Global::player->getOption(PAID_OPTION); }

void RemoveAdManager::removeAd(std::function<void()> onDone) {
    Player* p = Global::player.get();
    if (!p || !Player::record()) return;
    if (!p->canAffordCashCost(REMOVE_AD_COST)) {
        const double cash = p->cash();
        const int missing = REMOVE_AD_COST - static_cast<int>(std::isfinite(cash) ? cash : 0);
        ScreenServices::get().directPurchase(
            "cash", missing, [this] { removeAd({}); }, nullptr);
        return;
    }
    p->spendCash(REMOVE_AD_COST, "remove_ad");
    PlayerManager::send(PlayerEvent::CASH_CHANGED);
    p->setOption(PAID_OPTION, true);
    AchievementManager::getInstance().checkAdRemove();
    p->triggerSave();
    if (onDone) onDone();
    using QLocalization::QLoc;
    NativeDialogManager::getInstance().showOneButtonDialog("", QLoc::t("Dialogs", "PopNativeRemoveAdSuccessMessage"));
    AdManager::getInstance().hideBannerAd();
}

void RemoveAdManager::onFullScreenAdClosed() {
    ++m_adsClosed;
    auto* scheduler = dynamic_cast<PopupManager_iOS_iPhone*>(&PopupManager::getInstance());
    const int popups = scheduler ? scheduler->countForRemoveAd() : 0;
    if (scheduler) scheduler->resetForRemoveAd();
    std::shared_ptr<norvo2::QBaseDialog> offer;
    if (m_adsClosed >= ADS_BEFORE_OFFER && popups < POPUPS_HOLDING_OFFER && !removed())
        offer = std::dynamic_pointer_cast<norvo2::QBaseDialog>(
            UIManager::getInstance().getSingleDialog("PopupRemoveAd_iOS_iPhone"));
    if (!offer) {
        if (auto* home = McHome_iOS_iPhone::installed()) home->setUIState(McHome_iOS_iPhone::UI_STATE_LEADERBOARD);
        return;
    }
    offer->setData({std::any(std::function<void()>([this] { resetAdCount(); }))});
    offer->show();
}

}  // namespace qrx
