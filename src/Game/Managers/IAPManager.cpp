/*
 * Runs in-app purchases from the product list to the credited currency. loadProducts fetches the
 * packs; buyProduct asks the game's service first and then opens the store, which answers through
 * onStatus. A success is kept as pending in a device ledger and sent to the service by
 * sendTransaction; once granted it is marked as credited and raised as an event, and settle then
 * drops it from the ledger and confirms it to the store. Pending orders can be sent again on
 * several occasions, so crediting checks the order id first.
 */
#include "Game/Managers/IAPManager.h"
#include "platform/codec/Json.h"

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>

#include "Engine/GlobalEngine.h"
#include "Engine/Model/ModelManager.h"
#include "Engine/Test/TestLogClient.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/LoadingViewManager.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Models/SaveLedger.h"
#include "Game/Models/UserData.h"
#include "Game/Utils/PackagePath.h"
#include "config/Defines.h"
#include "platform/core/Singleton.h"
#include "platform/io/File.h"
#include "platform/native/ExtensionContext.h"
#include "platform/net/URLLoader.h"
#include "platform/net/URLRequest.h"
#include "platform/time/Scheduler.h"
#include "vek/BillingExtension.h"

namespace qrx {

namespace {
using Billing = vek::BillingExtension;

// The reset hook is registered once, on first use. It empties the slot, so the next getInstance
// builds a fresh manager.
std::unique_ptr<IAPManager>& slot() {
    static std::unique_ptr<IAPManager> m;
    static const platform::ProcessResetHook hook([] { slot().reset(); });
    return m;
}

std::string lower(std::string s) {
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Every platform other than iOS is treated as Android.
bool android() { return Defines::getPlatform() != Defines::PLATFORM_IOS; }

/// The icon as an asset path without its extension, checked like a package path.
std::string checkedIcon(const std::string& icon) {
    if (icon.empty()) return {};
    const auto dot = icon.rfind('.');
    // A dot counts as the start of an extension only after the last slash: "icons/coin.png" is
    // checked as "icons/coin", while "a.b/coin" is checked whole. Only the check drops the
    // extension; the icon is returned with it.
    const auto slash = icon.rfind('/');
    const std::string bare =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? icon.substr(0, dot) : icon;
    return packagePathAllowed(bare) ? icon : std::string();
}

// Gives "" for a non-object, a missing key or a value that is not text, so callers can compare the
// result directly.
std::string textOf(const nlohmann::json& j, const char* key) {
    if (!j.is_object()) return {};
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

/// Whether the service's answer grants the order: "ok", or "repeated_order"
/// (the service accepted it before, its answer was lost) whose grant, when
/// given, names this order and product.
bool granted(const nlohmann::json& answer, const std::string& order, const std::string& item) {
    const std::string status = textOf(answer, "status");
    if (status == "ok") return true;
    // Without an order id a repeat cannot be tied to this purchase, so it is not granted.
    if (status != "repeated_order" || order.empty()) return false;
    const auto g = answer.find("grant");
    if (g == answer.end()) return true;
    return textOf(*g, "orderId") == order && textOf(*g, "productId") == item;
}

template <class List>
bool holds(const List& list, const std::string& v) {
    // Serves the record's list as well as a JSON array, where an element that is not text does not
    // match.
    return std::find(list.begin(), list.end(), v) != list.end();
}

std::string orderIdOf(const nlohmann::json& purchase) {
    // purchaseData is JSON text inside the purchase, so it needs a parse of its own; unreadable
    // text leads to an empty id.
    const auto data = platform::Json::parseOrDiscarded<nlohmann::json>(purchase.value("purchaseData", ""));
    return data.is_object() && data.contains("orderId") && data["orderId"].is_string()
               ? data["orderId"].get<std::string>()
               : std::string();
}
}  // namespace

std::string IAPManager::allowedIcon(const std::string& icon) { return checkedIcon(icon); }

IAPManager& IAPManager::getInstance() {
    auto& m = slot();
    if (!m) m = std::make_unique<IAPManager>();
    return *m;
}

IAPManager::IAPManager()
    : m_listUrl(BaseMobileRequest::targetUrl() + "/" + (android() ? "Android" : "") + Defines::iapProductsXML) {}

IAPManager::~IAPManager() {
    // The timer's callback uses this object, so it must not outlive it.
    if (m_storeTimer) platform::clearTimeout(m_storeTimer);
}

// ---- Start

void IAPManager::init() {
    if (m_initialized || !Defines::IsRunOnDevice) return;
    // Set before the attempt, so a start that fails is not tried again by a later call.
    m_initialized = true;
    supported = true;
    try {
        m_ext = platform::ExtensionContext::createExtensionContext(Billing::EXTENSION_ID, "");
        // An answer other than true counts as no support.
        if (!m_ext || m_ext->call("isSupported") != true) {
            supported = false;
            return;
        }
        // Attached before the service is started, so a status raised during that call is not
        // missed.
        m_statusConn = m_ext->addEventListener(platform::StatusEvent::STATUS, [this](platform::Event& e) {
            if (auto* s = e.as<platform::StatusEvent>()) onStatus(s->code, s->level);
        });
        m_ext->call("startService", Defines::Android_PUBLIC_KEY);
    } catch (const std::exception& e) {
        engine::GlobalEngine::warning("IAPManager", std::string("no billing: ") + e.what());
        supported = false;
    }
}

// ---- Products

std::optional<IAPManager::ProductList> IAPManager::parseProductList(std::string_view xml, bool onAndroid) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return std::nullopt;
    const pugi::xml_node root = doc.document_element();
    const pugi::xml_node all = root.child("all_products");
    // No all_products element means no list at all, unlike a present but empty one, which gives a
    // list without products.
    if (!all) return std::nullopt;
    ProductList out;
    for (pugi::xml_node ids : root.children("client_product_ids"))
        for (pugi::xml_node id : ids.children("product_id")) {
            std::string v = id.attribute("id").value();
            // Lowered here and for the products below alike, so on Android "Coin_1" in one part
            // matches "coin_1" in the other. Elsewhere the case must agree.
            out.ids.push_back(onAndroid ? lower(v) : v);
        }
    for (pugi::xml_node p : all.children("product")) {
        const std::string id = onAndroid ? lower(p.attribute("id").value()) : p.attribute("id").value();
        // A product is taken only when client_product_ids names it.
        if (std::find(out.ids.begin(), out.ids.end(), id) == out.ids.end()) continue;
        IAPProduct prod;
        prod.productId = id;
        prod.description = p.attribute("description").value();
        prod.title = prod.description;
        prod.localizedPrice = std::string("$") + p.attribute("price").value();
        // A missing or unreadable number reads as 0 here and for the quantity.
        prod.price = p.attribute("price").as_double();
        prod.quantity = p.attribute("quantity").as_int();
        // A type other than "cash", even a missing one, makes a coin pack.
        prod.type = std::string(p.attribute("type").value()) == "cash" ? IAPTYPE_CASH : IAPTYPE_COIN;
        prod.icon = IAPManager::allowedIcon(p.attribute("icon").value());
        out.products.push_back(std::move(prod));
    }
    return out;
}

void IAPManager::loadProducts() {
    if (!Defines::IsRunOnDevice || !supported) return;
    // Packs already here are announced at once without a new download.
    if (loadedProducts && !loadedProducts->empty()) {
        raise(IAPEvent(IAPEvent::ProductsLoadedCompleted));
        return;
    }
    // A second call while a download runs raises nothing itself; the event of the first serves
    // both callers.
    if (m_loading) return;
    m_loading = true;
    if (!BaseMobileRequest::allowedTarget(m_listUrl)) {
        failLoad();
        return;
    }
    // Held in a member because the load outlasts this method and its completion reads the body
    // from it.
    m_loader = std::make_shared<platform::URLLoader>();
    platform::URLRequest req(m_listUrl);
    req.timeoutMs = BaseMobileRequest::TIMEOUT_MS;
    req.followRedirects = false;
    m_loader->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) {
        const std::string body(m_loader->body());
        const auto list = parseProductList(body, android());
        if (!list) return failLoad();
        m_ids.insert(m_ids.end(), list->ids.begin(), list->ids.end());
        if (m_ids.empty()) return failLoad();
        m_loading = false;
        // The ids of earlier loads count too (the id list grows per load).
        std::vector<IAPProduct> products;
        for (const auto& p : list->products)
            if (std::find(m_ids.begin(), m_ids.end(), p.productId) != m_ids.end()) products.push_back(p);
        // In place before the event, so listeners can look packs up, and before resendPending,
        // which sends nothing without packs.
        loadedProducts = std::move(products);
        raise(IAPEvent(IAPEvent::ProductsLoadedCompleted));
        resendPending();
    });
    auto onFail = [this](platform::Event&) { failLoad(); };
    m_loader->addEventListener(platform::ErrorEvent::IO_ERROR, onFail);
    m_loader->addEventListener(platform::ErrorEvent::SECURITY_ERROR, onFail);
    m_loader->load(req);
}

void IAPManager::failLoad() {
    m_loading = false;
    // An emptied list counts like none for loadProducts and canSettle, so the next call downloads
    // again.
    if (loadedProducts) loadedProducts->clear();
    raise(IAPEvent(IAPEvent::ProductsLoadedFailed));
}

// The result points into loadedProducts, so it must not be kept across a load that replaces the
// list.
const IAPProduct* IAPManager::getProductById(const std::string& productId) const {
    if (!loadedProducts) return nullptr;
    for (const auto& p : *loadedProducts)
        if (p.productId == productId) return &p;
    return nullptr;
}

// Picks the smallest pack of the type that holds more than is lacking, or else the largest. With
// packs of 100, 500 and 1200, a lack of 100 gives the 500 pack, since an equal quantity is not
// enough, and a lack of 5000 gives the 1200 pack.
std::optional<std::string> IAPManager::getSuitableProduct(int32_t lack, int32_t type) const {
    if (!loadedProducts || loadedProducts->empty()) return std::nullopt;
    std::vector<const IAPProduct*> packs;
    for (const auto& p : *loadedProducts)
        if (p.type == type) packs.push_back(&p);
    if (packs.empty()) return std::nullopt;
    // Stable, so of packs with equal quantities the one listed first is found first by the loop
    // below.
    std::stable_sort(packs.begin(), packs.end(),
                     [](const IAPProduct* a, const IAPProduct* b) { return a->quantity < b->quantity; });
    for (const auto* p : packs)
        if (p->quantity > lack) return p->productId;
    return packs.back()->productId;
}

// ---- Purchase

void IAPManager::buyProduct(const std::string& productId) {
    // One purchase at a time: a call during another is dropped without an event.
    if (!supported || m_purchasing || !m_ext) return;
    m_purchasing = true;
    m_buying = productId;
    if (LoadingViewManager::developerLog()) {
        const std::string line = "IAPManager.buyProduct before show loading";
        LoadingViewManager::developerLines().push_back(line);
        engine::TestLogClient::LOG_TO_SERVER(line);
    }
    LoadingViewManager::getInstance().showLoading();
    resendPending();
    // The service takes params as JSON text inside a field, hence the inner dump.
    const Json fields{{"qid", FacebookManager::getInstance().qid},
                      {"aqid", QIDManager::getAQID().value_or("")},
                      {"params", Json{{"productID", productId}, {"market", "googleplay"}}.dump()}};
    auto fail = [this, productId] {
        // A failure that arrives after this purchase has ended, or while another product is being
        // bought, changes nothing. endPurchase runs before the event, so a listener may start a
        // new purchase from it.
        if (!m_purchasing || m_buying != productId) return;
        endPurchase();
        raise(IAPEvent(IAPEvent::ProductPurchaseFailed, productId, productId));
    };
    auto request = BaseMobileRequest::create(
        [this, productId, fail](const Json&) {
            // The go-ahead may come after the purchase has ended; the store must not open then.
            if (!m_purchasing || m_buying != productId) return;
            try {
                // The store may answer within this call and end the purchase, so its state is
                // checked again before the timer is set.
                m_ext->call("purchase", productId);
            } catch (const std::exception&) {
                fail();
                return;
            }
            // A store that never answers must not hold the game.
            if (m_purchasing && m_buying == productId && !m_storeTimer)
                m_storeTimer = platform::setTimeout(
                    [this, fail] {
                        // The timer has fired, so its id is dropped before endPurchase would try
                        // to clear it.
                        m_storeTimer = 0;
                        fail();
                    },
                    STORE_ANSWER_TIMEOUT_MS);
        },
        fail);
    request->StartRequest(QIDManager::getUserKey(), "AndroidIap", "CheckRisk", fields);
}

void IAPManager::onStatus(const std::string& code, const std::string& level) {
    const Json l = platform::Json::parseOrDiscarded<Json>(level);
    const std::string item = l.is_object() ? l.value("itemId", "") : std::string();
    // Cancellations and failures count only for the product being bought now.
    const bool mine = m_purchasing && item == m_buying;
    if (code == Billing::SERVICE_READY) {
        // An order kept from an earlier run waits on the product list, which
        // otherwise loads only when the store opens: paid, it is credited now.
        if (pendingPurchases().empty()) return;
        if (loadedProducts && !loadedProducts->empty())
            resendPending();
        else
            loadProducts();
    } else if (code == Billing::SERVICE_NOT_SUPPORTED) {
        // From here on buyProduct and loadProducts return at once.
        supported = false;
    } else if (code == Billing::PURCHASE_SUCCEEDED) {
        // Taken even when it is not the purchase under way: the store may deliver one from an
        // earlier run, and it still has to be credited.
        if (l.is_object()) onPurchaseSucceeded(l);
    } else if (code == Billing::PURCHASE_CANCELLED || code == Billing::PURCHASE_USER_CANCELLED) {
        if (!mine) return;
        endPurchase();
        raise(IAPEvent(IAPEvent::ProductPurchaseCancelled, item, l.value("signature", "")));
    } else if (code == Billing::PURCHASE_FAILED || code == Billing::PURCHASE_REFUNDED) {
        // A refund of the purchase under way ends it as failed: nothing was bought.
        if (!mine) return;
        endPurchase();
        raise(IAPEvent(IAPEvent::ProductPurchaseFailed, item, item));
    }
    // Other refunds and restores change nothing.
}

void IAPManager::onPurchaseSucceeded(const Json& level) {
    // These fields and the order id are all that sendTransaction reads, so the kept entry is
    // enough to repeat the request after a restart.
    Json purchase{{"itemId", level.value("itemId", "")},
                  {"purchaseData", level.value("purchaseData", "")},
                  {"signature", level.value("signature", "")}};
    purchase["orderId"] = orderIdOf(purchase);
    const std::string order = purchase["orderId"];
    const bool current = m_purchasing && purchase["itemId"] == m_buying;
    if (current) {
        // Remembered so that an answer to a request begun by resendPending for this same order can
        // also end the purchase.
        m_currentOrder = order;
        // The store has answered; the service's request has its own time-out.
        if (m_storeTimer) platform::clearTimeout(m_storeTimer);
        m_storeTimer = 0;
    }
    // Kept before it is sent: a purchase charged is never lost to a crash.
    Json ledger = readLedger();
    if (credited(order)) {
        // Delivered again after it was credited: settle it with the store only.
        confirm(order);
        // This delivery adds nothing new, so a purchase waiting on it ends as failed and the
        // loading view does not stay up.
        if (current) {
            endPurchase();
            raise(IAPEvent(IAPEvent::ProductPurchaseFailed, purchase["itemId"], purchase["signature"]));
        }
        return;
    }
    auto& pending = ledger["pending"];
    // An order delivered again while still pending keeps its single entry.
    if (std::none_of(pending.begin(), pending.end(), [&](const Json& p) { return p.value("orderId", "") == order; }))
        pending.push_back(purchase);
    writeLedger(ledger);
    // An earlier one waits for the products: its credit needs the pack.
    if (current || canSettle()) sendTransaction(purchase, current);
}

bool IAPManager::canSettle() const { return loadedProducts && !loadedProducts->empty(); }

void IAPManager::resendPending() {
    if (!canSettle()) return;
    // Walks a copy of the list, so a settle that rewrites the file meanwhile does not disturb the
    // loop.
    for (const auto& p : pendingPurchases()) sendTransaction(p, false);
}

void IAPManager::sendTransaction(const Json& purchase, bool current) {
    const std::string order = purchase.value("orderId", "");
    const std::string item = purchase.value("itemId", "");
    const std::string signature = purchase.value("signature", "");
    // m_sending holds the ids under way. The insert fails for an id already there, so two
    // occasions to resend cannot run the same order side by side.
    if (!order.empty() && !m_sending.insert(order).second) {
        // Already on its way: its answer ends the purchase under way too.
        return;
    }
    // `answered`: the service's last word on the purchase (`accepted` or not);
    // otherwise it is kept and sent again later.
    auto ended = [this, order, item, current](bool answered, bool accepted, const std::string& sig) {
        // Released first, so an order that stays pending can be sent again later.
        m_sending.erase(order);
        // Worked out before endPurchase clears the fields it compares.
        const bool ownsPurchase = m_purchasing && item == m_buying && (current || order == m_currentOrder);
        // Only a known pack can be credited; an unknown one waits for a list that has it.
        const bool credit = answered && accepted && !credited(order) && getProductById(item);
        // Decides whether the order leaves the ledger. A refusal does, and so does an accepted
        // order with a known pack or one credited before. An accepted order with an unknown pack
        // stays pending, as does one without a usable answer.
        const bool settles = answered && (!accepted || credit || credited(order));
        if (ownsPurchase) endPurchase();
        // Failed here means that nothing is credited now, which includes an order credited
        // earlier. The receipt is filled only for a credit.
        IAPEvent e(credit ? IAPEvent::ProductPurchaseCompleted : IAPEvent::ProductPurchaseFailed, item, sig,
                   credit ? sig : std::string());
        e.orderId = order;
        e.current = ownsPurchase;
        if (credit) {
            // The mark and the currency the listeners add go to the device in
            // one save, before the store is told: a kill before it leaves
            // both out, and the order is sent again.
            const bool inRecord = markCredited(order);
            // Listeners add the currency during this call, so the save below must come after it.
            raise(std::move(e));
            // When the mark went to the device ledger instead, markCredited has already written
            // it.
            if (inRecord) engine::ModelManager::getInstance().saveBlobsNow();
            // The start-up holds writes: the credit lands before the order is settled.
            (void)platform::File::landHeldWrites();
            if (settles) settle(order);
        } else {
            // With nothing to credit there is no save to wait for, so the order is settled before
            // the listeners hear.
            if (settles) settle(order);
            raise(std::move(e));
        }
    };
    const Json fields{
        {"qid", FacebookManager::getInstance().qid},
        {"aqid", QIDManager::getAQID().value_or("")},
        {"params", Json{{"signedData", purchase.value("purchaseData", "")}, {"signature", signature}}.dump()}};
    // The service may accept it: the kept order must be on the disk first, or
    // a kill under the start-up's held writes leaves a charge nothing resends.
    (void)platform::File::landHeldWrites();
    auto request = BaseMobileRequest::create(
        [ended, signature, order, item](const Json& answer) { ended(true, granted(answer, order, item), signature); },
        // No usable answer: kept and sent again later.
        [ended, signature] { ended(false, false, signature); });
    request->StartRequest(QIDManager::getUserKey(), "AndroidIap", "ProcessAndroidMarketTransaction", fields);
}

// Empties the ids of the purchase, so callers take the product id they report, and work out whose
// purchase it is, beforehand.
void IAPManager::endPurchase() {
    if (m_storeTimer) platform::clearTimeout(m_storeTimer);
    m_storeTimer = 0;
    m_purchasing = false;
    m_buying.clear();
    m_currentOrder.clear();
    LoadingViewManager::getInstance().hideLoading();
}

void IAPManager::raise(IAPEvent e) { dispatchEvent(e); }

void IAPManager::confirm(const std::string& orderId) {
    if (!m_ext || orderId.empty()) return;
    try {
        m_ext->call("confirm", orderId);
    } catch (const std::exception&) {
        // The store delivers it again; the ledger keeps it from counting twice.
    }
}

// ---- The device ledger

bool IAPManager::credited(const std::string& orderId) const {
    // An empty id never counts as credited; otherwise one order without an id would block all the
    // others.
    if (orderId.empty()) return false;
    if (auto blob = GameModelManager::loggedInUserBlob())
        if (holds(SaveLedger::fromJson(blob->ledger).purchases, orderId)) return true;
    // Marks made while no record was logged in are in the device file, so both places are
    // searched.
    return holds(readLedger()["credited"], orderId);
}

bool IAPManager::markCredited(const std::string& orderId) {
    if (orderId.empty()) return false;
    if (auto blob = GameModelManager::loggedInUserBlob()) {
        SaveLedger l = SaveLedger::fromJson(blob->ledger);
        l.purchases.push_back(orderId);
        // The newest marks are at the end, so the oldest are cut from the front once the list
        // passes its cap.
        if (l.purchases.size() > SaveLedger::PURCHASES_KEPT)
            l.purchases.erase(l.purchases.begin(), l.purchases.end() - SaveLedger::PURCHASES_KEPT);
        SaveLedger::store(*blob, l);
        // True tells the caller that the mark is only in the record so far and still needs a save.
        return true;
    }
    // No record logged in: the device file keeps the mark.
    Json ledger = readLedger();
    auto& list = ledger["credited"];
    // Newest last here too, so trimming removes the oldest marks.
    list.push_back(orderId);
    while (list.size() > CREDITED_KEPT) list.erase(list.begin());
    writeLedger(ledger);
    // False: the mark is already written to the file and no record has to be saved for it.
    return false;
}

void IAPManager::settle(const std::string& orderId) {
    Json ledger = readLedger();
    auto& pending = ledger["pending"];
    // Removes every entry with this id, and does nothing when there is none.
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [&](const Json& p) { return p.value("orderId", "") == orderId; }),
                  pending.end());
    writeLedger(ledger);
    confirm(orderId);
}

// Returns a fresh copy on each call, so a change counts only once it is handed to writeLedger.
IAPManager::Json IAPManager::readLedger() const {
    Json l;
    if (auto f = platform::File::applicationStorageDirectory().resolvePath(LEDGER_FILE))
        if (auto bytes = f.value().read(); bytes && !bytes.value().empty())
            l = platform::Json::parseOrDiscarded<Json>(
                std::string_view(reinterpret_cast<const char*>(bytes.value().data()), bytes.value().size()));
    // A missing, empty or unreadable file gives two empty lists, so callers can use "pending" and
    // "credited" without checks.
    if (!l.is_object()) l = Json::object();
    if (!l.contains("pending") || !l["pending"].is_array()) l["pending"] = Json::array();
    if (!l.contains("credited") || !l["credited"].is_array()) l["credited"] = Json::array();
    return l;
}

// Replaces the whole file. Between reading the ledger and writing it back, a caller must not call
// anything that writes it too, or that change is lost.
void IAPManager::writeLedger(const Json& ledger) const {
    auto f = platform::File::applicationStorageDirectory().resolvePath(LEDGER_FILE);
    if (!f) return;
    const std::string text = ledger.dump();
    if (!f.value().write(platform::Bytes(text.begin(), text.end()), platform::File::Sync::Durable))
        engine::GlobalEngine::warning("IAPManager", "cannot keep the purchase ledger");
}

std::vector<IAPManager::Json> IAPManager::pendingPurchases() const {
    const Json l = readLedger();
    // Copied out of the local ledger, so the result does not follow later changes of the file.
    return {l["pending"].begin(), l["pending"].end()};
}

}  // namespace qrx
