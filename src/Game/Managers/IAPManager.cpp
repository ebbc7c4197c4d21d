#include "Game/Managers/IAPManager.h"

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>

#include "Engine/GlobalEngine.h"
#include "Engine/Test/TestLogClient.h"
#include "Game/Display/UIManager.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LoadingViewManager.h"
#include "Game/Managers/QIDManager.h"
#include "config/Defines.h"
#include "platform/core/Singleton.h"
#include "platform/io/File.h"
#include "platform/native/ExtensionContext.h"
#include "platform/net/URLLoader.h"
#include "platform/net/URLRequest.h"
#include "vek/BillingExtension.h"

namespace qrx {

namespace {
using Billing = vek::BillingExtension;

std::unique_ptr<IAPManager>& slot() {
    static std::unique_ptr<IAPManager> m;
    static const platform::ProcessResetHook hook([] { slot().reset(); });
    return m;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool android() { return Defines::getPlatform() != Defines::PLATFORM_IOS; }

/// The icon as an asset path without its extension, checked like a package path.
std::string checkedIcon(const std::string& icon) {
    if (icon.empty()) return {};
    const auto dot = icon.rfind('.');
    const auto slash = icon.rfind('/');
    const std::string bare =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? icon.substr(0, dot) : icon;
    return UIManager::isAllowedPackagePath(bare) ? icon : std::string();
}

std::string orderIdOf(const nlohmann::json& purchase) {
    const auto data = nlohmann::json::parse(purchase.value("purchaseData", ""), nullptr, false);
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

IAPManager::~IAPManager() = default;

// ---- Start

void IAPManager::init() {
    if (m_initialized || !Defines::IsRunOnDevice) return;
    m_initialized = true;
    supported = true;
    try {
        m_ext = platform::ExtensionContext::createExtensionContext(Billing::EXTENSION_ID, "");
        if (!m_ext || m_ext->call("isSupported") != true) {
            supported = false;
            return;
        }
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
    if (!all) return std::nullopt;
    ProductList out;
    for (pugi::xml_node ids : root.children("client_product_ids"))
        for (pugi::xml_node id : ids.children("product_id")) {
            std::string v = id.attribute("id").value();
            out.ids.push_back(onAndroid ? lower(v) : v);
        }
    for (pugi::xml_node p : all.children("product")) {
        const std::string id = onAndroid ? lower(p.attribute("id").value()) : p.attribute("id").value();
        if (std::find(out.ids.begin(), out.ids.end(), id) == out.ids.end()) continue;
        IAPProduct prod;
        prod.productId = id;
        prod.description = p.attribute("description").value();
        prod.title = prod.description;
        prod.localizedPrice = std::string("$") + p.attribute("price").value();
        prod.price = p.attribute("price").as_double();
        prod.quantity = p.attribute("quantity").as_int();
        prod.type = std::string(p.attribute("type").value()) == "cash" ? IAPTYPE_CASH : IAPTYPE_COIN;
        prod.icon = IAPManager::allowedIcon(p.attribute("icon").value());
        out.products.push_back(std::move(prod));
    }
    return out;
}

void IAPManager::loadProducts() {
    if (!Defines::IsRunOnDevice || !supported) return;
    if (loadedProducts && !loadedProducts->empty()) {
        raise(IAPEvent(IAPEvent::ProductsLoadedCompleted));
        return;
    }
    if (m_loading) return;
    m_loading = true;
    if (!BaseMobileRequest::allowedTarget(m_listUrl)) {
        failLoad();
        return;
    }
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
        loadedProducts = std::move(products);
        raise(IAPEvent(IAPEvent::ProductsLoadedCompleted));
        if (canSettle()) resendPending();
    });
    auto onFail = [this](platform::Event&) { failLoad(); };
    m_loader->addEventListener(platform::ErrorEvent::IO_ERROR, onFail);
    m_loader->addEventListener(platform::ErrorEvent::SECURITY_ERROR, onFail);
    m_loader->load(req);
}

void IAPManager::failLoad() {
    m_loading = false;
    if (loadedProducts) loadedProducts->clear();
    raise(IAPEvent(IAPEvent::ProductsLoadedFailed));
}

const IAPProduct* IAPManager::getProductById(const std::string& productId) const {
    if (!loadedProducts) return nullptr;
    for (const auto& p : *loadedProducts)
        if (p.productId == productId) return &p;
    return nullptr;
}

std::optional<std::string> IAPManager::getSuitableProduct(int32_t lack, int32_t type) const {
    if (!loadedProducts || loadedProducts->empty()) return std::nullopt;
    std::vector<const IAPProduct*> packs;
    for (const auto& p : *loadedProducts)
        if (p.type == type) packs.push_back(&p);
    if (packs.empty()) return std::nullopt;
    std::stable_sort(packs.begin(), packs.end(),
                     [](const IAPProduct* a, const IAPProduct* b) { return a->quantity < b->quantity; });
    for (const auto* p : packs)
        if (p->quantity > lack) return p->productId;
    return packs.back()->productId;
}

// ---- Purchase

void IAPManager::buyProduct(const std::string& productId) {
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
    const Json fields{{"qid", FacebookManager::getInstance().qid},
                      {"aqid", QIDManager::getAQID().value_or("")},
                      {"params", Json{{"productID", productId}, {"market", "googleplay"}}.dump()}};
    auto fail = [this, productId] {
        if (!m_purchasing || m_buying != productId) return;
        endPurchase();
        raise(IAPEvent(IAPEvent::ProductPurchaseFailed, productId, productId));
    };
    auto request = BaseMobileRequest::create(
        [this, productId, fail](const Json&) {
            if (!m_purchasing || m_buying != productId) return;
            try {
                m_ext->call("purchase", productId);
            } catch (const std::exception&) {
                fail();
            }
        },
        fail);
    request->StartRequest(QIDManager::getUserKey(), "AndroidIap", "CheckRisk", fields);
}

void IAPManager::onStatus(const std::string& code, const std::string& level) {
    const Json l = Json::parse(level, nullptr, false);
    const std::string item = l.is_object() ? l.value("itemId", "") : std::string();
    const bool mine = m_purchasing && item == m_buying;
    if (code == Billing::SERVICE_READY) {
        if (canSettle()) resendPending();
    } else if (code == Billing::SERVICE_NOT_SUPPORTED) {
        supported = false;
    } else if (code == Billing::PURCHASE_SUCCEEDED) {
        if (l.is_object()) onPurchaseSucceeded(l);
    } else if (code == Billing::PURCHASE_CANCELLED || code == Billing::PURCHASE_USER_CANCELLED) {
        if (!mine) return;
        endPurchase();
        raise(IAPEvent(IAPEvent::ProductPurchaseCancelled, item, l.value("signature", "")));
    } else if (code == Billing::PURCHASE_FAILED) {
        if (!mine) return;
        endPurchase();
        raise(IAPEvent(IAPEvent::ProductPurchaseFailed, item, item));
    }
    // Refunds and restores change nothing.
}

void IAPManager::onPurchaseSucceeded(const Json& level) {
    Json purchase{{"itemId", level.value("itemId", "")},
                  {"purchaseData", level.value("purchaseData", "")},
                  {"signature", level.value("signature", "")}};
    purchase["orderId"] = orderIdOf(purchase);
    const std::string order = purchase["orderId"];
    const bool current = m_purchasing && purchase["itemId"] == m_buying;
    if (current) m_currentOrder = order;
    // Kept before it is sent: a purchase charged is never lost to a crash.
    Json ledger = readLedger();
    const auto& credited = ledger["credited"];
    if (!order.empty() && std::find(credited.begin(), credited.end(), order) != credited.end()) {
        // Delivered again after it was credited: settle it with the store only.
        confirm(order);
        if (current) {
            endPurchase();
            raise(IAPEvent(IAPEvent::ProductPurchaseFailed, purchase["itemId"], purchase["signature"]));
        }
        return;
    }
    auto& pending = ledger["pending"];
    if (std::none_of(pending.begin(), pending.end(), [&](const Json& p) { return p.value("orderId", "") == order; }))
        pending.push_back(purchase);
    writeLedger(ledger);
    // An earlier one waits for the products: its credit needs the pack.
    if (current || canSettle()) sendTransaction(purchase, current);
}

void IAPManager::resendPending() {
    for (const auto& p : pendingPurchases()) sendTransaction(p, false);
}

void IAPManager::sendTransaction(const Json& purchase, bool current) {
    const std::string order = purchase.value("orderId", "");
    const std::string item = purchase.value("itemId", "");
    const std::string signature = purchase.value("signature", "");
    if (!order.empty() && !m_sending.insert(order).second) {
        // Already on its way: its answer ends the purchase under way too.
        return;
    }
    auto ended = [this, order, item, current](bool accepted, bool settled, const std::string& sig) {
        m_sending.erase(order);
        Json ledger = readLedger();
        auto& pending = ledger["pending"];
        auto& credited = ledger["credited"];
        const bool already = std::find(credited.begin(), credited.end(), order) != credited.end();
        if (settled) {
            pending.erase(std::remove_if(pending.begin(), pending.end(),
                                         [&](const Json& p) { return p.value("orderId", "") == order; }),
                          pending.end());
            if (accepted && !already && !order.empty()) {
                credited.push_back(order);
                while (credited.size() > CREDITED_KEPT) credited.erase(credited.begin());
            }
            writeLedger(ledger);
            confirm(order);
        }
        const bool ownsPurchase = m_purchasing && item == m_buying && (current || order == m_currentOrder);
        if (ownsPurchase) endPurchase();
        IAPEvent e(accepted && !already ? IAPEvent::ProductPurchaseCompleted : IAPEvent::ProductPurchaseFailed, item,
                   sig, accepted && !already ? sig : std::string());
        e.orderId = order;
        e.current = ownsPurchase;
        raise(std::move(e));
    };
    const Json fields{
        {"qid", FacebookManager::getInstance().qid},
        {"aqid", QIDManager::getAQID().value_or("")},
        {"params", Json{{"signedData", purchase.value("purchaseData", "")}, {"signature", signature}}.dump()}};
    auto request = BaseMobileRequest::create(
        [ended, signature](const Json& answer) {
            const bool ok = answer.is_object() && answer.value("status", "") == "ok";
            // Any answer of the service is its last word on the purchase.
            ended(ok, true, signature);
        },
        // No usable answer: kept and sent again later.
        [ended, signature] { ended(false, false, signature); });
    request->StartRequest(QIDManager::getUserKey(), "AndroidIap", "ProcessAndroidMarketTransaction", fields);
}

void IAPManager::endPurchase() {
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

IAPManager::Json IAPManager::readLedger() const {
    Json l;
    if (auto f = platform::File::applicationStorageDirectory().resolvePath(LEDGER_FILE))
        if (auto bytes = f.value().read(); bytes && !bytes.value().empty())
            l = Json::parse(bytes.value().begin(), bytes.value().end(), nullptr, false);
    if (!l.is_object()) l = Json::object();
    if (!l.contains("pending") || !l["pending"].is_array()) l["pending"] = Json::array();
    if (!l.contains("credited") || !l["credited"].is_array()) l["credited"] = Json::array();
    return l;
}

void IAPManager::writeLedger(const Json& ledger) const {
    auto f = platform::File::applicationStorageDirectory().resolvePath(LEDGER_FILE);
    if (!f) return;
    const std::string text = ledger.dump();
    if (!f.value().write(platform::Bytes(text.begin(), text.end()), platform::File::Sync::Durable))
        engine::GlobalEngine::warning("IAPManager", "cannot keep the purchase ledger");
}

std::vector<IAPManager::Json> IAPManager::pendingPurchases() const {
    const Json l = readLedger();
    return {l["pending"].begin(), l["pending"].end()};
}

}  // namespace qrx
