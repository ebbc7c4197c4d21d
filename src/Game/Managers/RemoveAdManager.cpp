/*
 * Sells and remembers the removal of ads, and decides what follows a closed full-screen ad. The ad
 * count and the paid flag live in members that are loaded from a device record at construction on
 * Android and written back after an ad close or a purchase. The purchase is also set as an option
 * on the player, and either mark is enough for the removal to hold on Android. A purchase short of
 * cash goes through the direct purchase dialog and then enters the same path again from the top.
 */
#include "Game/Managers/RemoveAdManager.h"

#include <algorithm>
#include <cmath>

#include "Game/Achievement/manager/AchievementManager.h"
#include "Game/Classes/Player.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/AdManager.h"
#include "Game/Managers/DialogSource.h"
#include "Game/Managers/DirectPurchaseManager.h"
#include "Game/Managers/NativeDialogManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/PopupManager_iOS_iPhone.h"
#include "Game/Managers/SpendCurrencyManager.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "corvane/client/LocalFiles.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/io/Amf3.h"

namespace qrx {

namespace {
bool android() { return Defines::getPlatform() != Defines::PLATFORM_IOS; }
void toLeaderboard() { DialogSource::get().showHomeLeaderboard(); }
}  // namespace

RemoveAdManager::RemoveAdManager() {
    if (!android()) return;
    const Record r = readRecord();
    m_adsClosed = r.times;
    m_paid = r.paid;
}

std::function<void()>& RemoveAdManager::checkAdRemove() {
    static std::function<void()> f;
    // The hook is registered once, on the first call, and empties the callback at a process reset
    // so that one from an earlier run is not called.
    static const platform::ProcessResetHook hook([] { checkAdRemove() = nullptr; });
    return f;
}

RemoveAdManager::Record RemoveAdManager::readRecord() {
    Record r;
    const auto v = corvane::LocalFiles().getPersistentFileValue(RECORD);
    if (!v || !v->isByteArray()) return r;
    const auto obj = platform::Amf3::decode(v->asBytes());
    if (!obj || !obj.value().isObject()) return r;
    // A not-a-number or infinite count is ignored, and the clamp keeps the conversion to int in
    // range: -3 becomes 0 and 5e12 becomes 1,000,000,000.
    if (const auto* t = obj.value().find("times"); t && t->isNumber() && std::isfinite(t->asNumber()))
        r.times = static_cast<int>(std::clamp(t->asNumber(), 0.0, 1e9));
    if (const auto* p = obj.value().find("paid"); p && p->isBoolean()) r.paid = p->asBoolean();
    return r;
}

bool RemoveAdManager::writeRecord(const Record& r) {
    const auto obj = platform::AmfValue::object(
        {{"times", platform::AmfValue::integer(r.times)}, {"paid", platform::AmfValue::boolean(r.paid)}});
    return corvane::LocalFiles().setPersistentFileValue(RECORD,
                                                        platform::AmfValue::byteArray(platform::Amf3::encode(obj)));
}

bool RemoveAdManager::removed() {
    // The player's option counts on every platform, the device record only on Android.
    if (Global::player && Global::player->getOption(PAID_OPTION)) return true;
    return android() && getInstance().isPaid();
}

void RemoveAdManager::removeAd(std::function<void()> onDone) {
    Player* p = Global::player.get();
    if (!p || !Player::record()) return;
    // Bought once already: never charged again.
    if (removed()) {
        if (onDone) onDone();
        return;
    }
    if (!p->canAffordCashCost(REMOVE_AD_COST)) {
        const double cash = p->cash();
        // With 3 cash the dialog is asked for the missing 7. Cash that is not finite counts as 0,
        // since converting it to int would be undefined.
        const int missing = REMOVE_AD_COST - static_cast<int>(std::isfinite(cash) ? cash : 0);
        DialogSource::get().directPurchase(
            DirectPurchaseManager::PURCHASE_REMOVE_AD, missing, [this, onDone] { removeAd(onDone); }, nullptr);
        return;
    }
    SpendCurrencyManager::spendCurrency("cash", REMOVE_AD_COST, "remove_ad");
    SpendCurrencyManager::recordGoods("cash", "remove_ad", 1, REMOVE_AD_COST);
    p->spendCash(REMOVE_AD_COST, "remove_ad");
    PlayerManager::send(PlayerEvent::CASH_CHANGED);
    if (onDone) onDone();
    using QLocalization::QLoc;
    NativeDialogManager::getInstance().showOneButtonDialog(QLoc::t("Dialogs", "Congratulations"),
                                                           QLoc::t("Dialogs", "PopNativeRemoveAdSuccessMessage"));
    AdManager::getInstance().hideBannerAd();
    // The member and the device record are set before the achievement check and the player's
    // option, so removed() already answers true on Android when those run.
    m_paid = true;
    writeRecord({m_adsClosed, true});
    AchievementManager::getInstance().checkAdRemove();
    p->setOption(PAID_OPTION, true);
    p->triggerSave();
    if (auto& check = checkAdRemove()) check();
}

void RemoveAdManager::onFullScreenAdClosed() {
    auto* scheduler = dynamic_cast<PopupManager_iOS_iPhone*>(&PopupManager::getInstance());
    if (removed()) {
        if (scheduler) scheduler->resetForRemoveAd();
        toLeaderboard();
        return;
    }
    ++m_adsClosed;
    // Read before the reset below, which starts the popup count for the next ad.
    const int popups = scheduler ? scheduler->countForRemoveAd() : 0;
    // The offer is requested only when both counts allow it. A tenth close with two popups shows
    // the leaderboard and leaves the count at 10, so the eleventh close can still offer if fewer
    // popups came between. Without the popup scheduler the popup count is 0 and holds nothing
    // back.
    const bool offered = m_adsClosed >= ADS_BEFORE_OFFER && popups < POPUPS_HOLDING_OFFER &&
                         DialogSource::get().showRemoveAdOffer([this] { resetAdCount(); });
    if (!offered) toLeaderboard();
    if (scheduler) scheduler->resetForRemoveAd();
    writeRecord({m_adsClosed, m_paid});
}

}  // namespace qrx
