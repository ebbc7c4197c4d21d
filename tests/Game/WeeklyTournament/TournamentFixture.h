#pragma once
// The weekly tournament against our social service on loopback: the seeded
// player logged on through the social manager with the seeded friends, the
// device clock on the Monday before a week's end.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Engine/LocalDB/DbInfoCore.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Player/PlayerFixture.h"
#include "config/Defines.h"
#include "support/NetworkWait.h"
#include "support/SocialTestService.h"

namespace tourneytest {

using Json = nlohmann::json;
using qrx::FacebookManager;

// 2027-01-06, a Wednesday, 07:00 UTC: a week's end.
inline constexpr int64_t WED_0700 = 1799218800;
inline constexpr int64_t WEEK = 604800;

struct TournamentFixture : playertest::PlayerFixture {
    TournamentFixture()
        : social([] {
              qrxtest::SocialTestService::Options o;
              o.appConstant = qrx::BaseMobileRequest::appConstant();
              o.now = WED_0700 - 2 * 86400;
              return o;
          }()) {
        startUp(playertest::Json{{"corvane", "1"}, {"app_url", social.appUrl()}});
        qrx::GameConfig::LEADERBOARD_RESET_TIME = 284400;
        qrx::Defines::appUrl = social.appUrl();
        deviceAt(WED_0700 - 2 * 86400);
        social.withState([this](qrxtest::SocialState& s) {
            me = s.me.qid;
            userKey = s.userKey;
            for (const auto& f : s.friends)
                if (f.plays) friends.push_back(f.qid);
            return 0;
        });
    }
    ~TournamentFixture() override { social.server().stop(); }

    void deviceAt(int64_t seconds) { clock->set(seconds * 1000 - (clock->epochMs() - clock->nowMs())); }
    engine::LocalDataManager& local() { return engine::LocalDataManager::getInstance(); }

    /// The seeded player logs on with the service's user key; the friend
    /// list's arrival follows when `friendsIn`.
    void logOn(bool friendsIn = true) {
        qrx::QIDManager::setStringIntoKeyChain("userkey", userKey);
        local().switchUser(me);
        auto& fb = FacebookManager::getInstance();
        fb.qid = me;
        fb.friendQids = friends;
        qrx::LeaderBoardManager::INIT();  // subscribed before the events
        fb.setLoginState(FacebookManager::LoginState_Logon, qrx::FacebookEvent::Logon);
        if (friendsIn) fb.dispatchEvent(platform::Event(qrx::FacebookEvent::InAppFriendsDataCompleted));
    }
    /// "score_" and the end of the week `back` weeks before this one.
    std::string week(int back) const { return social.weekMetric(back); }
    /// Replaces a week's values on the service.
    void setWeek(int back, const std::map<std::string, int64_t>& rows) {
        social.withState([&](qrxtest::SocialState& s) {
            s.values[week(back)] = rows;
            return 0;
        });
    }
    int64_t serviceValue(const std::string& metric, const std::string& qid) {
        return social.withState([&](qrxtest::SocialState& s) {
            auto m = s.values.find(metric);
            if (m == s.values.end()) return int64_t{-1};
            auto v = m->second.find(qid);
            return v == m->second.end() ? int64_t{-1} : v->second;
        });
    }
    /// The score calls of a type, optionally for one metric.
    size_t scoreCalls(const std::string& type, const std::string& metricPrefix = "") {
        size_t n = 0;
        for (const auto& c : social.calls())
            n += c.controller == "Score" && c.field("type") == type && c.field("metric").rfind(metricPrefix, 0) == 0;
        return n;
    }
    std::vector<qrxtest::MobileCall> scoreCallsOf(const std::string& type, const std::string& metricPrefix) {
        std::vector<qrxtest::MobileCall> out;
        for (const auto& c : social.calls())
            if (c.controller == "Score" && c.field("type") == type && c.field("metric").rfind(metricPrefix, 0) == 0)
                out.push_back(c);
        return out;
    }
    std::string coreText(const char* key) { return local().getCoreDataCurUser(key)->str_val(); }
    double coreNumber(const char* key) { return local().getCoreDataCurUser(key)->num_val(); }
    void setCoreText(const char* key, const std::string& v) {
        auto row = local().getCoreDataCurUser(key);
        row->updateStrValue(v);
        row->saveToDB();
    }
    void setCoreNumber(const char* key, double v) {
        auto row = local().getCoreDataCurUser(key);
        row->updateNumValue(v);
        row->saveToDB();
    }
    bool until(const std::function<bool()>& f, int ms = 20000) {
        const bool ok = qrxtest::pumpNetworkUntil(f, ms);
        qrxtest::pumpNetworkUntil([] { return false; }, 30);
        return ok;
    }

    qrxtest::SocialTestService social;
    std::string me, userKey;
    std::vector<std::string> friends;
};

}  // namespace tourneytest
