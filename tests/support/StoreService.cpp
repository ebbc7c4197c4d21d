/*
 * Supplies the test store's catalogue and judges purchases. The product table is turned into XML
 * for the game to read, and the ledger takes signed purchase data through a signature check, a
 * parse and a duplicate check before it records the order. The ledger's mutex guards the seen and
 * accepted orders, which live in memory.
 */
#include "support/StoreService.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

#include "platform/codec/RsaSignature.h"

namespace qrxtest {

std::vector<StoreProduct> storeProducts() {
    return {
        {"quarrix.cash.small", "assets/images/store/cash_1.png", "0.99", "cash", "12 Cash", 12},
        {"quarrix.cash.medium", "assets/images/store/cash_2.png", "4.99", "cash", "70 Cash", 70},
        {"quarrix.cash.large", "assets/images/store/cash_3.png", "9.99", "cash", "150 Cash", 150},
        {"quarrix.coin.small", "assets/images/store/coin_1.png", "0.99", "coin", "2,000 Coins", 2000},
        {"quarrix.coin.medium", "assets/images/store/coin_2.png", "4.99", "coin", "12,000 Coins", 12000},
        {"quarrix.coin.large", "assets/images/store/coin_3.png", "9.99", "coin", "26,000 Coins", 26000},
    };
}

// Empty `ids` means every product is listed under client_product_ids. Given ids are written as
// they stand, without a check against `products`, and all_products holds the full list either way.
// `ids` is a copy, so filling it leaves the caller's list alone.
std::string storeProductList(const std::vector<StoreProduct>& products, std::vector<std::string> ids) {
    if (ids.empty())
        for (const auto& p : products) ids.push_back(p.id);
    pugi::xml_document doc;
    auto root = doc.append_child("products");
    auto client = root.append_child("client_product_ids");
    for (const auto& id : ids) client.append_child("product_id").append_attribute("id") = id.c_str();
    auto all = root.append_child("all_products");
    for (const auto& p : products) {
        auto e = all.append_child("product");
        e.append_attribute("id") = p.id.c_str();
        e.append_attribute("icon") = p.icon.c_str();
        e.append_attribute("price") = p.price.c_str();
        e.append_attribute("quantity") = p.quantity;
        e.append_attribute("type") = p.type.c_str();
        e.append_attribute("description") = p.description.c_str();
    }
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

std::string billingPrivateKeyFile() { return QRX_BILLING_PRIVATE_KEY_FILE; }
std::string billingPublicKey() { return QRX_BILLING_PUBLIC_KEY; }

StoreLedger::Verdict StoreLedger::process(const std::string& signedData, const std::string& signature) {
    // The signature covers the exact bytes of signedData, so it is checked on the raw text before
    // parsing; a text that is both unsigned and malformed reports BadSignature.
    if (!platform::RsaSignature::verify(m_key, signedData, signature)) return Verdict::BadSignature;
    const auto data = nlohmann::json::parse(signedData, nullptr, false);
    if (!data.is_object() || !data.contains("orderId") || !data["orderId"].is_string() ||
        data["orderId"].get<std::string>().empty())
        return Verdict::Malformed;
    const std::string order = data["orderId"];
    std::lock_guard<std::mutex> l(m_mutex);
    // Insert and test are one step under the lock, so of two simultaneous calls with the same
    // order id one gets Ok and the other Repeated. Only orders that passed the checks above get
    // here, so a rejected attempt does not use up its id.
    if (!m_seen.insert(order).second) return Verdict::Repeated;
    m_accepted.push_back(order);
    return Verdict::Ok;
}

const char* StoreLedger::statusOf(Verdict v) {
    switch (v) {
        case Verdict::Ok:
            return "ok";
        case Verdict::BadSignature:
            return "bad_signature";
        case Verdict::Repeated:
            return "repeated_order";
        case Verdict::Malformed:
            return "malformed";
    }
    // Reached only by a value outside the enum; the switch covers each named verdict.
    return "malformed";
}

std::vector<std::string> StoreLedger::accepted() const {
    // Returns a copy made under the lock, in order of acceptance, so later purchases do not change
    // the caller's list.
    std::lock_guard<std::mutex> l(m_mutex);
    return m_accepted;
}

}  // namespace qrxtest
