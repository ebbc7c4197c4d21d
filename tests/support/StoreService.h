#pragma once
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace qrxtest {

/// One pack of the service's product list.
struct StoreProduct {
    std::string id, icon, price, type, description;
    int quantity = 0;
};
/// Our packs: three of cash, three of coins.
std::vector<StoreProduct> storeProducts();
/// The product list XML: `ids` under "client_product_ids" (all packs' ids
/// when empty), the packs under "all_products".
std::string storeProductList(const std::vector<StoreProduct>& products, std::vector<std::string> ids = {});

/// The build tree's billing key pair: the private key's PEM file (what the
/// simulated store signs with) and the public key (Base64 DER).
std::string billingPrivateKeyFile();
std::string billingPublicKey();

/// The service's check of an Android purchase: the signature of the
/// purchase data under the billing public key, and each order id accepted
/// only once.
class StoreLedger {
public:
    enum class Verdict { Ok, BadSignature, Repeated, Malformed };
    explicit StoreLedger(std::string publicKey = billingPublicKey()) : m_key(std::move(publicKey)) {}
    Verdict process(const std::string& signedData, const std::string& signature);
    /// The "status" the service answers with.
    static const char* statusOf(Verdict v);
    std::vector<std::string> accepted() const;

private:
    std::string m_key;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_accepted;
    std::set<std::string> m_seen;
};

}  // namespace qrxtest
