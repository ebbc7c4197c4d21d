#pragma once
// The simulated host page's settings for a browser run on the loopback social
// service, as `qrx_socialsimd --page-settings` writes them for scripts/play:
// tests start the browser edition from the same settings.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/SocialTestService.h"
#include "support/WebRoutes.h"

namespace qrxtest {

/// How long the page's data-service token lasts: a long play session, since
/// nothing renews it while the game runs.
constexpr int64_t PAGE_TOKEN_LIFETIME_S = 12 * 3600;

/// The page's player and friends from the game server's seed; the launch set
/// with the game server's addresses under "/web/sn/", "/web/apps/" and
/// "/web/app/" (where `web` is mounted); with a data service, its addresses
/// ("cv_services_url", "mqs_url"), the payment
/// frame's grant address and a key made for this run alone (set at the
/// service), and the service's token for the player ("authToken").
nlohmann::ordered_json webPlaySettings(const WebRoutes& web, SocialTestService& service);

/// The loopback social service (data service included) with the game
/// server's routes mounted under "/web/", its settings in the environment
/// while it runs: what a browser test of the whole social loop stands on.
class WebPlayServices {
protected:
    /// Starts the service on the virtual clock's time (call from SetUp).
    void startServices();
    ~WebPlayServices();
    nlohmann::ordered_json playSettings() { return webPlaySettings(routes, *svc); }

    std::unique_ptr<SocialTestService> svc;
    WebRoutes routes;

private:
    std::vector<std::string> m_env;
};

}  // namespace qrxtest
