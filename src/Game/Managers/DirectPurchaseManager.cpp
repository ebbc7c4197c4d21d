/*
 * Offers a currency pack when the player is short, and reports the outcome through one of two
 * handlers. showDialog picks a pack from the store, shows a native prompt and, on acceptance,
 * passes the pack to the store's buy function. Both handlers sit in one shared pair that every
 * ending goes through, so the first ending settles the request and later ones do nothing.
 */
#include "Game/Managers/DirectPurchaseManager.h"

#include <map>
#include <memory>

#include "Game/Managers/BuySuitableProductManager.h"
#include "Game/Managers/IAPManager.h"
#include "Game/Managers/NativeDialogManager.h"
#include "Game/Managers/TrackManager.h"
#include "QLocalization/ILocalizer.h"
#include "config/Global.h"

namespace qrx {

namespace {
std::string text(const char* key, const char* fallback) {
    return Global::localizer ? Global::localizer->t("Dialogs", key) : std::string(fallback);
}

struct Kind {
    const char* currency;
    const char* item;
};
const std::map<std::string, Kind>& kinds() {
    static const std::map<std::string, Kind> k = {
        {DirectPurchaseManager::PURCHASE_NOTHING, {"", ""}},
        {DirectPurchaseManager::PURCHASE_POWERUP, {"coins", "power_up"}},
        {DirectPurchaseManager::PURCHASE_ENERGY, {"cash", "energy"}},
        {DirectPurchaseManager::PURCHASE_EMERALD, {"cash", "emerald"}},
        {DirectPurchaseManager::PURCHASE_SAPPHIRE, {"cash", "sapphire"}},
        {DirectPurchaseManager::PURCHASE_POWERUP_SLOT, {"cash", "unlock_powerup_slot"}},
        {DirectPurchaseManager::PURCHASE_TIME, {"cash", "extra_time"}},
        {DirectPurchaseManager::PURCHASE_FID, {"cash", "impulse_buy_drill"}},
        {DirectPurchaseManager::PURCHASE_REMOVE_AD, {"cash", "remove_ad"}},
    };
    return k;
}
}  // namespace

bool DirectPurchaseManager::isCashKind(const std::string& type) {
    const auto it = kinds().find(type);
    // A type missing from the table gives false, as does one with an empty currency, so showDialog
    // treats both as coin purchases.
    return it != kinds().end() && std::string(it->second.currency) == "cash";
}

DirectPurchaseManager::Store DirectPurchaseManager::appStore() {
    Store s;
    s.packs = [](bool cash) {
        std::vector<Pack> out;
        const auto& loaded = IAPManager::getInstance().loadedProducts;
        // With no product list loaded the result stays empty, which leads showDialog to its
        // warning.
        if (loaded)
            for (const auto& p : *loaded)
                if ((p.type == IAPTYPE_CASH) == cash) out.push_back({p.productId, p.quantity});
        return out;
    };
    s.buy = [](const Pack& pack, std::function<void(bool)> done) {
        // The three callbacks below share this one holder, and the first to fire empties it, so
        // `done` runs at most once.
        auto once = std::make_shared<std::function<void(bool)>>(std::move(done));
        auto answer = [once](bool ok) {
            if (auto d = std::exchange(*once, nullptr)) d(ok);
        };
        BuySuitableProductManager::getInstance().buyProductById(
            pack.productId, [answer] { answer(true); }, [answer] { answer(false); }, [answer] { answer(false); });
    };
    return s;
}

DirectPurchaseManager::Pack DirectPurchaseManager::choosePack(const std::vector<Pack>& packs, int count) {
    Pack best, largest;
    for (const Pack& p : packs) {
        if (p.quantity > largest.quantity) largest = p;
        // The comparison is strict: with packs of 10, 50 and 100, a count of 10 picks 50 and a
        // count of 50 picks 100. A count of 200 matches none and falls back to the largest, 100.
        // Between equal quantities the earlier pack stays.
        if (p.quantity > count && (best.quantity == 0 || p.quantity < best.quantity)) best = p;
    }
    return best.quantity > 0 ? best : largest;
}

void DirectPurchaseManager::count(const std::string& type, const char* family, int value) {
    const auto it = kinds().find(type);
    const Kind k = it == kinds().end() ? Kind{"", ""} : it->second;
    TrackManager::getInstance().count("dialog", "direct_purchase", k.currency, k.item, family, "", value);
}

void DirectPurchaseManager::showDialog(const std::string& type, int count_, Answer onSuccess, Answer onFailure) {
    if (!m_store.packs) m_store = appStore();
    // One of the two runs once, whatever way the prompt ends.
    auto answers = std::make_shared<std::pair<Answer, Answer>>(std::move(onSuccess), std::move(onFailure));
    // The handler is moved out and the other one cleared before it runs, so a repeated call, even
    // from inside the handler, finds nothing left to run.
    auto failed = [answers] {
        auto f = std::exchange(answers->second, nullptr);
        answers->first = nullptr;
        if (f) f();
    };
    auto succeeded = [answers] {
        auto s = std::exchange(answers->first, nullptr);
        answers->second = nullptr;
        if (s) s();
    };
    const bool cash = isCashKind(type);
    const Pack pack = choosePack(m_store.packs(cash), count_);
    auto& dialogs = NativeDialogManager::getInstance();
    const char* title = cash ? "PopNativeCashDialogTitle" : "PopNativeCoinDialogTitle";
    if (pack.quantity <= 0 || !m_store.buy || !NetworkInfoManager::getInstance().isReachable()) {
        // Either way the warning goes, the purchase has failed.
        dialogs.setHandler(failed, failed);
        const int32_t shown =
            dialogs.showTwoButtonDialog(text(title, cash ? "Not enough cash" : "Not enough coins"),
                                        text(cash ? "PopNativeCashDialogWarning" : "PopNativeCoinDialogWarning",
                                             "The purchase could not be completed."),
                                        text("OkButton", "OK"), text("CancelButton", "Cancel"));
        if (shown == 0) failed();
        return;
    }
    // Copied so that the accept handler keeps this buy function even if setStore replaces the
    // store while the prompt is open.
    auto buy = m_store.buy;
    dialogs.setHandler(
        [this, buy, pack, type, count_, succeeded, failed] {
            count(type, "accept", count_);
            buy(pack, [succeeded, failed](bool bought) {
                if (bought)
                    succeeded();
                else
                    failed();
            });
        },
        [this, type, count_, failed] {
            count(type, "decline", count_);
            failed();
        });
    const int32_t shown = dialogs.showTwoButtonDialog(
        text(title, cash ? "Not enough cash" : "Not enough coins"),
        text(cash ? "PopNativeCashDialogMessage" : "PopNativeCoinDialogMessage", "Do you want to buy more?"),
        text("OkButton", "OK"), text("CancelButton", "Cancel"));
    if (shown == 0) {
        // No alert can be shown here: nobody can answer it.
        dialogs.setHandler(nullptr, nullptr);
        failed();
        return;
    }
    // Reached only when an alert is really up, so prompts that could not be shown are not counted.
    count(type, "appear", count_);
}

}  // namespace qrx
