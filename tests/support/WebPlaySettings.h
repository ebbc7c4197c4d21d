#pragma once
// The simulated host page's settings for a browser run on the loopback social
// service, as `qrx_socialsimd --page-settings` writes them for scripts/play:
// tests start the browser edition from the same settings.
#include <cstdint>
#include <nlohmann/json.hpp>

namespace qrxtest {

class SocialTestService;
class WebRoutes;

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

}  // namespace qrxtest
