#pragma once
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/LoopbackServer.h"
#include "support/StoreService.h"

namespace qrxtest {

/// The mobile web service's store side on 127.0.0.1 (port 0): the product
/// list at "app_url" + "/AndroidiapProducts.xml" (two slashes) and the
/// signed "AndroidIap"/"Iap" requests, with the form signature checked as
/// MobileServiceDouble checks it and each purchase by StoreLedger. A repeated
/// order is answered "repeated_order" with its "grant" ({"orderId", "productId"}).
class StoreTestService {
public:
    using Json = nlohmann::json;
    enum class List { Good, NotFound, Malformed, NoIds, OtherCase, NoAllProducts, DotDotIcon };
    /// "AcceptThenHang": the purchase is accepted by the ledger, then its answer never comes.
    enum class Answer { Normal, OtherStatus, Empty, NonJson, Http500, Hang, AcceptThenHang };

    explicit StoreTestService(std::string appConstant);
    /// "app_url" (ends with "/").
    std::string url() const { return m_server.url("/kalithmobile/"); }

    void setList(List l);
    void setProducts(std::vector<StoreProduct> p);
    /// How the transaction requests are answered ("Normal": by the ledger).
    void setAnswer(Answer a);
    void setRiskAnswer(Answer a);

    struct Seen {
        std::string controller, action;
        bool signatureOk = false;
        Json params;  ///< the "params" field, parsed
    };
    std::vector<Seen> seen() const;
    /// Seen calls of one action.
    size_t count(const std::string& action) const;
    int listFetches() const;
    StoreLedger& ledger() { return m_ledger; }

private:
    void list(httplib::Response& res);
    void mobile(const httplib::Request& req, httplib::Response& res);
    bool answerWith(Answer a, httplib::Response& res);
    std::string m_constant;
    mutable std::mutex m_mutex;
    List m_list = List::Good;
    std::vector<StoreProduct> m_products = storeProducts();
    Answer m_answer = Answer::Normal, m_risk = Answer::Normal;
    std::vector<Seen> m_seen;
    int m_fetches = 0;
    StoreLedger m_ledger;
    LoopbackServer m_server;
};

}  // namespace qrxtest
