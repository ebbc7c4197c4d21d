#include "Engine/Managers/ReportPost.h"

#include <memory>

#include "Engine/Transactions/TransactionManager.h"
#include "platform/net/URLLoader.h"
#include "platform/net/URLRequest.h"
#include "platform/net/UrlRules.h"

namespace engine {

void postReport(const std::string& url, const std::string& rowsKey, const nlohmann::ordered_json& rows) {
    // Signed parameters go over https or to this machine only.
    if (platform::namesPlace(url) && !platform::isServiceAddress(url)) return;
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc["signedParams"] = TransactionManager::additionalSignedParams();
    doc[rowsKey] = rows;
    platform::URLRequest req(url);
    req.method = platform::URLRequestMethod::POST;
    req.contentType = "application/json";
    req.followRedirects = false;  // signed parameters go to this host only
    req.fromServer = true;
    // A text that is not UTF-8 must not stop the whole report.
    req.data = doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // The loader keeps itself alive while it loads; nothing waits for it.
    auto loader = std::make_shared<platform::URLLoader>();
    loader->load(req);
}

}  // namespace engine
