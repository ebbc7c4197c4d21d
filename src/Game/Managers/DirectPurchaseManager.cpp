#include "Game/Managers/DirectPurchaseManager.h"

#include <memory>

#include "Game/Managers/NativeDialogManager.h"
#include "QLocalization/ILocalizer.h"
#include "config/Global.h"

namespace qrx {

namespace {
std::string text(const char* key, const char* fallback) {
    return Global::localizer ? Global::localizer->t("Dialogs", key) : std::string(fallback);
}
}  // namespace

DirectPurchaseManager::Pack DirectPurchaseManager::choosePack(const std::vector<Pack>& packs, int count) {
    Pack best, largest;
    for (const Pack& p : packs) {
        if (p.quantity > largest.quantity) largest = p;
        if (p.quantity > count && (best.quantity == 0 || p.quantity < best.quantity)) best = p;
    }
    return best.quantity > 0 ? best : largest;
}

void DirectPurchaseManager::showDialog(const std::string& type, int count, Answer onSuccess, Answer onFailure) {
    auto fail = std::make_shared<Answer>(std::move(onFailure));
    auto failed = [fail] {
        if (*fail) (*fail)();
    };
    const Pack pack = m_store.packs ? choosePack(m_store.packs(type), count) : Pack{};
    auto& dialogs = NativeDialogManager::getInstance();
    if (pack.quantity <= 0 || !m_store.buy || !NetworkInfoManager::getInstance().isReachable()) {
        // Either way the warning goes, the purchase has failed.
        dialogs.setHandler(failed, failed);
        dialogs.showOneButtonDialog(text("PopNativeCashDialogTitle", "Not enough cash"),
                                    text("PopNativeCashDialogWarning", "The purchase could not be completed."),
                                    text("OkButton", "OK"));
        return;
    }
    auto buy = m_store.buy;
    auto ok = std::make_shared<Answer>(std::move(onSuccess));
    dialogs.setHandler(
        [buy, pack, ok, failed] {
            buy(pack, [ok, failed](bool bought) {
                if (!bought)
                    failed();
                else if (*ok)
                    (*ok)();
            });
        },
        failed);
    dialogs.showTwoButtonDialog(text("PopNativeCashDialogTitle", "Not enough cash"),
                                text("PopNativeCashDialogMessage", "Do you want to buy more cash?"),
                                text("OkButton", "OK"), text("CancelButton", "Cancel"));
}

}  // namespace qrx
