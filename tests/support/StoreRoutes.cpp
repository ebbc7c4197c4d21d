/*
 * Installs the store's routes on the social test service: the product list as a page, risk checks
 * and purchases as mobile calls. A purchase goes from the form's "params" to a ledger, whose
 * verdict returns as a status word under HTTP 200.
 */
#include "support/StoreRoutes.h"

#include <memory>

#include "support/SocialTestService.h"
#include "support/StoreService.h"

namespace qrxtest {

void installStoreRoutes(SocialTestService& svc) {
    // Shared with the purchase route's lambda, so the ledger outlives this function and remembers
    // orders from one request to the next.
    auto ledger = std::make_shared<StoreLedger>();
    svc.onPage("GET", "/kalithmobile//AndroidiapProducts.xml", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(storeProductList(storeProducts()), "text/xml");
    });
    // Serves both controllers, so a fault injected as "AndroidIap.CheckRisk" is also met by "Iap"
    // calls.
    auto risk = [](SocialTestService& s, const MobileCall&, httplib::Response& r) {
        if (!s.applyFault("AndroidIap.CheckRisk", r)) SocialTestService::reply(r, 200, {{"status", "ok"}});
    };
    svc.onMobile("AndroidIap", "CheckRisk", risk);
    svc.onMobile("Iap", "CheckRisk", risk);
    svc.onMobile("AndroidIap", "ProcessAndroidMarketTransaction",
                 [ledger](SocialTestService& s, const MobileCall& c, httplib::Response& r) {
                     if (s.applyFault("AndroidIap.ProcessAndroidMarketTransaction", r)) return;
                     // Exceptions are off: bad or empty text gives a discarded value, which is not
                     // an object and so ends as Malformed.
                     const auto params = nlohmann::json::parse(c.field("params"), nullptr, false);
                     const auto v = params.is_object()
                                        ? ledger->process(params.value("signedData", ""), params.value("signature", ""))
                                        : StoreLedger::Verdict::Malformed;
                     SocialTestService::reply(r, 200, {{"status", StoreLedger::statusOf(v)}});
                 });
    // An App Store receipt cannot be verified here: never accepted.
    svc.onMobile("Iap", "ProcessTransaction", [](SocialTestService&, const MobileCall&, httplib::Response& r) {
        SocialTestService::reply(r, 200, {{"status", "unverified"}});
    });
}

}  // namespace qrxtest
