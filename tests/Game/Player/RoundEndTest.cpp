// The HUD controller's round end against the real player record: rewards are
// granted by the controller (no score dialog needed), a finished round is
// booked at its stop, a round left from the pause panel is not.
#include <sqlite3.h>

#include <algorithm>
#include <array>

#include "Engine/LocalDB/LocalDB.h"
#include "Engine/Managers/ErrorManager.h"
#include "Game/Display/ui/HudBars.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Init/SceneClasses.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/NativeServices.h"
#include "Game/Managers/TrackManager.h"
#include "PlayerFixture.h"
#include "config/ClassRegistry.h"
#include "config/Defines.h"
#include "config/GameClassFactory.h"
#include "corvane/client/Storage.h"
#include "platform/native/ExtensionRegistry.h"
#include "shell/GameClassFactory_Android.h"
#include "vek/AirVek.h"
#include "vek/SimulatedDeviceSide.h"

namespace {

using playertest::Json;
using qrx::GemBoxModel;
using qrx::Global;

/// The player test's configuration with two friends-in-dirt characters, one
/// of them without a seen flag.
std::string configWithNpcFriends() {
    std::string c = playertest::CONFIG;
    c.insert(c.rfind("</Config>"), R"(<BasicConfig name="NPC_SOCIAL_FID">
  <Property id="npc_1" name="Dana" icon="images/npc/npc_1.png" gender="female" seenFlag="seen_npc_1"/>
  <Property id="npc_2" name="Rolf" icon="images/npc/npc_2.png" gender="male" seenFlag=""/>
</BasicConfig>
)");
    return c;
}

struct RoundEndTest : playertest::PlayerFixture {
    RoundEndTest() {
        qrx::GameConfig().loadConfigWithText(configWithNpcFriends());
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
    const double gold0 = player().gold(), xp0 = player().xp();
    const int rounds0 = player().roundPlayed(), session0 = Global::sessionRound;
    hud->onGameStateChange("started");
    // The pause panel zeroes the score and depth before the HUD goes back;
    // here the round keeps what it had, so that any of it booked would show.
    roundOf(800, 35, 7, qrx::GameConfig::DirtRowsCount + 9);
    GemBoxModel::quitGameManual = true;
    phone().goBack();
    frame(3000);
    hud->onGameStateChange("stop");
    GemBoxModel::quitGameManual = false;
    EXPECT_TRUE(phone().lastStopWasQuit());
    EXPECT_EQ(phone().roundsBooked(), 0);
    EXPECT_DOUBLE_EQ(player().gold(), gold0);
    EXPECT_DOUBLE_EQ(player().xp(), xp0);
    EXPECT_DOUBLE_EQ(player().lastDepth(), 12) << "a quit round's depth was stored";
    EXPECT_EQ(player().roundPlayed(), rounds0);
    EXPECT_EQ(Global::sessionRound, session0);
    EXPECT_EQ(player().maxScore(), 0) << "a quit round set a best score";
    EXPECT_LT(qrx::LeaderBoardManager::getInstance().myScore(), 800) << "a quit round reached the week's board";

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

// The round's end as the kit's tracking receives it: six row kinds under
// "round_end", in order, with every level and value taken at game over
// (the board's disposal has zeroed the model by the stop). A new player's
// round sends none.
TEST_F(RoundEndTest, RoundEndCountersCarryTheRoundAsItEnded) {
    qrx::Defines::IsRunOnDevice = true;
    auto phoneSide = std::make_shared<vek::SimulatedDeviceSide>();
    platform::ExtensionRegistry::getInstance().install(vek::AirVek::EXTENSION_ID, phoneSide);
    ASSERT_TRUE(qrx::NativeServices::startKit());
    qrx::TrackManager::getInstance().init("24");
    using Row = std::array<std::string, 6>;  // the five levels and the value
    auto roundEndRows = [&] {
        std::vector<Row> rows;
        for (const auto& c : phoneSide->calls()) {
            if (c.function != "track_count" || c.args.at(0) != "round_end") continue;
            const auto a = nlohmann::json::parse(c.args.at(1).get<std::string>());
            rows.push_back({a["key1"], a["key2"], a["key3"], a["key4"], a["key5"], a["value"].dump()});
        }
        return rows;
    };

    hud->onGameStateChange("started");
    roundOf(1234, 35, 7, qrx::GameConfig::DirtRowsCount + 9);
    GemBoxModel::drillDownBonus = 100;
    GemBoxModel::specialGemBonus = 20;
    GemBoxModel::powerUpBonus = 5;
    GemBoxModel::timeTotal = 75;  // 60 and an extra-time award
    GemBoxModel::timeLeft = 3;
    GemBoxModel::rushModeTimesCount = 2;
    GemBoxModel::choicePowerUps =
        std::make_shared<std::vector<std::string>>(std::vector<std::string>{"Super", "FireBall"});
    GemBoxModel::CollectionDelta = {{"treasure1", 3}, {"treasure2", 1}};
    for (const char* used : {"Super", "Super", "FireBall", "Red", "Friend"}) GemBoxModel::addPowerUpUse(used);
    GemBoxModel::friendUidsToThank = {"npc_1", "f1"};
    hud->onGameStateChange("over");
    roundOf(0, 0, 0, 0);
    GemBoxModel::drillDownBonus = GemBoxModel::specialGemBonus = GemBoxModel::powerUpBonus = 0;
    GemBoxModel::timeTotal = GemBoxModel::timeLeft = GemBoxModel::rushModeTimesCount = 0;
    GemBoxModel::CollectionDelta.clear();
    GemBoxModel::friendUidsToThank.clear();
    frame(2100);
    ASSERT_TRUE(roundEndRows().empty()) << "counted before the stop";
    hud->onGameStateChange("stop");

    auto rows = roundEndRows();
    ASSERT_GE(rows.size(), 5u);
    const int coins = qrx::GameConfig::BASE_GOLD_FOR_EACH_ROUND + 35;
    const std::vector<Row> fixed = {
        {"level1", "72", std::to_string(qrx::GameConfig::DirtRowsCount + 9), "2", "2", "1359"},
        {"popups", "", "", "", "", "1"},  // the new weekly best
        {"friend_in_dirt", "", "", "", "", "2"},
        {"impulse_buy", "drill", "", "", "", "0"},
        {"level1", std::to_string(coins), "7", "3", "125", "1359"},
    };
    EXPECT_EQ(std::vector<Row>(rows.begin(), rows.begin() + 5), fixed);
    std::vector<Row> uses(rows.begin() + 5, rows.end());
    std::sort(uses.begin(), uses.end());
    EXPECT_EQ(uses, (std::vector<Row>{{"level1", "power_ups", "click", "FireBall", "", "1"},
                                      {"level1", "power_ups", "click", "Super", "", "2"}}))
        << "the friend gem and the red bomb give no row";

    // A new player's round (the tutorial) is not counted.
    qrx::Player::blob()->setIsNew(true);
    hud->onGameStateChange("started");
    roundOf(50, 0, 0, qrx::GameConfig::DirtRowsCount);
    hud->onGameStateChange("over");
    frame(2100);
    hud->onGameStateChange("stop");
    EXPECT_EQ(phone().roundsBooked(), 2);
    EXPECT_EQ(roundEndRows().size(), rows.size());
    qrx::Defines::IsRunOnDevice = false;
}

// Friends dug up at game over: a configured character is marked as seen
// (when it names a flag), saved to the device, never thanked and never
// taken from the stock; the real friends are thanked and leave the stock.
TEST_F(RoundEndTest, DugUpCharactersAreMarkedSeenAndOnlyRealFriendsLeaveTheStock) {
    player().setUsableGameItems(Json{{"friends_in_dirt", {{"f1", 2}, {"f2", 1}, {"npc_1", 1}}}});
    hud->onGameStateChange("started");
    roundOf(10, 0, 0, qrx::GameConfig::DirtRowsCount);
    GemBoxModel::friendUidsToThank = {"npc_1", "f1", "npc_2", "f2"};
    hud->onGameStateChange("over");
    EXPECT_EQ(phone().thankFriends(), (std::vector<std::string>{"f1", "f2"}));
    EXPECT_TRUE(player().getSeenFlag("seen_npc_1"));
    EXPECT_FALSE(record().seenFlags.contains("")) << "a character without a flag set an empty one";
    EXPECT_EQ(player().friendsInDirt(), (Json{{"f1", 1}, {"npc_1", 1}}));

    frame(0);  // the save
    std::string stored;
    files().getLocalBlobs({"user"}, [&](const corvane::Status&, const corvane::BlobsResult* r) {
        if (r && r->blobs.count("user") && r->blobs.at("user").value)
            stored = platform::toString(*r->blobs.at("user").value);
    });
    frame(0);
    ASSERT_FALSE(stored.empty());
    qrx::UserData back("0", "user");
    back.unserialize(Json::parse(stored));
    EXPECT_EQ(back.player->seenFlags, (Json{{"seen_npc_1", true}}));

    // Only characters dug up: nobody to thank, and the round still goes on.
    frame(2100);
    hud->onGameStateChange("stop");
    hud->onGameStateChange("started");
    roundOf(10, 0, 0, qrx::GameConfig::DirtRowsCount);
    GemBoxModel::friendUidsToThank = {"npc_2"};
    const double gold0 = player().gold();
    hud->onGameStateChange("over");
    EXPECT_TRUE(phone().thankFriends().empty());
    frame(1100);
    EXPECT_GT(player().gold(), gold0) << "the score board came 1 s after game over";
    EXPECT_EQ(player().friendsInDirt(), (Json{{"f1", 1}, {"npc_1", 1}}));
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
