#pragma once
// The loopback services a browser test of the whole social loop stands on
// (header only: the service tool links the settings without the game).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Game/Managers/BaseMobileRequest.h"
#include "platform/time/Clock.h"
#include "support/CorvaneTestService.h"
#include "support/SocialTestService.h"
#include "support/WebPlaySettings.h"
#include "support/WebRoutes.h"

namespace qrxtest {

/// The loopback social service (data service included) with the game
/// server's routes mounted under "/web/", its settings in the environment
/// while it runs: what a browser test of the whole social loop stands on.
class WebPlayServices {
protected:
    /// Starts the service on the virtual clock's time (call from SetUp).
    void startServices() {
        SocialTestService::Options o;
        o.appConstant = qrx::BaseMobileRequest::appConstant();
        o.now = m_now = platform::VirtualClock().epochMs() / 1000;
        svc = std::make_unique<SocialTestService>(o);
        svc->dataService()->setNewAccountCopy("null");
        for (const auto& [name, value] : svc->gameSettings()) {
            setenv(name.c_str(), value.c_str(), 1);
            m_env.push_back(name);
        }
        routes.install(svc->server(), "/web/sn/", "/web/app/", "/web/graph/");
    }
    ~WebPlayServices() {
        // The routes are mounted on the service's server: it stops first.
        if (svc) svc->server().stop();
        for (const auto& n : m_env) unsetenv(n.c_str());
    }
    /// What scripts/play runs on, with the page's clock at the virtual start
    /// (the page's own is the wall clock): the service's weeks and the
    /// game's are one, whatever day the test runs on.
    nlohmann::ordered_json playSettings() {
        auto s = webPlaySettings(routes, *svc);
        s["launchParameters"]["serverTime"] = m_now;
        return s;
    }

    std::unique_ptr<SocialTestService> svc;
    WebRoutes routes;

private:
    int64_t m_now = 0;
    std::vector<std::string> m_env;
};

}  // namespace qrxtest
