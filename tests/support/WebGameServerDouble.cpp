/*
 * Mounts the game server's routes on a loopback server and hands out the launch parameters that
 * lead to it.
 */
#include "support/WebGameServerDouble.h"

namespace qrxtest {

WebGameServerDouble::WebGameServerDouble(WebRoutes::Seed seed, int port) : m_routes(std::move(seed)), m_server(port) {
    m_routes.install(m_server);
}

WebGameServerDouble::~WebGameServerDouble() { m_server.stop(); }

nlohmann::ordered_json WebGameServerDouble::launchParameters() const {
    nlohmann::ordered_json p = {
        {"app_url", appUrl()}, {"sn_callback_url", snCallbackUrl()}, {"sn_app_url", m_server.url("/apps/quarrix/")}};
    // Copied last, so a seeded parameter replaces an address of the same name.
    for (const auto& [k, v] : m_routes.seed().signedParams.items()) p[k] = v;
    return p;
}

}  // namespace qrxtest
