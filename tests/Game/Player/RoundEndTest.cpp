// The HUD controller's round end against the real player record: rewards are
// granted by the controller (no score dialog needed), a finished round is
// booked at its stop, a round left from the pause panel is not.
#include <sqlite3.h>

#include "Engine/LocalDB/LocalDB.h"
#include "Engine/Managers/ErrorManager.h"
#include "Game/Classes/SceneClasses.h"
#include "Game/Display/ui/HudBars.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "PlayerFixture.h"
#include "config/ClassRegistry.h"
#include "config/GameClassFactory.h"
#include "shell/GameClassFactory_Android.h"

namespace {

using qrx::GemBoxModel;
using qrx::Global;

struct RoundEndTest : playertest::PlayerFixture {
    RoundEndTest() {
        startUp();
        qrx::Player::blob()->setIsNew(false);
        qrx::GameClassFactory::setInstance<qrx::GameClassFactory_Android>();
        qrx::registerSceneClasses(qrx::ClassRegistry::instance());
        hud = qrx::GameClassFactory::getInstance().createInstanceByName<qrx::UI>("UI");
    }
    qrx::UI_iOS_iPhone& phone() { return dynamic_cast<qrx::UI_iOS_iPhone&>(*hud); }
    void roundOf(int score, int gold, int gems, int depth) {
        GemBoxModel::setScore(score);
        GemBoxModel::setGoldDelta(gold);
        GemBoxModel::kalithGemNumber = gems;
        GemBoxModel::drillDepth = depth;
    }
    std::shared_ptr<qrx::UI> hud;
};

TEST_F(RoundEndTest, FinishedRoundGrantsRewardsThenBooksItsStop) {
    const double gold0 = player().gold(), xp0 = player().xp();
    const int rounds0 = player().roundPlayed(), session0 = Global::sessionRound;
    hud->onGameStateChange("started");
    roundOf(1234, 35, 7, qrx::GameConfig::DirtRowsCount + 9);
    GemBoxModel::drillDownBonus = 100;
    hud->onGameStateChange("over");
    // The board's disposal clears the model before the stop comes.
    roundOf(0, 0, 0, 0);
    GemBoxModel::drillDownBonus = 0;
    frame(900);
    EXPECT_DOUBLE_EQ(player().gold(), gold0) << "granted before the HUD left";
    frame(200);
    EXPECT_DOUBLE_EQ(player().gold(), gold0 + qrx::GameConfig::BASE_GOLD_FOR_EACH_ROUND + 35);
    EXPECT_DOUBLE_EQ(player().xp(), xp0 + 7);
    EXPECT_FALSE(phone().getScoreBar()->visible());
    EXPECT_DOUBLE_EQ(player().lastDepth(), qrx::GameConfig::DirtRowsCount + 9);
    EXPECT_EQ(player().roundPlayed(), rounds0 + 1);

    hud->onGameStateChange("stop");
    EXPECT_EQ(phone().roundsBooked(), 1);
    EXPECT_EQ(phone().lastResult().total(), 1234 + 100);
    EXPECT_EQ(player().roundPlayed(), rounds0 + 1) << "the round counted twice";
    EXPECT_EQ(Global::sessionRound, session0 + 1);
    // The booked total is the week's best, on the board and in the record with its check text.
    EXPECT_EQ(player().maxScore(), 1334);
    EXPECT_EQ(qrx::LeaderBoardManager::getInstance().myScore(), 1334);
    EXPECT_EQ(record().maxScore(), 1334);
    EXPECT_TRUE(player().maxScoreCheckHolds());
}

TEST_F(RoundEndTest, QuitRoundIsNeitherRewardedNorBooked) {
    player().setLastDepth(12);
    const double gold0 = player().gold();
    const int rounds0 = player().roundPlayed(), session0 = Global::sessionRound;
    hud->onGameStateChange("started");
    // The pause panel zeroes the round, then the HUD goes back.
    roundOf(0, 0, 0, 0);
    GemBoxModel::quitGameManual = true;
    phone().goBack();
    frame(3000);
    hud->onGameStateChange("stop");
    GemBoxModel::quitGameManual = false;
    EXPECT_TRUE(phone().lastStopWasQuit());
    EXPECT_EQ(phone().roundsBooked(), 0);
    EXPECT_DOUBLE_EQ(player().gold(), gold0);
    EXPECT_DOUBLE_EQ(player().lastDepth(), 12) << "a quit round's depth 0 was stored";
    EXPECT_EQ(player().roundPlayed(), rounds0);
    EXPECT_EQ(Global::sessionRound, session0);
    EXPECT_EQ(player().maxScore(), 0) << "a quit round set a best score";

    // The next round that runs to its end is booked again.
    hud->onGameStateChange("started");
    roundOf(10, 0, 0, qrx::GameConfig::DirtRowsCount);
    hud->onGameStateChange("over");
    frame(2100);
    hud->onGameStateChange("stop");
    EXPECT_FALSE(phone().lastStopWasQuit());
    EXPECT_EQ(phone().roundsBooked(), 1);
    EXPECT_EQ(player().maxScore(), 10);
}

// Another process holds the database's write lock past the wait at the
// round's stop: the score rows are refused, the round still ends and counts.
TEST_F(RoundEndTest, ARoundTheDatabaseRefusesToBookStillEnds) {
    const int session0 = Global::sessionRound;
    hud->onGameStateChange("started");
    roundOf(500, 0, 0, qrx::GameConfig::DirtRowsCount);
    hud->onGameStateChange("over");
    frame(2100);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(engine::LocalDB::dbPath().string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const size_t errors0 = engine::ErrorManager::getInstance().errors().size();
    EXPECT_NO_THROW(hud->onGameStateChange("stop"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(phone().lastStopWasQuit());
    EXPECT_EQ(phone().roundsBooked(), 1);
    EXPECT_EQ(Global::sessionRound, session0 + 1);
    const auto& errors = engine::ErrorManager::getInstance().errors();
    ASSERT_GT(errors.size(), errors0);
    EXPECT_NE(errors.back().message.find("booking the round failed"), std::string::npos) << errors.back().message;
}

// Built once per process: a second init keeps the same widgets.
TEST_F(RoundEndTest, WidgetsAreBuiltOnce) {
    auto bar = phone().getScoreBar();
    auto time = phone().timeBar();
    phone().init();
    EXPECT_EQ(phone().getScoreBar(), bar);
    EXPECT_EQ(phone().timeBar(), time);
    EXPECT_EQ(time->text(), qrx::UI_iOS_iPhone::formatTimeLeft(static_cast<int>(qrx::GameConfig::TIME_START_LENGTH)));
}

}  // namespace
