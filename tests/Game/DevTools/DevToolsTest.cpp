// The developer helpers that travel in the game: timing marks and best-score
// lines on the remote log (a loopback log server, a listed device), the
// frame watch's gate, the placeholder head pictures, the page console and the
// stand-alone test screen's button.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Test/TestConsole.h"
#include "Engine/Test/TestLogClient.h"
#include "Game/Classes/AssetEmbeds.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Test/FakeFriends.h"
#include "Game/Test/TestButton.h"
#include "Game/Test/TestCodes.h"
#include "Game/Test/TestTimer.h"
#include "Game/Test/TestWatch.h"
#include "Game/Test/WebDebug.h"
#include "platform/codec/Uri.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/io/File.h"
#include "platform/time/Scheduler.h"
#include "support/DevDevice.h"
#include "support/LoopbackServer.h"
#include "support/NetworkWait.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

using engine::TestLogClient;
using Json = nlohmann::ordered_json;

namespace {

/// A listed developer device with a loopback log server; `lines()` are the
/// texts that reached it, in serial order.
struct RemoteLogTest : ::testing::Test, qrxtest::ProcessReset {
    // Members are built before this body runs, so dir and srv are ready. Storage is moved to the
    // temporary directory before the device is listed, so that whatever is stored from then on
    // lands there.
    RemoteLogTest() {
        platform::File::setStorageRoot(dir.path());
        qrxtest::listDeveloperDevice(srv);
    }
    // The body of a destructor runs before the members are destroyed, so the storage root is let
    // go while dir still exists.
    ~RemoteLogTest() override { platform::File::setStorageRoot({}); }
    /// The texts after the client's start line, once `n` of them have arrived.
    std::vector<std::string> lines(size_t n) {
        // Waits for n + 1 requests because the client's start line is a request of its own. A wait
        // that runs out is recorded as a failure but does not stop the collecting, so the caller
        // still sees what did arrive.
        EXPECT_TRUE(qrxtest::pumpNetworkUntil([&] { return srv.requestCount() >= n + 1; }));
        // Requests may reach the server in another order than they were logged. The map sorts them
        // by serial as a number, which puts 10 after 9; sorted as text, 10 would come before 9.
        std::map<int, std::string> bySerial;
        for (const auto& r : srv.requests()) {
            auto q = platform::QueryString::decode(r.query);
            if (!q) continue;
            std::map<std::string, std::string> m(q.value().begin(), q.value().end());
            const std::string serial = m["serial"];
            // The count is the part after the last dot: "abc.12" gives 12. Without a dot, rfind
            // returns npos, adding 1 wraps to 0 and the whole text is converted. The serial must
            // end in a number, since stoi throws otherwise.
            const int count = std::stoi(serial.substr(serial.rfind('.') + 1));
            bySerial[count] = qrxtest::remoteLogText(r);
        }
        std::vector<std::string> out;
        // Serial 1 is the start line, so only later ones are returned.
        for (const auto& [k, v] : bySerial)
            if (k > 1) out.push_back(v);
        return out;
    }
    qrxtest::TempDir dir;
    qrxtest::LoopbackServer srv;
};

}  // namespace

TEST_F(RemoteLogTest, LoginAndSyncMarksCarryTheirPeriods) {
    auto& timer = qrx::TestTimer::getInstance();
    // Taken before the first mark; the expected dates and periods are all worked out from this
    // reading and the steps made by advance.
    const int64_t epoch = clock->epochMs();
    // Without an earlier call the period is the whole time since 1970.
    timer.markFacebookLoginCallback("fail");
    auto& fb = qrx::FacebookManager::getInstance();
    // A social layer whose login fails on the next turn.
    fb.loginHandler = [](qrx::FacebookManager& m) { platform::setTimeout([&m] { m.loginFailed(); }, 0); };
    fb.login();
    // The login failure fires during this step, not inside login(). Its timer is due at once, so
    // its line reports a period of 0s even though the step is 1500 ms long.
    advance(1500);
    timer.markSyncStart();
    advance(250);
    timer.markSyncFinish("Busy");
    // Five texts: the early callback, the login call, its callback, and the start and finish of
    // the sync.
    const auto got = lines(5);
    ASSERT_EQ(got.size(), 5u);
    const std::string date = engine::TestConsole::dateText(epoch);
    std::ostringstream whole;
    // Fifteen significant digits keep the milliseconds: 1700000000123 ms prints as 1700000000.123.
    // The stream's default of six would print 1.7e+09.
    whole.precision(15);
    whole << static_cast<double>(epoch) / 1000;
    EXPECT_EQ(got[0], "TestTimer.markFacebookLoginCallback fail time=" + date + " period=" + whole.str() + "s");
    EXPECT_EQ(got[1], "TestTimer.markFacebookLoginCall time=" + date);
    // rfind with position 0 matches only at the beginning, so this is a starts-with test. The
    // period is checked apart from it, on the next line.
    EXPECT_EQ(got[2].rfind("TestTimer.markFacebookLoginCallback fail time=", 0), 0u);
    EXPECT_NE(got[2].find(" period=0s"), std::string::npos);
    EXPECT_EQ(got[3], "TestTimer.markSyncStart time=" + engine::TestConsole::dateText(epoch + 1500));
    // The finish comes 1500 + 250 = 1750 ms after the first reading, and its period counts from
    // the sync start: 250 ms, written as 0.25s.
    EXPECT_EQ(got[4],
              "TestTimer.markSyncFinish Busy time=" + engine::TestConsole::dateText(epoch + 1750) + " period=0.25s");
}

// The first number is the server's score and the second the local one. Whole numbers are written
// without decimals, 1200 and not 1200.0, while 900.5 keeps its fraction.
TEST_F(RemoteLogTest, BestScoreLinesReadNotANumberAsNA) {
    qrx::TestCodes::LOG_MAX_SCORE(NAN, 1200, "First Time Before Sync");
    qrx::TestCodes::LOG_MAX_SCORE(900.5, 1200, "Ordinary Local->Server Before Sync");
    EXPECT_EQ(lines(2), (std::vector<std::string>{
                            "TestCodes.LOG_MAX_SCORE server_blob=N/A local_blob=1200 First Time Before Sync",
                            "TestCodes.LOG_MAX_SCORE server_blob=900.5 local_blob=1200 Ordinary Local->Server "
                            "Before Sync"}));
}

TEST(DevToolsTest, TheFrameWatchHooksOnlyTheFirstStageAndOnlyInDebugMode) {
    qrxtest::ProcessReset reset;
    auto a = std::make_shared<platform::Stage>();
    auto b = std::make_shared<platform::Stage>();
    // The Android root hooks before debug mode is on: the watch stays off.
    qrx::TestWatch::HookStage(a.get());
    a->frame();
    EXPECT_FALSE(qrx::TestWatch::getInstance().hooked());
    // The mode is looked at when HookStage is called, so switching it on hooks nothing by itself
    // and the stage has to be offered again.
    engine::Config::DEBUG_MODE = true;
    qrx::TestWatch::HookStage(a.get());
    qrx::TestWatch::HookStage(b.get());
    reset.advance(300);  // a slow frame: written to the silent developer channel only
    a->frame();
    EXPECT_TRUE(qrx::TestWatch::getInstance().hooked());
    // One frame only: the frame run before debug mode came on was not watched and is not counted.
    EXPECT_EQ(qrx::TestWatch::getInstance().frameCount(), 1);
    // Nothing is checked after this; the call only has to get through while the watch is hooked.
    qrx::TestWatch::Mark("label", "note");
}

TEST(DevToolsTest, PlaceholderHeadsCycleTwiceEachAndExistInTheShippedArt) {
    qrxtest::ProcessReset reset;
    using qrx::FakeFriends;
    // A number from 0 to 4 picks a fixed head in the order Kalith, Angel, Demon, Joker, Monkey, so
    // "3" is npcIconJoker. Text is read up to the first character that does not fit, so "0x"
    // counts as 0.
    struct Case {
        const char* id;
        const char* name;
    } fixed[] = {{"3", "npcIconJoker"}, {"", "npcIconKalith"}, {"0x", "npcIconKalith"}, {"4", "npcIconMonkey"}};
    for (const auto& c : fixed) EXPECT_STREQ(FakeFriends::headIconName(c.id), c.name) << c.id;
    qrx::EmbeddedArt::assetsClass() = {qrx::AssetEmbeds::phone800x480()};
    std::vector<std::string> seen;
    // Id "7" is outside the five heads and takes turns instead. The name is noted before each icon
    // is fetched, and round i shows head (i / 2) mod 5: rounds 0 and 1 give head 0, rounds 8 and 9
    // head 4, and round 10 is back at head 0.
    for (int i = 0; i < 11; ++i) {
        seen.push_back(FakeFriends::headIconName("7"));
        FakeFriends::getHeadIcon("7");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"npcIconKalith", "npcIconKalith", "npcIconAngel", "npcIconAngel",
                                              "npcIconDemon", "npcIconDemon", "npcIconJoker", "npcIconJoker",
                                              "npcIconMonkey", "npcIconMonkey", "npcIconKalith"}));
    // A fixed id counts as a call too; beyond 32 bits the low bits are kept.
    EXPECT_STREQ(FakeFriends::headIconName("4294967298"), "npcIconDemon");
    // Having a fixed head does not make an id a fake friend.
    EXPECT_FALSE(FakeFriends::isFakeFriend("3"));
    // Both art sets must hold every head, since either may be the one in use.
    for (const char* n : FakeFriends::NPC_ASSET_NAMES) {
        EXPECT_TRUE(qrx::AssetEmbeds::phone800x480()->has(n)) << n;
        EXPECT_TRUE(qrx::AssetEmbeds::phone1280x720()->has(n)) << n;
    }
}

TEST(DevToolsTest, ThePageConsoleNeedsAPageAndStaysOnUnlessSwitched) {
    qrxtest::ProcessReset reset;
    using qrx::WebDebug;
    // No handler is set yet, so there is no page to write to and the call reports false.
    EXPECT_FALSE(WebDebug::jslog(Json::array({"DialogCount.count", 1})));
    std::vector<Json> page;
    engine::GlobalEngine::externalCallArgsHandler = [&](const std::string& name, const Json& args) {
        EXPECT_EQ(name, "console.log");
        page.push_back(args);
        return Json("logged");
    };
    EXPECT_EQ(WebDebug::errorlog(Json::array({"A.b", 2})), Json("logged"));
    ASSERT_EQ(page.size(), 1u);
    // The handler receives a list of arguments. The logged array is one argument in that list,
    // hence the extra pair of brackets.
    EXPECT_EQ(page[0], Json::array({Json::array({"A.b", 2})}));
    WebDebug::setConfig(0);
    EXPECT_EQ(WebDebug::CFG(), WebDebug::CFG_ON);
    // CFG() returns a reference, so the switch is assigned directly. setConfig(0) above left the
    // console on, and setConfig(1) below turns it on again.
    WebDebug::CFG() = WebDebug::CFG_OFF;
    EXPECT_FALSE(WebDebug::jslog("x"));
    WebDebug::setConfig(1);
    EXPECT_TRUE(WebDebug::jslog("x"));
    // The handler refers to the local page vector, so it is removed before that vector goes out of
    // scope.
    engine::GlobalEngine::externalCallArgsHandler = nullptr;
}

TEST(DevToolsTest, TheTestScreensButtonRunsItsCallbackOnAClick) {
    qrxtest::ProcessReset reset;
    auto stage = std::make_shared<platform::Stage>(200, 200);
    auto main = std::make_shared<qrx::Main>();
    // A mark that the callback overwrites, so a press that never reaches it can be told from one
    // that does.
    std::string appId = "-";
    qrx::Main::socialTest() = [&](const std::string& id) { appId = id; };
    stage->addChild(main);
    EXPECT_EQ(stage->align(), platform::StageAlign::TOP_LEFT);
    EXPECT_EQ(main->button()->labelField()->text(), "MiSocialTest");
    EXPECT_DOUBLE_EQ(main->button()->graphics().bounds(false).width, 50);
    // Down and up at the same point make one click, sent through the stage so that finding the
    // button under the pointer is tested as well.
    stage->injectPointer(platform::Stage::Pointer::Down, 20, 20);
    stage->injectPointer(platform::Stage::Pointer::Up, 20, 20);
    EXPECT_EQ(appId, "");
    int clicks = 0;
    // This button is on no stage and gets its click event directly, so only the link from event to
    // callback is tested.
    auto red = std::make_shared<qrx::TestButton>([&] { ++clicks; }, "go", 0xFF0000, 30);
    platform::MouseEvent click(platform::MouseEvent::CLICK);
    red->dispatchEvent(click);
    EXPECT_EQ(clicks, 1);
}
