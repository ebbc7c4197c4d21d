// A new player's trophy replay against the social service on loopback: every
// finished week since December 2012 asked one after another, until the
// player's counts are uploaded. Reports the requests, the time and the bytes
// the process wrote (database and logs); goal: under 5 s and 1 MB.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "Engine/GlobalEngine.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/LocalDB/ORMDelaySaveToDBQueue.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Managers/WeeklyTournament/TrophyManager.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "support/FreshStorage.h"
#include "support/NetworkWait.h"
#include "support/SocialTestService.h"

namespace {

/// Bytes this process has handed to write calls so far.
int64_t bytesWritten() {
    // The file holds pairs of a name with a colon and a number, which is what the two reads per
    // turn expect. If it cannot be opened, the loop never runs and the result is 0.
    std::ifstream io("/proc/self/io");
    std::string key;
    int64_t value = 0;
    while (io >> key >> value)
        if (key == "wchar:") return value;
    return 0;
}

void BM_Trophy_newPlayersReplay(benchmark::State& state) {
    double requests = 0, bytes = 0;
    for (auto _ : state) {
        // The clock stands still until the event is dispatched, so building the storage, the
        // service and the login is not timed.
        state.PauseTiming();
        qrxtest::FreshStorage fresh;
        qrxtest::SocialTestService::Options o;
        o.appConstant = qrx::BaseMobileRequest::appConstant();
        o.now = 1799218800 - 2 * 86400;
        qrxtest::SocialTestService social(o);
        auto clock = platform::Scheduler::installVirtual();
        // The virtual clock is set on its own scale, so the distance between epoch time and that
        // scale is taken off first. With a distance of 5000 ms it is set to now * 1000 - 5000, and
        // epochMs then reads the service's time.
        clock->set(o.now * 1000 - (clock->epochMs() - clock->nowMs()));
        engine::GlobalEngine::parseFlashVars({{"app_url", social.appUrl()}});
        qrx::GameConfig::LEADERBOARD_RESET_TIME = 284400;
        qrx::Defines::appUrl = social.appUrl();
        std::string me, key;
        std::vector<std::string> friends;
        // Copies out what the client needs to know: the player's id, the key, and only those
        // friends who play.
        social.withState([&](qrxtest::SocialState& s) {
            me = s.me.qid;
            key = s.userKey;
            for (const auto& f : s.friends)
                if (f.plays) friends.push_back(f.qid);
            return 0;
        });
        // The key and the user's database are in place before the managers start and the login is
        // announced.
        qrx::QIDManager::setStringIntoKeyChain("userkey", key);
        engine::LocalDataManager::getInstance().switchUser(me);
        auto& fb = qrx::FacebookManager::getInstance();
        fb.qid = me;
        fb.friendQids = friends;
        qrx::LeaderBoardManager::INIT();
        // The result is dropped; the call makes sure the instance exists before the login and the
        // event below.
        qrx::TrophyManager::getInstance();
        fb.setLoginState(qrx::FacebookManager::LoginState_Logon, qrx::FacebookEvent::Logon);
        // Both baselines are taken after the login, so requests and writes made during the setup
        // are not counted.
        const size_t before = social.calls().size();
        const int64_t written = bytesWritten();
        state.ResumeTiming();
        fb.dispatchEvent(platform::Event(qrx::FacebookEvent::InAppFriendsDataCompleted));
        // The replay counts as finished once the service has received a "set" for the third trophy
        // metric. If the wait gives up first, done stays false and the run is reported as an
        // error.
        const bool done = qrxtest::pumpNetworkUntil(
            [&] {
                for (const auto& c : social.calls())
                    if (c.field("type") == "set" && c.field("metric") == qrx::TrophyManager::METRIC_TROPHY_3RD)
                        return true;
                return false;
            },
            100000);
        state.PauseTiming();
        // Must come before bytesWritten is read again, so that delayed rows are in the byte count,
        // though not in the time.
        clock->advance(60000);  // the rows behind the frame go out
        platform::Scheduler::current().drainLater();
        if (!done) state.SkipWithError("the replay did not catch up");
        requests = static_cast<double>(social.calls().size() - before);
        bytes = static_cast<double>(bytesWritten() - written);
        social.server().stop();
        state.ResumeTiming();
    }
    state.counters["requests"] = requests;
    state.counters["bytes_written"] = bytes;
}
// Measured in real time, because waiting for replies on loopback takes hardly any processor time.
// With one iteration, the counters describe exactly that replay.
BENCHMARK(BM_Trophy_newPlayersReplay)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
