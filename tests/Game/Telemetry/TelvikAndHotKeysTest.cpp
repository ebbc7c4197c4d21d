// The game's performance tracker manager: sampling options from the launch
// parameters, report intervals on frame ends, and form posts of at most
// twelve reports to a loopback record server, none during a round.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "Engine/GlobalEngine.h"
#include "Engine/Managers/TelvikManager.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Managers/GameTelvikManager.h"
#include "Game/Test/PlugIn.h"
#include "config/Global.h"
#include "platform/codec/Uri.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "support/LoopbackServer.h"
#include "support/NetworkWait.h"
#include "support/ProcessReset.h"
#include "support/TestWiring.h"
#include "telvik/BridgeAgent.h"
#include "telvik/TelvikTrackers.h"

using engine::GlobalEngine;
using qrx::GameTelvikManager;
using Json = nlohmann::ordered_json;

namespace {

/// A board whose round state alone matters here.
struct StateOnlyBoard : qrx::GameBoard {
    StateOnlyBoard() : GameBoard(Deferred{}) {}
};

struct TelvikTest : ::testing::Test, qrxtest::ProcessReset {
    void launch(Json extra) {
        Json p = {{"app_url", srv.url("/")}, {"qySig", "sig"}, {"qySnid", "1"}, {"qyAuthHash", "hash"}};
        for (auto& [k, v] : extra.items()) p[k] = v;
        GlobalEngine::parseFlashVars(p);
        engine::TelvikManager::clock() = [this] { return now; };
        // The frame trackers keep the manager's time, as the wiring pass has them.
        telvik::TelvikTrackerBase::clock().install(qrxtest::wiringKey(), [] { return engine::TelvikManager::now(); });
        GlobalEngine::telvikManager = std::make_shared<GameTelvikManager>(nullptr, "sess-9");
        // The first frame only sets the clocks, the second starts the first interval.
        frame();
        frame();
    }
    GameTelvikManager& mgr() { return static_cast<GameTelvikManager&>(*GlobalEngine::telvikManager); }
    /// One frame of 20 ms: start, 5 ms of work, end.
    void frame() {
        mgr().preUpdate();
        now += 5;
        mgr().postUpdate();
        now += 15;
    }
    /// Frames until `n` more report intervals have closed.
    void intervals(int n) {
        for (int i = 0; i < n * 251; ++i) frame();
    }
    /// The report lists posted so far, once `n` posts have arrived.
    std::vector<Json> posts(size_t n) {
        qrxtest::pumpNetworkUntil([&] { return srv.requests().size() >= n; }, n ? 500 : 5);
        std::vector<Json> out;
        for (const auto& raw : srv.requests()) {
            EXPECT_NE(raw.find("POST /record_telvik.php "), std::string::npos);
            auto form = platform::QueryString::decode(raw.substr(raw.find("\r\n\r\n") + 4));
            EXPECT_TRUE(form);
            for (const auto& [k, v] : form.value())
                if (k == "reports") out.push_back(Json::parse(v));
        }
        return out;
    }
    double now = 1000;
    // A raw listener: twelve reports outgrow the form limit of the HTTP library's server.
    qrxtest::RawLoopbackServer srv{"HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"};
};

}  // namespace

TEST_F(TelvikTest, WithoutASampleRateTheSessionIsNotMeasuredUnlessForced) {
    launch({{"telvikFPS", "true"}, {"bridgeAgent", "true"}});
    EXPECT_FALSE(mgr().active());
    // The test bridge runs whatever the sampling decided.
    ASSERT_TRUE(mgr().bridgeAgent());
    EXPECT_TRUE(mgr().bridgeAgent()->running());
    intervals(2);
    EXPECT_EQ(mgr().numBatchedReports(), 0);
    mgr().forceActivateDebugTracking();
    EXPECT_TRUE(mgr().active());
}

TEST_F(TelvikTest, TwelveReportsGoInOnePostOutsideARoundAndNoneDuringOne) {
    launch({{"telvikSampleRate", "1"}, {"telvikFPS", "true"}});
    ASSERT_TRUE(mgr().active());
    intervals(11);
    EXPECT_EQ(mgr().numBatchedReports(), 11);
    EXPECT_TRUE(posts(0).empty());
    intervals(1);
    auto sent = posts(1);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 12u);
    const Json& r = sent[0][0];
    EXPECT_EQ(r["type"], "fps");
    EXPECT_EQ(r["constants"], "Alpha:0.07 SMA_DT:5000 V:0");
    EXPECT_EQ(r["string8"], "");
    EXPECT_EQ(r["number7"], 0);
    EXPECT_EQ(r["sessionid"], "sess-9");
    EXPECT_NEAR(r["ema_f2f_dt"].get<double>(), 20, 1e-9);
    EXPECT_EQ(mgr().numBatchedReports(), 0);
    const auto raw = srv.requests()[0];
    auto form = platform::QueryString::decode(raw.substr(raw.find("\r\n\r\n") + 4)).value();
    EXPECT_EQ(form[0], (std::pair<std::string, std::string>{"qySig", "sig"}));

    // A running round holds every post; the waiting list stops at 120.
    StateOnlyBoard board;
    board.setGameState(qrx::GameBoard::GAME_STARTED);
    qrx::Global::gameBoard = &board;
    intervals(125);
    EXPECT_EQ(mgr().numBatchedReports(), GameTelvikManager::MAX_BATCHED_REPORTS);
    EXPECT_EQ(posts(0).size(), 1u);
    board.setGameState(qrx::GameBoard::GAME_STOPPED);
    intervals(1);
    EXPECT_EQ(posts(2).size(), 2u);
    EXPECT_EQ(mgr().numBatchedReports(), GameTelvikManager::MAX_BATCHED_REPORTS - 12);
    qrx::Global::gameBoard = nullptr;
}

TEST_F(TelvikTest, UnsignedReportsAreDroppedWithoutARequest) {
    launch({{"telvikSampleRate", "1"}, {"telvikFPS", "true"}, {"qyAuthHash", ""}});
    intervals(12);
    EXPECT_EQ(mgr().numBatchedReports(), 0);
    EXPECT_TRUE(posts(0).empty());
}

namespace {
struct HotKeyTest : ::testing::Test, qrxtest::ProcessReset {
    HotKeyTest() {
        stage = std::make_shared<platform::Stage>(480, 800);
        qrx::Global::stage = stage.get();
        qrx::PlugIn::startRemoteDebugger() = [this] { ++debuggers; };
        qrx::PlugIn::getInstance().addEventListener();
        qrx::PlugIn::getInstance().addEventListener();  // installing again adds nothing
    }
    ~HotKeyTest() override {
        unsetenv("QRX_REMOTE_DEBUGGER");
        qrx::Global::stage = nullptr;
    }
    void release(uint32_t ch, bool ctrl) {
        platform::KeyboardEvent e(platform::KeyboardEvent::KEY_UP, true, true, ch, 0);
        e.ctrlKey = ctrl;
        stage->dispatchEvent(e);
    }
    std::shared_ptr<platform::Stage> stage;
    int debuggers = 0;
};
}  // namespace

TEST_F(HotKeyTest, TheRemoteDebuggerKeyWorksOnlyWhereTheDeveloperSettingAllowsIt) {
    release('1', true);
    EXPECT_EQ(debuggers, 0);  // off by default
    setenv("QRX_REMOTE_DEBUGGER", "1", 1);
    release('1', false);
    EXPECT_EQ(debuggers, 0);  // Ctrl not held
    release('1', true);
    EXPECT_EQ(debuggers, 1);
}
