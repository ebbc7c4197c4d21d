#pragma once
// The weekly board against our score service on loopback: the player
// logged on through the social manager, friends in the local rows.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/LocalDB/LocalDataManager.h"
#include "Game/Events/DAPIEvent.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/DAPIManagerMobile.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Player/PlayerFixture.h"
#include "config/Defines.h"
#include "platform/codec/Md5.h"
#include "platform/net/URLVariables.h"
#include "support/LoopbackServer.h"
#include "support/NetworkWait.h"
#include "support/ScoreRoutes.h"

namespace weeklytest {

using qrx::DAPIEvent;
using qrx::DAPIManagerMobile;
using qrx::FacebookManager;
using qrx::LeaderBoardManager;
using Json = nlohmann::json;

// 2027-01-06, a Wednesday, 07:00 UTC: a week's end (after the virtual clock's start).
inline constexpr int64_t WED_0700 = 1799218800;
inline constexpr int64_t WEEK = 604800;

/// The mobile web service on loopback with the score controller only.
struct ScoreService {
    ScoreService() {
        server.on("POST", "/kalithmobile/.*", [this](const httplib::Request& q, httplib::Response& r) {
            platform::URLVariables form(q.body);
            std::map<std::string, std::string> fields;
            for (const auto& [n, v] : form.pairs()) fields[n] = v;
            const std::string key = q.get_header_value("X-USER-KEY");
            const bool signedOk = q.get_header_value("X-USER-SECUREHASH") ==
                                  platform::Md5::hex(q.body + key + qrx::BaseMobileRequest::appConstant());
            if (fields["_c"] != "Score") {
                r.status = 404;
                return;
            }
            const auto reply = score.handle(fields, key, signedOk);
            if (reply.hang) {
                server.sleepFor(60000);
                return;
            }
            r.status = reply.status;
            r.set_content(reply.body, "application/json");
        });
    }
    std::string url() const { return server.url("/kalithmobile/"); }
    qrxtest::ScoreRoutes score;
    qrxtest::LoopbackServer server;
};

struct BoardFixture : playertest::PlayerFixture {
    BoardFixture() {
        startUp();
        qrx::GameConfig::LEADERBOARD_RESET_TIME = 284400;
        qrx::Defines::appUrl = service.url();
        deviceAt(WED_0700 - 2 * 86400);  // Monday of the week ending WED_0700
    }
    ~BoardFixture() override { service.server.stop(); }

    void deviceAt(int64_t seconds) { clock->set(seconds * 1000 - (clock->epochMs() - clock->nowMs())); }
    LeaderBoardManager& board() { return LeaderBoardManager::getInstance(); }
    engine::LocalDataManager& local() { return engine::LocalDataManager::getInstance(); }
    static std::string week() { return DAPIManagerMobile::weekMetric(); }

    /// The social manager logs `qid` on with its friends (named in the rows);
    /// the friend list's arrival follows when `friendsIn`.
    void logOn(const std::string& qid, std::vector<std::string> friends, bool friendsIn = true) {
        qrx::QIDManager::setStringIntoKeyChain("userkey", "key-" + qid);
        local().switchUser(qid);
        auto& fb = FacebookManager::getInstance();
        fb.qid = qid;
        fb.friendQids = std::move(friends);
        board();  // subscribed before the events
        fb.setLoginState(FacebookManager::LoginState_Logon, qrx::FacebookEvent::Logon);
        if (friendsIn) fb.dispatchEvent(platform::Event(qrx::FacebookEvent::InAppFriendsDataCompleted));
    }
    /// Polls until `n` requests of `type` have been answered (and handled).
    bool served(const std::string& type, int n) {
        return qrxtest::pumpNetworkUntil([&] { return service.score.count(type) >= n; }) && settle();
    }
    /// Lets answers under way arrive.
    bool settle() {
        qrxtest::pumpNetworkUntil([] { return false; }, 30);
        return true;
    }
    ScoreService service;
};

}  // namespace weeklytest
