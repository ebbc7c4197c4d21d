// The weekly board's model and its synchronisation with the score service.
#include <sqlite3.h>

#include "BoardFixture.h"
#include "Engine/LocalDB/DbInfoCore.h"
#include "Engine/LocalDB/DbInfoScore.h"
#include "Engine/LocalDB/LocalDB.h"

namespace {

using namespace weeklytest;

struct BoardTest : BoardFixture {
    double marker() { return local().getCoreDataCurUser(LeaderBoardManager::SAVED_LEADERBOARD_RESET_TIME)->num_val(); }
    void setMarker(double v) {
        auto row = local().getCoreDataCurUser(LeaderBoardManager::SAVED_LEADERBOARD_RESET_TIME);
        row->updateNumValue(v);
        row->saveToDB();
    }
    void storeMine(int v) {
        if (!local().getScore(local().curUserQid())) local().initMyScore();
        auto row = local().getScore(local().curUserQid());
        row->weekly_high_score = v;
        row->saveToDB();
    }
};

TEST_F(BoardTest, WeeklyScoreSetterKeepsTheWeeksBest) {
    const double now = WED_0700, last = WED_0700 - WEEK;
    struct Case {
        const char* name;
        int stored;     // -2: no row
        double marker;  // 0: none
        std::vector<int> scores;
        int kept;
    } cases[] = {
        {"no row: the first score counts", -2, 0, {0}, 0},
        {"same week: only higher", 500, now, {400, 700, 600}, 700},
        {"marker behind: a lower score replaces last week's", 900, last, {300}, 300},
        // A higher score first must move the marker too, or the lower one after it replaces it.
        {"marker behind: higher, then lower in the same week", 100, last, {800, 200}, 800},
        {"no marker yet: it is this week's", 500, 0, {400}, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        local().switchUser(std::string("u-") + c.name);
        if (c.stored != -2) storeMine(c.stored);
        if (c.marker > 0) setMarker(c.marker);
        for (int s : c.scores) board().setMyScore(s);
        EXPECT_EQ(board().myScore(), c.kept);
        EXPECT_EQ(marker(), now);
    }
}

TEST_F(BoardTest, TiesListThePlayerFirstAndNamesByCharacterCode) {
    logOn("me", {"f1", "f2", "f3", "f4"}, false);
    local().receiveFacebookUserInfo("f1", "u1", "bob");
    local().receiveFacebookUserInfo("f2", "u2", "Zed");
    local().receiveFacebookUserInfo("f3", "u3", "Amy");
    for (const char* f : {"f1", "f2", "f3"}) local().saveScoreByQid(500, f);
    local().saveScoreByQid(900, "f4");
    board().setMyScore(500);
    board().refreshScore();
    EXPECT_EQ(board().getFriendQidsOrderByScore(), (std::vector<std::string>{"f4", "me", "f3", "f2", "f1"}));
    EXPECT_EQ(board().getMyRankByScore(), 2);
}

TEST_F(BoardTest, PointsPagesAndPointsNeverGoDown) {
    // 20 entries do not page; 21 page down to a full last page.
    for (int n : {20, 21}) {
        std::vector<std::string> ids;
        for (int i = 1; i < n; ++i) ids.push_back("p" + std::to_string(i));
        logOn("me" + std::to_string(n), ids, false);
        EXPECT_EQ(board().pageDownAchievementPoint(), n > 20) << n;
        EXPECT_EQ(board().achievementPointPageStartPos(), n > 20 ? 1 : 0) << n;
        EXPECT_FALSE(board().pageDownAchievementPoint());
    }
    logOn("me", {"f1", "f2"});
    local().saveAchievementPointByQid(50, "f1");
    local().saveAchievementPointByQid(10, "f2");
    board().setMyAchievementPoint(40);
    ASSERT_TRUE(served("set", 1));
    board().setMyAchievementPoint(30);  // refused: nothing stored, nothing sent
    // The same total (each launch sets it) is sent again, but not written:
    // another connection sees the file unchanged.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(engine::LocalDB::dbPath().string().c_str(), &other), SQLITE_OK);
    auto version = [&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(other, "PRAGMA data_version", -1, &st, nullptr);
        const int64_t v = st && sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        return v;
    };
    const int64_t before = version();
    board().setMyAchievementPoint(40);
    EXPECT_EQ(version(), before);
    sqlite3_close(other);
    ASSERT_TRUE(served("set", 2));
    EXPECT_EQ(board().myAchievementPoint(), 40);
    EXPECT_EQ(service.score.count("set"), 2);
    EXPECT_EQ(service.score.value(DAPIManagerMobile::ACHIEVEMENT_POINT_KEY, "me"), Json(40));
    EXPECT_EQ(board().getFriendQidsOrderByAchievementPoint(), (std::vector<std::string>{"f1", "me", "f2"}));
}

TEST_F(BoardTest, FriendListBringsTheWeeksValuesFromTheService) {
    service.score.setValue(week(), "f1", 700);
    service.score.setValue(week(), "f2", "300");
    service.score.setValue(week(), "stranger", 5000);
    service.score.setValue(DAPIManagerMobile::ACHIEVEMENT_POINT_KEY, "f1", 12);
    service.score.setValue(week(), "me", 400);
    local().saveScoreByQid(999, "f2");  // last week's, cleared by the first result of this week
    logOn("me", {"f1", "f2"});
    ASSERT_TRUE(served("getv2", 3));  // the friends twice, the player once
    ASSERT_TRUE(served("get", 2));
    EXPECT_TRUE(board().friendListReady());
    EXPECT_EQ(board().getFriendQidsOrderByScore(), (std::vector<std::string>{"f1", "me", "f2"}));
    EXPECT_EQ(board().getScoreByQid("f2"), 300);
    EXPECT_EQ(board().getAchievementPointByQid("f1"), 12);
    EXPECT_EQ(local().getScore("stranger"), nullptr) << "only the ids asked are answered";
    EXPECT_EQ(marker(), static_cast<double>(WED_0700));
}

TEST_F(BoardTest, ClockSetBackIsNoWeekChange) {
    logOn("me", {"f1"}, false);
    board().setMyScore(800);
    local().saveScoreByQid(600, "f1");
    board().refreshScore();
    board().onScheduledWeeklyTournamentRefresh();  // the first tick learns the week
    deviceAt(WED_0700 - 8 * 86400);                // set back into the week before
    board().onScheduledWeeklyTournamentRefresh();
    EXPECT_EQ(board().getScoreByQid("f1"), 600);
    EXPECT_EQ(board().myScore(), 800);
    deviceAt(WED_0700 + 60);  // the real reset passes
    board().onScheduledWeeklyTournamentRefresh();
    EXPECT_EQ(board().getScoreByQid("f1"), 0);
    EXPECT_EQ(board().myScore(), 0);
}

TEST_F(BoardTest, AFailedSetIsSentAgainAtTheNextSync) {
    logOn("me", {"f1"});
    ASSERT_TRUE(served("get", 2));
    service.score.setFault("set", qrxtest::ScoreRoutes::Fault::Status500);
    board().setMyScore(1200);
    board().saveMyScoreToDAPI();
    ASSERT_TRUE(served("set", 1));
    EXPECT_TRUE(board().scoreUnsent());
    service.score.setFault("set", qrxtest::ScoreRoutes::Fault::None);
    board().sync();
    ASSERT_TRUE(served("set", 2));
    EXPECT_FALSE(board().scoreUnsent());
    EXPECT_EQ(service.score.value(week(), "me"), Json(1200));
    board().sync();
    ASSERT_TRUE(served("get", 4));
    EXPECT_EQ(service.score.count("set"), 2) << "a taken score is not sent again";
}

TEST_F(BoardTest, ARefusedBestIsSentAgainAfterARestart) {
    logOn("me", {"f1"});
    ASSERT_TRUE(served("get", 2));
    service.score.setFault("set", qrxtest::ScoreRoutes::Fault::Status500);
    board().setMyScore(1500);
    board().saveMyScoreToDAPI();
    ASSERT_TRUE(served("set", 1));
    ASSERT_TRUE(board().scoreUnsent());
    // A new process on the same database: the start-up sync sends the stored best.
    service.score.setFault("set", qrxtest::ScoreRoutes::Fault::None);
    LeaderBoardManager::resetInstance();
    engine::LocalDataManager::resetInstance();
    local().switchUser("me");
    EXPECT_FALSE(board().scoreUnsent());
    board().sync();
    ASSERT_TRUE(served("set", 2));
    EXPECT_EQ(service.score.value(week(), "me"), Json(1500));
    EXPECT_FALSE(board().scoreUnsent());
    // Taken: the next start sends nothing more.
    LeaderBoardManager::resetInstance();
    engine::LocalDataManager::resetInstance();
    local().switchUser("me");
    board().sync();
    settle();
    EXPECT_EQ(service.score.count("set"), 2);
    EXPECT_FALSE(board().scoreUnsent());
}

TEST_F(BoardTest, OwnResultForAnotherUserIsDropped) {
    service.score.setValue(week(), "alice", 4000);
    logOn("alice", {}, false);
    DAPIManagerMobile::getInstance().queryMyScoreFromDAPI();
    local().switchUser("bob");  // before the answer arrives
    ASSERT_TRUE(served("getv2", 1));
    EXPECT_EQ(board().myScore(), -1);
    local().switchUser("alice");
    EXPECT_EQ(board().myScore(), -1);
}

TEST_F(BoardTest, TheDeviceUserNeverReachesTheService) {
    ASSERT_EQ(local().curUserQid(), engine::LocalDataManager::LOCAL_DEVICE);
    board().setMyScore(300);
    board().saveMyScoreToDAPI();
    DAPIManagerMobile::getInstance().updateMyDAPIKalith(5);
    LeaderBoardManager::SYNC_ON_APP_ACTIVE();
    settle();
    EXPECT_EQ(service.server.requestCount(), 0u);
    // A forged "set" for the device user, one under another user's key, and
    // one with a check value of our own making are all refused.
    auto send = [](const std::string& key, const std::string& qid, const std::string& check) {
        auto r = qrx::BaseMobileRequest::create([](const Json&) {});
        r->StartRequest(key, "Score", "Default",
                        {{"type", "set"}, {"qid", qid}, {"metric", week()}, {"value", "100"}, {"key", check}});
    };
    const char* forms[][3] = {
        {"key-a", "LOCAL_DEVICE", "1001"}, {"key-a", "a", "1001"}, {"key-a", "b", "1001"}, {"key-b", "b", "1000"}};
    int n = 0;
    for (const auto& f : forms) {
        send(f[0], f[1], f[2]);
        ASSERT_TRUE(served("set", ++n));
    }
    std::vector<bool> ok;
    for (const auto& s : service.score.sets()) ok.push_back(s["ok"].get<bool>());
    EXPECT_EQ(ok, (std::vector<bool>{false, true, false, false}));
    // Logging out zeroes the device user's values.
    FacebookManager::getInstance().dispatchEvent(platform::Event(qrx::FacebookEvent::Logout));
    EXPECT_EQ(board().myScore(), 0);
    EXPECT_EQ(board().myAchievementPoint(), 0);
}

}  // namespace
