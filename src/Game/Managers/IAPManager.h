#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Managers/IAPEvent.h"
#include "Game/Managers/IAPProduct.h"
#include "platform/core/Connection.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class ExtensionContext;
class URLLoader;
}  // namespace platform

namespace qrx {

/// The game's one dealer with the device's app store (the Android billing
/// extension): the product list from the mobile web service, and purchases
/// in three stages (the service's risk check, the store, the service's
/// processing of the store's signed purchase). Outcomes are IAPEvents on the
/// manager; it adds no currency itself.
///
/// A purchase the store charged is kept on the device until the service has
/// answered it, and sent again at the next start and before the next
/// purchase; each order id is reported completed at most once. The mark of
/// a credited order lives in the player's record beside the currency it
/// added, and both reach the device in one save before the purchase is
/// settled with the store.
class IAPManager : public platform::EventDispatcher {
public:
    using Json = nlohmann::json;
    /// The device file of purchases not yet answered and order ids credited.
    static constexpr const char* LEDGER_FILE = "iap_purchases.json";
    /// Order ids remembered as credited (the oldest are forgotten first).
    static constexpr size_t CREDITED_KEPT = 500;
    /// How long the store may take to end a purchase (its sheet included)
    /// before the purchase counts as failed (ms). A charge arriving later is
    /// still credited.
    static constexpr int64_t STORE_ANSWER_TIMEOUT_MS = 5 * 60 * 1000;

    static IAPManager& getInstance();
    /// `icon` when it is a relative asset path inside the package (checked like
    /// a package path, without its extension), else "".
    static std::string allowedIcon(const std::string& icon);
    IAPManager();
    ~IAPManager() override;

    void init();
    void loadProducts();
    void buyProduct(const std::string& productId);
    const IAPProduct* getProductById(const std::string& productId) const;
    /// The smallest pack of `type` whose quantity exceeds `lack`, else the largest; none without one.
    std::optional<std::string> getSuitableProduct(int32_t lack, int32_t type) const;

    std::optional<std::vector<IAPProduct>> loadedProducts;
    bool supported = false;

    const std::string& productListUrl() const { return m_listUrl; }
    bool purchasing() const { return m_purchasing; }
    bool initialized() const { return m_initialized; }

    /// A parsed product list: the client's ids (lower case on Android) and
    /// the products sold, in document order. None for a list that is not
    /// well-formed or has no "all_products".
    struct ProductList {
        std::vector<std::string> ids;
        std::vector<IAPProduct> products;
    };
    static std::optional<ProductList> parseProductList(std::string_view xml, bool android);

    /// Purchases charged by the store and not yet answered by the service
    /// ({"itemId", "purchaseData", "signature", "orderId"}), as on the device.
    std::vector<Json> pendingPurchases() const;
    /// Sends every kept purchase again, once the products are loaded (so the
    /// pack is known when it completes).
    void resendPending();

private:
    void onStatus(const std::string& code, const std::string& level);
    void onPurchaseSucceeded(const Json& level);
    void sendTransaction(const Json& purchase, bool current);
    void endPurchase();
    void raise(IAPEvent e);
    /// Whether order `orderId` was credited (the record's mark, or the device
    /// file's of earlier versions).
    bool credited(const std::string& orderId) const;
    /// Marks the order credited: in the logged-in record (saved with the
    /// currency), else in the device file. True when it went into the record.
    bool markCredited(const std::string& orderId);
    void settle(const std::string& orderId);
    void failLoad();
    bool canSettle() const;
    Json readLedger() const;
    void writeLedger(const Json& ledger) const;
    void confirm(const std::string& orderId);

    std::string m_listUrl;
    std::vector<std::string> m_ids;
    bool m_loading = false;
    bool m_purchasing = false;
    bool m_initialized = false;
    std::string m_buying;
    std::string m_currentOrder;
    std::set<std::string> m_sending;
    uint64_t m_storeTimer = 0;
    std::shared_ptr<platform::ExtensionContext> m_ext;
    platform::ScopedConnection m_statusConn;
    std::shared_ptr<platform::URLLoader> m_loader;
};

}  // namespace qrx
