/*
 * Turns the store's purchase events into credited currency, caller callbacks and telemetry. The
 * constructor subscribes to the completed, failed and cancelled events, so the instance has to
 * exist before an outcome arrives. A buy first parks its callbacks in m_bound and then starts the
 * store; the event handlers take them out again when the outcome is that of the current purchase.
 * m_bound is emptied before a callback runs, so a callback may itself start the next buy.
 */
#include "Game/Managers/BuySuitableProductManager.h"

#include <cmath>
#include <memory>

#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/DialogSource.h"
#include "Game/Managers/IAPManager.h"
#include "Game/Managers/NativeDialogManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/RatingPromptManager.h"
#include "Game/Managers/TrackManager.h"
#include "QLocalization/ILocalizer.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"

namespace qrx {

namespace {
// The hook empties the slot on a process reset; the next getInstance() then builds a new manager,
// which subscribes again.
std::unique_ptr<BuySuitableProductManager>& slot() {
    static std::unique_ptr<BuySuitableProductManager> m;
    static const platform::ProcessResetHook hook([] { slot().reset(); });
    return m;
}

std::string dialogText(const char* key, const char* fallback) {
    return Global::localizer ? Global::localizer->t("Dialogs", key) : std::string(fallback);
}

// std::to_string writes six decimals, so 4.99 comes as "4.990000" and is cut to "4.99". The cut
// stops at the point, which keeps the zeros before it: 10 goes from "10.000000" to "10." and then
// to "10".
std::string priceText(double price) {
    std::string s = std::to_string(price);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

BuySuitableProductManager& BuySuitableProductManager::getInstance() {
    auto& m = slot();
    if (!m) m = std::make_unique<BuySuitableProductManager>();
    return *m;
}

BuySuitableProductManager::BuySuitableProductManager() {
    auto& iap = IAPManager::getInstance();
    // The listeners capture this, so their connections are held in m_conns and live no longer than
    // the manager.
    m_conns.push_back(iap.addEventListener(IAPEvent::ProductPurchaseCompleted, [this](platform::Event& e) {
        if (auto* i = e.as<IAPEvent>()) onCompleted(*i);
    }));
    m_conns.push_back(iap.addEventListener(IAPEvent::ProductPurchaseFailed, [this](platform::Event& e) {
        if (auto* i = e.as<IAPEvent>()) onEnded(*i, false);
    }));
    m_conns.push_back(iap.addEventListener(IAPEvent::ProductPurchaseCancelled, [this](platform::Event& e) {
        if (auto* i = e.as<IAPEvent>()) onEnded(*i, true);
    }));
}

void BuySuitableProductManager::buyProductById(const std::string& productId, Callback onSuccess, Callback onFailure,
                                               Callback onCancel) {
    auto& iap = IAPManager::getInstance();
    // Both tests are needed: m_bound covers a purchase begun here, purchasing() also one for which
    // no callbacks are held.
    if (m_bound || iap.purchasing()) {
        // Another purchase is under way: this one never starts.
        if (onFailure) onFailure();
        return;
    }
    // Bound before the store is called, so an outcome that arrives inside buyProduct() already
    // finds its callbacks.
    m_bound = Bound{productId, std::move(onSuccess), std::move(onFailure), std::move(onCancel)};
    iap.buyProduct(productId);
    // An outcome may have been handled inside the call. Then m_bound is empty, or holds another
    // buy started by a callback, and the failure callback must not run for it.
    if (!iap.purchasing() && m_bound && m_bound->productId == productId) {
        // The store is not there (or refused at once): nothing will answer.
        Callback fail = std::move(m_bound->failure);
        m_bound.reset();
        if (fail) fail();
    }
}

void BuySuitableProductManager::buyProductValued(int32_t lack, int32_t type, Callback onSuccess, Callback onFailure,
                                                 Callback onCancel) {
    const auto id = IAPManager::getInstance().getSuitableProduct(lack, type);
    if (!id) {
        if (onFailure) onFailure();
        return;
    }
    buyProductById(*id, std::move(onSuccess), std::move(onFailure), std::move(onCancel));
}

void BuySuitableProductManager::onCompleted(const IAPEvent& e) {
    std::optional<Bound> bound;
    // Only the outcome of the current purchase takes the callbacks; for an earlier one m_bound
    // stays as it is, and the pack is still credited below.
    if (e.current && m_bound) bound = std::exchange(m_bound, std::nullopt);
    const IAPProduct* found = IAPManager::getInstance().getProductById(e.productId);
    Player* player = Global::player.get();
    if (!found || !player) {
        // Nothing known to credit: the caller does not wait for ever.
        if (bound && bound->failure) bound->failure();
        return;
    }
    // A copy, because events and callbacks run before recordPayment() needs the pack again, and
    // the pointer belongs to the IAP manager.
    const IAPProduct p = *found;
    if (p.type == IAPTYPE_CASH) {
        player->addCash(p.quantity, "qbill|pay");
        PlayerManager::send(PlayerEvent::CASH_CHANGED);
    } else {
        player->addGold(p.quantity, "qbill|pay");
        PlayerManager::send(PlayerEvent::GOLD_CHANGED);
    }
    player->setIsMobilePayer(true);
    // One save covers both the credit and the payer mark, and it is asked for before the caller's
    // code runs.
    player->triggerSave();
    if (bound && bound->success) bound->success();
    // No rating prompt over a running round; the check itself is then skipped too, since && stops
    // at the first false.
    const bool inRound = Global::gameBoard && Global::gameBoard->GameState() == GameBoard::GAME_STARTED;
    if (!inRound && RatingPromptManager::instance().checkIAPToPromptTheRatingDialog(true)) {
        DialogSource::get().showRatePrompt("purchase");
    }
    recordPayment(e, p);
}

void BuySuitableProductManager::onEnded(const IAPEvent& e, bool cancelled) {
    // Leaves before m_bound is touched: callbacks that wait for the current purchase must not be
    // used up by another one's outcome.
    if (!e.current) return;
    // The player cancelled knowingly; a failure or refund is told once.
    if (!cancelled) tellFailure(e);
    if (!m_bound) return;
    Bound bound = std::move(*m_bound);
    m_bound.reset();
    Callback& cb = cancelled ? bound.cancel : bound.failure;
    if (cb) cb();
}

void BuySuitableProductManager::tellFailure(const IAPEvent& e) {
    const IAPProduct* p = IAPManager::getInstance().getProductById(e.productId);
    // A product that is not found is told with the cash texts.
    const bool cash = !p || p->type == IAPTYPE_CASH;
    auto& dialogs = NativeDialogManager::getInstance();
    // No handlers: the alert only tells, and must not take another dialog's.
    dialogs.setHandler(nullptr, nullptr);
    dialogs.showOneButtonDialog(dialogText(cash ? "PopNativeCashDialogTitle" : "PopNativeCoinDialogTitle",
                                           cash ? "Not enough cash" : "Not enough coins"),
                                dialogText(cash ? "PopNativeCashDialogWarning" : "PopNativeCoinDialogWarning",
                                           "The purchase could not be completed."));
}

void BuySuitableProductManager::recordPayment(const IAPEvent& e, const IAPProduct& p) {
    const bool cash = p.type == IAPTYPE_CASH;
    const std::string currency = cash ? "cash" : "coins";
    const int provider = Defines::getPlatform() == Defines::PLATFORM_IOS ? 5 : 0;
    const std::string price = priceText(p.price);
    auto& track = TrackManager::getInstance();
    // The order id names the payment; the store's signature stays out of telemetry.
    track.payment(currency, p.quantity, provider, p.title, price, e.orderId, "success");
    track.economy(currency, p.quantity, "paid_credit", "qbill", "pay", p.title, price, "", 0, 0);
    Player* player = Global::player.get();
    // Read after the credit, so the balances already contain this pack, less anything the success
    // callback spent.
    const double total = player ? (cash ? player->cash() : player->gold()) : 0;
    const double paid = player ? (cash ? player->cashPaidLeft() : player->goldPaidLeft()) : 0;
    TrackManager::Goods g;
    g.goodsName = currency;
    g.goodsType = "Virtual Currency";
    g.subType = p.productId;
    g.fourth = std::to_string(p.quantity);
    g.kingdom = "qbill";
    g.phylum = "pay";
    g.value1 = p.quantity;
    g.value2 = p.price;
    g.value3 = provider;
    g.value4 = 0;
    g.currency1 = currency;
    g.currency2 = e.orderId;
    g.currency3 = "purchase";
    g.currency4 = e.orderId;
    g.currencyFlow = "paid_credit";
    g.amount = p.quantity;
    // A bought pack counts as paid in full, hence a free amount of 0.
    g.paidAmount = p.quantity;
    g.freeAmount = 0;
    g.totalAmount = std::isfinite(total) ? total : 0;
    g.paidBalance = std::isfinite(paid) ? paid : 0;
    // The free balance is what the paid part leaves: a total of 500 with 120 paid gives 380. A
    // result that is not finite is reported as 0.
    g.freeBalance = std::isfinite(total - paid) ? total - paid : 0;
    track.goodsPurchase(g);
}

}  // namespace qrx
