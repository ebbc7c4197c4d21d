/*
 * Passes each matching GET on the loopback server to `pages`, which decides status, redirect and
 * body, while a scripted native side answers the questions about the session. The constructor
 * installs that side before `AirVek` is initialised, so derived fixtures can log on straight away.
 * Tests then steer the replies through `pages` and wait with `pagesServed`.
 */
#pragma once
// The message centre's pages on loopback and a logged-on player whose
// native session (the kit, scripted) holds an auth token.
#include "BoardFixture.h"
#include "Engine/Config.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/native/ScriptedNativeSide.h"
#include "support/MscRoutes.h"
#include "vek/AirVek.h"

namespace weeklytest {

inline constexpr const char* TOKEN = "tok-7f3a9";

struct MscFixture : BoardFixture {
    MscFixture() {
        msc.on("GET", "/msc/(kalith_msc\\.(json|php))", [this](const httplib::Request& q, httplib::Response& r) {
            qrxtest::MscRoutes::Query query;
            // A parameter sent twice keeps its last value here.
            for (const auto& [n, v] : q.params) query[n] = v;
            const auto reply = pages.handle(q.matches[1], query);
            r.status = reply.status;
            if (!reply.location.empty()) r.set_header("Location", reply.location);
            r.set_content(reply.body, reply.contentType);
        });
        engine::Config::MSC_BASE_URL = msc.url("/msc/");
        // The session arrives as JSON text inside a string; an empty string stands for no session.
        side->on("misocial_getUserSession", [this](const platform::NativeLink&, const auto&) {
            return nlohmann::ordered_json(
                sessionValid ? Json{{"authToken", TOKEN}, {"authTokenExpiry", "4102444800"}}.dump() : std::string());
        });
        side->on("misocial_isFacebookSessionValid",
                 [this](const platform::NativeLink&, const auto&) { return nlohmann::ordered_json(sessionValid); });
        platform::ExtensionRegistry::getInstance().install(vek::AirVek::EXTENSION_ID, side);
        vek::AirVek::initialize();
        pages.bindSession("me", TOKEN);
    }
    // The handler uses `pages`, so the server stops before any member is destroyed.
    ~MscFixture() override { msc.stop(); }
    /// Polls until the pages have had `n` calls.
    bool pagesServed(size_t n) {
        return qrxtest::pumpNetworkUntil([&] { return pages.received().size() >= n; }) && settle();
    }
    bool sessionValid = true;
    qrxtest::MscRoutes pages;
    qrxtest::LoopbackServer msc;
    std::shared_ptr<platform::ScriptedNativeSide> side = std::make_shared<platform::ScriptedNativeSide>();
};

}  // namespace weeklytest
