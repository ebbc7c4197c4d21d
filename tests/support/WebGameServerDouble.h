#pragma once
#include <string>
#include <utility>
#include <vector>

#include "support/LoopbackServer.h"
#include "support/WebRoutes.h"

namespace qrxtest {

/// The browser edition's game server on 127.0.0.1 (port 0: any free port):
/// WebRoutes mounted on one loopback server, with the launch parameters
/// that point the game at it.
///
///   WebGameServerDouble server;
///   engine::GlobalEngine::parseFlashVars(server.launchParameters());
///   server.routes().inject("friends", WebRoutes::Fault::Delay, 1, 800);
class WebGameServerDouble {
public:
    explicit WebGameServerDouble(WebRoutes::Seed seed = WebRoutes::defaultSeed(), int port = 0);
    ~WebGameServerDouble();

    int port() const { return m_server.port(); }
    /// "sn_callback_url": ".../sn/".
    std::string snCallbackUrl() const { return m_server.url("/sn/"); }
    /// "app_url": ".../app/".
    std::string appUrl() const { return m_server.url("/app/"); }
    /// The picture of a uid.
    std::string pictureUrl(const std::string& uid) const { return m_server.url("/graph/" + uid + "/picture"); }
    /// app_url, sn_callback_url, sn_app_url and the signed set.
    nlohmann::ordered_json launchParameters() const;

    WebRoutes& routes() { return m_routes; }
    LoopbackServer& server() { return m_server; }

private:
    WebRoutes m_routes;
    // Last, so it stops before the routes its handlers use go.
    LoopbackServer m_server;
};

}  // namespace qrxtest
