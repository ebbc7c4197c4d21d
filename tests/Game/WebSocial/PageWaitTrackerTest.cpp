// The performance tracker's page part: the waits and workflows the hosting
// page reports through its two functions, the session's waiting time and
// play bands, and the "GPI" report they make, on a clock the test sets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game/Managers/SimulatedHostPage.h"
#include "platform/codec/Md5.h"
#include "platform/display/Stage.h"
#include "platform/runtime/PageBridge.h"
#include "support/ProcessReset.h"
#include "support/TestWiring.h"
#include "telvik/TelvikTrackers.h"

namespace {

using Json = nlohmann::ordered_json;
using telvik::TelvikTrackerGPI;

class PageWaitTracker : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    PageWaitTracker() {
        telvik::TelvikTrackerBase::clock().install(qrxtest::wiringKey(), [this] { return static_cast<double>(now); });
    }
    void installPage() {
        page = std::make_shared<qrx::SimulatedHostPage>(qrx::SimulatedHostPage::defaultSettings(), &stage);
        platform::PageBridge::install(page);
    }
    /// A developer key of the page at `at` ms, delivered as the frame loop does.
    void key(const std::string& name, int64_t at) {
        now = at;
        page->pressDeveloperKey(name);
        platform::PageBridge::deliverPending();
    }
    static Json messagesOf(const Json& report, const std::string& type) {
        Json out = Json::array();
        if (report.is_object())
            for (const auto& m : report["data"])
                if (m["type"] == type) out.push_back(m);
        return out;
    }
    int64_t now = 0;
    std::shared_ptr<platform::Stage> stagePtr = std::make_shared<platform::Stage>(760, 600);
    platform::Stage& stage = *stagePtr;
    std::shared_ptr<qrx::SimulatedHostPage> page;
};

}  // namespace

TEST_F(PageWaitTracker, WithoutAPageItStaysInert) {
    TelvikTrackerGPI gpi("s1");
    gpi.activate(true, true, true);
    EXPECT_TRUE(gpi.failed());
    EXPECT_FALSE(gpi.active());
    EXPECT_EQ(gpi.waitStart("DIALOG", "x"), 0);
    gpi.interactive();
    gpi.sample();
    EXPECT_TRUE(gpi.report().is_null());
}

// A workflow begun at 1000 ms while the page waits (500 to 1500 ms) and ended
// at 3000 ms: the wait names the workflow, the workflow holds the wait's half
// second and its filter; the report empties the queue.
TEST_F(PageWaitTracker, ThePagesWaitAndWorkflowReachTheReport) {
    installPage();
    TelvikTrackerGPI gpi("s1");
    gpi.activate(true, true, true);
    ASSERT_FALSE(gpi.failed());
    key("waitStateChange", 500);
    key("gameStateChange", 1000);
    key("waitStateChange", 1500);
    key("gameStateChange", 3000);
    const Json r = gpi.report();
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["type"], "GPI");
    const auto waits = messagesOf(r, "gsWait");
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0]["waitType"], "JS");
    EXPECT_EQ(waits[0]["detail"], "developer-key") << "the detail's last segment";
    EXPECT_EQ(waits[0]["MD5"], platform::Md5::hex("page/developer-key"));
    EXPECT_EQ(waits[0]["waitTime"], 1000);
    EXPECT_EQ(waits[0]["wfs"], "developer");
    const auto flows = messagesOf(r, "gs");
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_EQ(flows[0]["workFlow"], "developer");
    EXPECT_EQ(flows[0]["wfLength"], 2000);
    EXPECT_EQ(flows[0]["waitTime"], 500);
    EXPECT_NE(flows[0]["waits"], "");
    EXPECT_TRUE(gpi.report().is_null()) << "the report hands the queue over";
    // A workflow that saw no wait has an empty filter.
    key("gameStateChange", 4000);
    key("gameStateChange", 4500);
    EXPECT_EQ(messagesOf(gpi.report(), "gs")[0]["waits"], "");
}

// After the load: an "AMF" wait (0 to 300 ms) and a "DIALOG" one inside it
// (100 to 200 ms) add 100 ms of waiting and 300 ms of server-call waiting; a
// play interval of 5020 ms at 14 frames a second fills the bands below 21, 18
// and 15; the load timings go out once.
TEST_F(PageWaitTracker, TheSessionCountsWaitsPlayBandsAndLoadTimings) {
    installPage();
    TelvikTrackerGPI gpi("s1");
    gpi.activate(true, true, true);
    now = 10;
    gpi.trackTimingStart("SN_INIT");
    now = 20;
    gpi.trackTimingStart("TINIT_USER");
    now = 50;
    gpi.trackTimingStop("SN_INIT");
    now = 1000;
    gpi.interactive();
    const int amf = gpi.waitStart("AMF", "call");
    EXPECT_GE(amf, 2) << "handles start at 2";
    now = 1100;
    const int dialog = gpi.waitStart("DIALOG", "a\\b\\c.png");
    EXPECT_EQ(gpi.waitStart("ASSET", "img"), 0) << "plain asset waits need the user's wait";
    now = 1200;
    gpi.waitEnd(dialog);
    now = 1300;
    gpi.waitEnd(amf);
    gpi.setFPSData(71, 10, 1000, 1000.0 / 14, 10, 1250, -1);
    gpi.sample();  // starts the interval clock
    now = 1300 + 5000;
    gpi.sample();  // not strictly past the interval
    now = 1300 + 5020;
    gpi.sample();
    now = 1300 + 10100;
    gpi.setFPSData(71, 10, 1000, 1000.0 / 14, 10, 0, -1);  // no activity: not play
    gpi.sample();
    const Json r = gpi.report();
    const auto sessions = messagesOf(r, "gsSession");
    ASSERT_EQ(sessions.size(), 3u);
    EXPECT_EQ(sessions[0]["waitTime"], 100);
    EXPECT_EQ(sessions[0]["STPWaitTime"], 300);
    EXPECT_EQ(sessions[0]["numSTPs"], 1);
    EXPECT_EQ(sessions[0]["numUnknownWaits"], 0);
    EXPECT_FALSE(sessions[0].contains("play_msec_bands"));
    EXPECT_EQ(sessions[1]["play_msecs"], 5020);
    EXPECT_EQ(sessions[1]["play_msec_bands"], "21-5020-18-5020-15-5020-12-0-");
    EXPECT_EQ(sessions[1]["play_msec_bands_b"], "9-0-6-0-3-0-2-0-");
    EXPECT_EQ(sessions[1]["play_defcon_msecs"], "");
    EXPECT_EQ(sessions[2]["play_msecs"], 5020) << "an idle interval adds no play";
    EXPECT_EQ(messagesOf(r, "gsWait")[0]["detail"], "c.png");
    const auto loads = messagesOf(r, "loadstats");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["SN_INIT"], 40);
    EXPECT_EQ(loads[0]["TINIT_USER"], 20) << "never stopped: its start";
}
