/*
 * Builds the host page's settings from the routes' seed and the service's addresses; the routes
 * should be mounted first, since installing them sets the picture addresses used here. Without a
 * data service, the purchase and token entries are left out.
 */
#include "support/WebPlaySettings.h"

#include <cstdio>
#include <random>
#include <string>

#include "support/CorvaneTestService.h"
#include "support/SocialTestService.h"
#include "support/WebRoutes.h"

namespace qrxtest {

nlohmann::ordered_json webPlaySettings(const WebRoutes& web, SocialTestService& service) {
    using Json = nlohmann::ordered_json;
    Json s;
    const auto list = web.friendsAnswer();
    s["player"] = web.pageUser(web.seed().me);
    s["friends"] = list["allFriends"];
    s["appFriendIds"] = list["appFriendIds"];
    Json p = web.seed().signedParams;
    p["sn_callback_url"] = service.url("/web/sn/");
    p["sn_app_url"] = service.url("/web/apps/");
    p["app_url"] = service.url("/web/app/");
    if (auto* data = service.dataService()) {
        p["cv_services_url"] = data->servicesUrl();
        p["mqs_url"] = data->mqsUrl();
    }
    s["launchParameters"] = p;
    if (auto* data = service.dataService()) {
        std::random_device rd;
        std::string key;
        for (int i = 0; i < 4; ++i) {
            // Eight hex digits and the closing null fill the nine chars; four rounds give a key of
            // 32 digits.
            char part[9];
            std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(rd()));
            key += part;
        }
        // The service and the page must hold the same key, so both get it here.
        data->setGrantKey(key);
        s["purchaseService"] = Json{{"url", data->grantUrl()}, {"key", key}};
        s["authToken"] = data->issueToken(web.seed().me.qid, PAGE_TOKEN_LIFETIME_S);
    }
    return s;
}

}  // namespace qrxtest
