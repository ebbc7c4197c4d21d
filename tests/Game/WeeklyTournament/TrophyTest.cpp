// Trophies against the social service: the replay of every finished week,
// its places, the friends' counts, and the chain's stops and resumes.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

#include "Engine/LocalDB/DbInfoScore.h"
#include "Game/Events/LeaderBoardEvent.h"
#include "Game/Managers/WeeklyTournament/TrophyManager.h"
#include "TournamentFixture.h"

namespace {

using namespace tourneytest;
using qrx::TrophyManager;

struct TrophyTest : TournamentFixture {
    TrophyTest() {
        conn = TrophyManager::getInstance().addEventListener(qrx::LeaderBoardEvent::TROPHY_UPDATED,
                                                             [this](platform::Event&) { ++updated; });
        // Four weeks with the player's row, one without, nothing further back.
        const auto& f = friends;
        for (int back = 1; back <= 8; ++back) setWeek(back, {});
        setWeek(5, {{me, 500}, {f[0], 400}, {f[1], 300}, {f[2], 200}});                  // 4 rows: no trophy
        setWeek(4, {{me, 500}, {f[0], 400}, {f[1], 300}, {f[2], 200}, {f[3], 100}});     // 1st
        setWeek(3, {{me, 500}, {f[0], 500}, {f[1], 300}, {f[2], 200}, {f[3], 100}});     // tied 1st
        setWeek(2, {{f[0], 900}, {f[1], 900}, {me, 500}, {f[2], 200}, {f[3], 100}});     // 3rd after a tie
        setWeek(1, {{f[0], 1}, {f[1], 2}, {f[2], 3}, {f[3], 4}, {f[4], 5}, {f[5], 6}});  // no row of the player
    }
    void friendsIn() {
        FacebookManager::getInstance().dispatchEvent(platform::Event(qrx::FacebookEvent::InAppFriendsDataCompleted));
    }
    static int64_t endMs(const std::string& metric) { return std::stoll(metric.substr(6)) * 1000; }
    Json buffer() { return Json::parse(coreText(TrophyManager::KEY_BUFFERED_WEEKLY_TOURNAMENT_RANK)); }
    std::array<int, 3> mine() {
        return {TrophyManager::getTrophy1stByQid(me), TrophyManager::getTrophy2ndByQid(me),
                TrophyManager::getTrophy3rdByQid(me)};
    }
    /// The replay as far as it goes: until the player's counts are uploaded.
    bool caughtUp(size_t sets) {
        return until([&] { return scoreCalls("set", "trophy_") >= sets; });
    }
    int updated = 0;
    platform::ScopedConnection conn;
};

TEST_F(TrophyTest, ANewPlayersReplayStartsInDecember2012AndKeepsOnlyWeeksWithThePlayersRow) {
    logOn();  // the friend list's arrival runs the check
    ASSERT_TRUE(caughtUp(3));
    // The replay's weeks (the board asks this week's scores besides).
    std::vector<qrxtest::MobileCall> weeks;
    for (const auto& c : scoreCallsOf("getv2", "score_"))
        if (c.field("metric") != week(0)) weeks.push_back(c);
    ASSERT_GT(weeks.size(), 700u);
    // The first week asked ends on Wednesday 19 December 2012 07:00 UTC, of the friends and the player.
    EXPECT_EQ(weeks[0].field("metric"), "score_1355900400");
    const Json ids = Json::parse(weeks[0].field("qids"));
    EXPECT_EQ(ids.size(), friends.size() + 1);
    EXPECT_EQ(ids.back(), me);
    // Weeks without the player's row are not kept: the buffer holds the four with it.
    const Json b = buffer();
    EXPECT_EQ(b.size(), 4u) << b.dump();
    EXPECT_EQ(b[week(5)], (Json{{"score", 500}, {"rank", 1}, {"num", 4}}));
    EXPECT_EQ(b[week(3)]["rank"], 1);
    EXPECT_EQ(b[week(2)]["rank"], 3);
    EXPECT_FALSE(b.contains(week(1)));
    EXPECT_EQ(coreNumber(TrophyManager::KEY_LAST_PROCESSED_TIME_STAMP), endMs(week(1)));
    // 1st twice (one a tie), no 2nd, 3rd once; the four-row week counts nothing.
    EXPECT_EQ(mine(), (std::array<int, 3>{2, 0, 1}));
    EXPECT_EQ(serviceValue(TrophyManager::METRIC_TROPHY_1ST, me), 2);
    EXPECT_EQ(serviceValue(TrophyManager::METRIC_TROPHY_2ND, me), 0);
    EXPECT_EQ(serviceValue(TrophyManager::METRIC_TROPHY_3RD, me), 1);
    EXPECT_GE(updated, 1);

    // Caught up, a check asks no week, uploads the same counts and tells again.
    const int before = updated;
    TrophyManager::CHECK();
    ASSERT_TRUE(caughtUp(6));
    EXPECT_EQ(scoreCallsOf("getv2", "score_").size() - scoreCalls("getv2", week(0)), weeks.size());
    EXPECT_GT(updated, before);
    EXPECT_EQ(serviceValue(TrophyManager::METRIC_TROPHY_1ST, me), 2);
}

TEST_F(TrophyTest, ARowlessReplyStopsTheChainAndTheNextCheckAsksTheSameWeekAgain) {
    logOn(false);
    setCoreNumber(TrophyManager::KEY_LAST_PROCESSED_TIME_STAMP, static_cast<double>(endMs(week(6))));
    setCoreText(TrophyManager::KEY_BUFFERED_WEEKLY_TOURNAMENT_RANK, "{}");
    social.inject("Score.getv2:" + week(3), qrxtest::SocialTestService::Fault::NoLeadboard);
    friendsIn();
    ASSERT_TRUE(until([&] { return scoreCalls("getv2", week(3)) == 1; }));
    until([] { return false; }, 50);
    // Stopped at that week: its predecessor is the stamp, nothing later was asked.
    EXPECT_EQ(coreNumber(TrophyManager::KEY_LAST_PROCESSED_TIME_STAMP), endMs(week(4)));
    EXPECT_EQ(scoreCalls("getv2", week(2)), 0u);
    EXPECT_EQ(scoreCalls("set", "trophy_"), 0u);
    TrophyManager::CHECK();
    ASSERT_TRUE(caughtUp(3));
    EXPECT_EQ(scoreCalls("getv2", week(3)), 2u);
    EXPECT_EQ(mine(), (std::array<int, 3>{2, 0, 1}));
}

TEST_F(TrophyTest, TwoChainsCloseTogetherCountEachWeekOnce) {
    logOn(false);
    setCoreNumber(TrophyManager::KEY_LAST_PROCESSED_TIME_STAMP, static_cast<double>(endMs(week(6))));
    setCoreText(TrophyManager::KEY_BUFFERED_WEEKLY_TOURNAMENT_RANK, "{}");
    friendsIn();             // one chain
    TrophyManager::CHECK();  // and another
    ASSERT_TRUE(caughtUp(3));
    until([] { return false; }, 50);
    EXPECT_EQ(scoreCalls("getv2", week(5)), 2u);  // both chains asked the first week
    EXPECT_EQ(buffer().size(), 4u);
    EXPECT_EQ(mine(), (std::array<int, 3>{2, 0, 1}));
    EXPECT_EQ(coreNumber(TrophyManager::KEY_LAST_PROCESSED_TIME_STAMP), endMs(week(1)));
}

TEST_F(TrophyTest, FriendsCountsLandInTheirRowsAndAMissingCountKeepsTheOldOne) {
    logOn(false);
    const auto& f = friends;
    for (int i = 0; i < 6; ++i) local().saveScoreByQid(100, f[static_cast<size_t>(i)]);
    local().getScore(f[1])->trophy_1st = 7;
    setCoreNumber(TrophyManager::KEY_LAST_PROCESSED_TIME_STAMP, static_cast<double>(endMs(week(1))));
    setCoreText(TrophyManager::KEY_BUFFERED_WEEKLY_TOURNAMENT_RANK, "{}");
    friendsIn();
    ASSERT_TRUE(until([&] { return scoreCalls("getv2", "trophy_") == 3 && updated >= 2; }))
        << scoreCalls("getv2", "trophy_") << " " << updated;
    // The seed: gold for friends 0 (1) and 4 (2), silver for 1 (2), bronze for 2 (1).
    EXPECT_EQ(TrophyManager::getTrophy1stByQid(f[0]), 1);
    EXPECT_EQ(TrophyManager::getTrophy1stByQid(f[4]), 2);
    EXPECT_EQ(TrophyManager::getTrophy1stByQid(f[1]), 7);  // no gold row: kept
    EXPECT_EQ(TrophyManager::getTrophy2ndByQid(f[1]), 2);
    EXPECT_EQ(TrophyManager::getTrophy3rdByQid(f[2]), 1);
    EXPECT_EQ(TrophyManager::getTrophy3rdByQid(f[3]), -1);  // a row, never a count
    EXPECT_EQ(TrophyManager::getTrophy1stByQid("no-such-friend"), 0);
    // The friends' queries leave the player out.
    for (const auto& c : scoreCallsOf("getv2", "trophy_")) EXPECT_EQ(c.field("qids").find(me), std::string::npos);
}

TEST_F(TrophyTest, TheDevicesOwnUserAsksAndUploadsNothing) {
    logOn(false);
    local().switchUser(engine::LocalDataManager::LOCAL_DEVICE);
    friendsIn();
    TrophyManager::CHECK();
    until([] { return false; }, 50);
    EXPECT_EQ(scoreCalls("getv2", "score_1355900400") + scoreCalls("getv2", "trophy_"), 0u);
    EXPECT_EQ(scoreCalls("set", "trophy_"), 0u);
}

}  // namespace

namespace {

// A replay killed (SIGKILL, in a forked child) just after a kept week: the
// next run resumes from the stamp on disk, asks from the week after it, and
// ends with the same counts as an unbroken replay.
TEST_F(TrophyTest, AReplayKilledMidwayResumesFromItsStampWithTheSameCounts) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        logOn();
        qrxtest::pumpNetworkUntil(
            [&] { return coreNumber(TrophyManager::KEY_LAST_PROCESSED_TIME_STAMP) >= endMs(week(4)); }, 100000);
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // This run reads the rows the killed one left on disk.
    engine::LocalDataManager::resetInstance();
    const size_t asked = scoreCallsOf("getv2", "score_").size();
    logOn();
    ASSERT_TRUE(caughtUp(3));
    std::vector<std::string> resumed;
    const auto calls = scoreCallsOf("getv2", "score_");
    for (size_t i = asked; i < calls.size(); ++i)
        if (calls[i].field("metric") != week(0)) resumed.push_back(calls[i].field("metric"));
    ASSERT_FALSE(resumed.empty());
    EXPECT_EQ(resumed.front(), week(3));
    EXPECT_EQ(resumed.size(), 3u);
    EXPECT_EQ(mine(), (std::array<int, 3>{2, 0, 1}));
    EXPECT_EQ(buffer().size(), 4u);
}

}  // namespace
