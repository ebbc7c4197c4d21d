#include "Game/GemBox/component/Schedule.h"
#include "RoundFixture.h"
#include "support/SignalRecorder.h"

namespace qrxtest {
namespace {

using namespace qrx;

class ClockTest : public RoundTest {
protected:
    void SetUp() override { makeBoard(); }
    /// Runs the clock forward `ms` in frames of 100 ms.
    void run(int ms) {
        for (int t = 0; t < ms; t += 100) frame(100);
    }
};

TEST_F(ClockTest, StartDelayThenOneStepASecondDownToTimeUp) {
    SignalRecorder<int> updates(box->onTimeUpdate);
    SignalRecorder<> timeUp(box->onTimeUp);
    EXPECT_EQ(clock().timeLeft(), 60);
    EXPECT_EQ(GemBoxModel::timeTotal, 60);  // the phone keeps the total
    run(1800);                              // 800 ms delay (the excess is dropped), then 900 ms
    EXPECT_EQ(updates.count(), 0u);
    run(100);
    ASSERT_EQ(updates.count(), 1u);
    EXPECT_EQ(std::get<0>(updates.calls[0]), 59);
    run(49000);
    EXPECT_EQ(clock().timeLeft(), 10);
    EXPECT_TRUE(round->looping("SFX_TIMER"));  // the alert starts at 10
    EXPECT_EQ(timeUp.count(), 0u);
    run(10000);
    EXPECT_EQ(clock().timeLeft(), 0);
    EXPECT_EQ(std::get<0>(updates.calls.back()), 0);
    EXPECT_EQ(updates.count(), 60u);
    EXPECT_FALSE(round->looping("SFX_TIMER"));
    EXPECT_TRUE(GemBoxModel::timeLocked());
    EXPECT_FALSE(GemBoxModel::clickable());
    EXPECT_EQ(timeUp.count(), 1u);
    run(2000);  // locked at zero: no more steps or signals
    EXPECT_EQ(timeUp.count(), 1u);
}

TEST_F(ClockTest, FreezesAndLocksKeepThePartialSecond) {
    run(1900);  // 59, and the next second starts
    run(600);
    GemBoxState::inSuperKalithCollectting = true;  // a super-gem cut-scene freezes time
    run(5000);
    GemBoxState::inSuperKalithCollectting = false;
    GemBoxModel::setTimeLocked(true, "FTUE");
    run(5000);
    GemBoxModel::setTimeLocked(false, "FTUE");
    EXPECT_EQ(clock().timeLeft(), 59);
    run(300);
    EXPECT_EQ(clock().timeLeft(), 59);
    run(100);
    EXPECT_EQ(clock().timeLeft(), 58);
}

TEST_F(ClockTest, AwardsAreCappedRestartTheSecondAndDriveTheAlert) {
    struct Case {
        int from;
        int award;
        int shown;
        bool alertBefore;
        bool alertAfter;
    };
    const Case cases[] = {
        {55, 10, 60, false, false},  // the ceiling
        {5, 3, 8, true, true},       // below the alert the loop goes on
        {7, 3, 10, true, true},      // landing on the alert starts it again
        {8, 5, 13, true, false},     // above it stops
        {20, 0, 20, false, false},   // nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + "+" + std::to_string(c.award));
        auto& cd = clock();
        run(1900);
        // Drive the clock to the case's start by awards and plain steps.
        while (cd.timeLeft() > c.from) run(100);
        ASSERT_EQ(cd.timeLeft(), c.from);
        if (c.alertBefore) {
            round->loops = {"SFX_TIMER"};
        } else {
            round->loops.clear();
        }
        const int total = GemBoxModel::timeTotal;
        SignalRecorder<int> updates(box->onTimeUpdate);
        cd.awardTime(c.award, false);
        EXPECT_EQ(cd.timeLeft(), c.shown);
        EXPECT_EQ(GemBoxModel::timeLeft, c.shown);
        EXPECT_EQ(GemBoxModel::timeTotal, total + c.award);  // the total ignores the ceiling
        EXPECT_EQ(round->looping("SFX_TIMER"), c.alertAfter);
        EXPECT_EQ(updates.count(), c.award > 0 ? 1u : 0u);
        box->dispose();
        makeBoard();
    }
}

TEST_F(ClockTest, AnAwardStartsTheCurrentSecondAgain) {
    while (clock().timeLeft() > 20) run(100);
    run(900);
    clock().awardTime(5, false);
    EXPECT_EQ(clock().timeLeft(), 25);
    run(900);
    EXPECT_EQ(clock().timeLeft(), 25);
    run(100);
    EXPECT_EQ(clock().timeLeft(), 24);
}

TEST_F(ClockTest, UnlockedAtZeroItStepsAgainAndRepeatsTimeUp) {
    GameConfig::GAME_OVER_ON_TIME_UP = false;  // nothing but the clock reacts
    while (clock().timeLeft() > 0) run(100);
    SignalRecorder<int> updates(box->onTimeUpdate);
    SignalRecorder<> timeUp(box->onTimeUp);
    GemBoxModel::setTimeLocked(false);
    frame(100);  // the marker still holds the last step: one more step
    EXPECT_EQ(updates.count(), 1u);
    EXPECT_EQ(std::get<0>(updates.calls[0]), 0);
    EXPECT_EQ(timeUp.count(), 1u);
    EXPECT_TRUE(GemBoxModel::timeLocked());
    // Unlocked once more with the marker at 0: time-up on every update until
    // a whole second has gathered.
    GemBoxModel::setTimeLocked(false);
    run(900);
    EXPECT_EQ(timeUp.count(), 10u);
    run(100);
    EXPECT_TRUE(GemBoxModel::timeLocked());
}

// The award effect holds the clock; it lets it go at its end even when no
// time bar is there to fly to, so a drill at zero seconds restarts the round.
TEST_F(ClockTest, TheAwardEffectReleasesTheClockAtItsEndWithoutATimeBar) {
    GameConfig::GAME_OVER_ON_TIME_UP = false;
    while (clock().timeLeft() > 0) run(100);
    ASSERT_TRUE(GemBoxModel::timeLocked());
    clock().awardTime(3);  // as a drill-down awards it
    EXPECT_EQ(round->count("award:3"), 1u);
    EXPECT_TRUE(GemBoxModel::clickable());
    run(1000);
    EXPECT_TRUE(GemBoxModel::timeLocked());
    EXPECT_EQ(clock().timeLeft(), 3);
    run(200);
    EXPECT_FALSE(GemBoxModel::timeLocked());
    SignalRecorder<> timeUp(box->onTimeUp);
    run(3000);
    EXPECT_EQ(clock().timeLeft(), 0);
    EXPECT_EQ(timeUp.count(), 1u);
}

// The board's timer list runs on its own time, which skips a stop: an entry
// added after a stop and a start is due its delay later, not the stopped
// span later.
TEST_F(ClockTest, TheTimerListStampsEntriesWithItsOwnTime) {
    auto& schedule = comp<Schedule>();
    frames(10);
    box->stop();
    advance(5000);
    box->start();
    frames(2);
    const int64_t added = schedule.currentTime();
    int64_t firedAt = -1;
    schedule.add(100, [&] { firedAt = schedule.currentTime(); });
    until([&] { return firedAt >= 0; }, 30);
    EXPECT_GE(firedAt - added, 100);
    EXPECT_LT(firedAt - added, 100 + 17);
}

}  // namespace
}  // namespace qrxtest
