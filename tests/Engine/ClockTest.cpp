#include <gtest/gtest.h>

#include "Engine/GlobalEngine.h"
#include "support/ProcessReset.h"

using engine::GlobalEngine;

class ClockTest : public ::testing::Test, protected qrxtest::ProcessReset {};

TEST_F(ClockTest, BeforeSyncServerTimeIsLocalTime) {
    advance(1234);
    GlobalEngine::updateTimers();
    EXPECT_FALSE(GlobalEngine::isServerTimeValid());
    EXPECT_EQ(GlobalEngine::currentTime(), 1234);
    EXPECT_EQ(GlobalEngine::serverTime(), 1234);
}

TEST_F(ClockTest, ServerTimeEstimateFollowsLocalClock) {
    struct Case {
        const char* name;
        double first;      // first offer, epoch seconds
        int64_t gap;       // local ms before the second offer
        double second;     // second offer (ignored when not later)
        int64_t after;     // local ms after the second offer
        double expectMs;   // serverTime after one more updateTimers
        bool shownAtOnce;  // second offer visible before the next updateTimers
    };
    const Case cases[] = {
        {"later offer moves the sync point", 1000, 500, 2000, 2500, 2000 * 1000.0 + 2500, false},
        {"equal offer changes nothing", 1000, 500, 1000, 2000, 1000 * 1000.0 + 2500, false},
        {"earlier offer changes nothing", 1000, 500, 999, 2000, 1000 * 1000.0 + 2500, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ProcessState::resetAll();
        clock = platform::Scheduler::installVirtual();
        GlobalEngine::updateTimers();
        GlobalEngine::setInternalServerTime(c.first);
        // The first server time shows at once.
        EXPECT_EQ(GlobalEngine::serverTime(), c.first * 1000.0);
        advance(c.gap);
        GlobalEngine::updateTimers();
        const double before = GlobalEngine::serverTime();
        GlobalEngine::setInternalServerTime(c.second);
        EXPECT_EQ(GlobalEngine::serverTime(), before);  // later syncs show from the next frame
        advance(c.after);
        GlobalEngine::updateTimers();
        EXPECT_DOUBLE_EQ(GlobalEngine::serverTime(), c.expectMs);
    }
}

TEST_F(ClockTest, SecondsAndZeroOfferAndTimezone) {
    GlobalEngine::updateTimers();
    GlobalEngine::setInternalServerTime(0);  // takes nothing, still refreshes
    EXPECT_FALSE(GlobalEngine::isServerTimeValid());
    const double S = 1700000000;
    GlobalEngine::setInternalServerTime(S);
    advance(2500);
    GlobalEngine::updateTimers();
    EXPECT_EQ(GlobalEngine::serverTime(), S * 1000 + 2500);
    EXPECT_EQ(GlobalEngine::getTimerInSeconds(), static_cast<int64_t>(S) + 2);
    advance(100);  // getTimer computes now; serverTime waits for the frame
    GlobalEngine::setInitCurrentTime();
    EXPECT_EQ(GlobalEngine::getTimer(), S * 1000 + 2600);
    EXPECT_EQ(GlobalEngine::serverTime(), S * 1000 + 2500);
    GlobalEngine::setInternalTimezoneOffset(3600.7);
    EXPECT_EQ(GlobalEngine::getTimezoneOffsetInSeconds(), 3600);
}

TEST_F(ClockTest, CustomDeltaAdvancesByFixedStep) {
    GlobalEngine::setUseCustomDelta(true);
    GlobalEngine::setDeltaTimeInMilliseconds(20);
    GlobalEngine::updateTimers();
    GlobalEngine::updateTimers();
    EXPECT_EQ(GlobalEngine::currentTime(), 40);
    EXPECT_DOUBLE_EQ(GlobalEngine::deltaTimeInSeconds(), 0.02);
}

TEST_F(ClockTest, FastDeviceClockIsCorrectedByTheServer) {
    using Source = GlobalEngine::ServerTimeSource;
    const double device = 1700000600;  // ten minutes fast
    const double server = 1700000000;
    GlobalEngine::updateTimers();
    GlobalEngine::setInternalServerTime(device, Source::LaunchParameter);
    EXPECT_EQ(GlobalEngine::serverTime(), device * 1000);
    advance(1000);
    GlobalEngine::updateTimers();
    GlobalEngine::setInternalServerTime(server);  // the first reply: earlier, still taken
    advance(500);
    GlobalEngine::updateTimers();
    EXPECT_EQ(GlobalEngine::serverTime(), server * 1000 + 500);
    // From then on a stale reply is ignored as before.
    GlobalEngine::setInternalServerTime(server - 5);
    advance(500);
    GlobalEngine::updateTimers();
    EXPECT_EQ(GlobalEngine::serverTime(), server * 1000 + 1000);
}

TEST_F(ClockTest, LaunchParameterTimeIsTheDevicesAndProvisional) {
    GlobalEngine::updateTimers();
    GlobalEngine::parseFlashVars(nlohmann::ordered_json{{"serverTime", 1700000600}});
    GlobalEngine::updateTimers();
    GlobalEngine::setInternalServerTime(1700000000);
    advance(100);
    GlobalEngine::updateTimers();
    EXPECT_EQ(GlobalEngine::serverTime(), 1700000000.0 * 1000 + 100);
}
