// The week calendar shared with the score service, its metric names and
// the check value every submitted score carries.
#include <gtest/gtest.h>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Game/Classes/DAPI.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "config/GameConfig.h"
#include "support/ProcessReset.h"
#include "support/ScoreRoutes.h"

namespace {

using qrx::DAPI;
using qrx::LeaderBoardManager;

// 2027-01-06 is a Wednesday; 07:00 UTC is 284400 s after Sunday 00:00.
constexpr int64_t WED_0700 = 1799218800;

struct CalendarTest : ::testing::Test, qrxtest::ProcessReset {
    CalendarTest() { qrx::GameConfig::LEADERBOARD_RESET_TIME = 284400; }
    void deviceAt(int64_t seconds, int64_t ms = 0) {
        clock->set(seconds * 1000 + ms - clock->epochMs() + clock->nowMs());
    }
};

TEST_F(CalendarTest, ResetInstantOnBothClocks) {
    struct Case {
        int64_t at;
        int64_t reset;
    } cases[] = {
        {WED_0700 - 1, WED_0700},
        {WED_0700, WED_0700},  // the reset second itself
        {WED_0700 + 1, WED_0700 + DAPI::LEADERBOARD_RESET_PERIOD},
        {WED_0700 - 3 * 86400 - 7 * 3600, WED_0700},  // Sunday 00:00
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        deviceAt(c.at, 999);  // milliseconds are dropped
        EXPECT_EQ(LeaderBoardManager::getLeaderboardResetTime(), static_cast<double>(c.reset));
        // Two days ahead on the device, the synchronised clock still decides DAPI's week.
        deviceAt(c.at + 2 * 86400);
        engine::GlobalEngine::updateTimers();
        engine::GlobalEngine::setInternalServerTime(static_cast<double>(c.at));
        EXPECT_EQ(DAPI::getLeaderboardResetTime(), static_cast<double>(c.reset));
        EXPECT_EQ(DAPI::getLeaderboardScoreMetric(), "score_" + std::to_string(c.reset));
        EXPECT_EQ(DAPI::getLeaderboardScoreMetricOfLastWeek(),
                  "score_" + std::to_string(c.reset - DAPI::LEADERBOARD_RESET_PERIOD));
        platform::ProcessState::resetAll();
        clock = platform::Scheduler::installVirtual();
        qrx::GameConfig::LEADERBOARD_RESET_TIME = 284400;
    }
    // Before the configuration is read, weeks end on Sunday 00:00 UTC.
    qrx::GameConfig::LEADERBOARD_RESET_TIME = 0;
    deviceAt(WED_0700);
    EXPECT_EQ(LeaderBoardManager::getLeaderboardResetTime(), static_cast<double>(WED_0700 + 4 * 86400 - 7 * 3600));
}

TEST_F(CalendarTest, ScoreCheckValueFollowsTheSharedMask) {
    struct Case {
        double value;
        int32_t mask;
        const char* check;
    } cases[] = {
        {0, 0x7FFFFFFF, "00"},           {120, 0x7FFFFFFF, "1203"},
        {9999, 0x7FFFFFFF, "99996"},     {255, 0x0F, "156"},  // only the mask's bits count
        {-1, 0x7FFFFFFF, "21474836476"}, {-5, -1, "-55"},     // a minus sign adds nothing to the digit sum
        {12.9, 0x7FFFFFFF, "123"},                            // the fraction is cut
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        engine::Config::SCORE_CHECK_MASK = c.mask;
        EXPECT_EQ(DAPI::encryptDataByTS(c.value), c.check);
        // The service computes the same value on its own.
        EXPECT_EQ(qrxtest::ScoreRoutes::checkValue(static_cast<int64_t>(c.value), c.mask), c.check);
    }
}

}  // namespace
