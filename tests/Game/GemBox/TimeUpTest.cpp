#include <set>

#include "Game/GemBox/component/TimeUp_iOS_iPhone.h"
#include "Game/GemBox/tile/SuperKalith.h"
#include "RoundFixture.h"
#include "config/Global.h"
#include "config/Rndm.h"
#include "support/SignalRecorder.h"

namespace qrxtest {
namespace {

using namespace qrx;

class TimeUpTest : public RoundTest {
protected:
    void SetUp() override {
        GameConfig::TIME_START_LENGTH = 3;
        round->weeklyBest = 0;  // a round score of 0 ties the weekly best: pass-your-best is eligible
    }
    void toZero() {
        while (clock().timeLeft() > 0) frame(100);
        frame();
    }
    void fillGems(int first, int last) {
        static const char* colours = "YPODG";
        for (int r = first; r <= last; ++r)
            for (int c = 0; c < GemBoxModel::COLS; ++c)
                if (!GemBoxModel::getTile(c, r)) gem(c, r, kind(colours[(c + 2 * r) % 5]));
    }
};

TEST_F(TimeUpTest, TheCheckWaitsForAReadyBoardAndADueDrillStillAwardsItsTime) {
    GameConfig::EXTRA_TIME_ITEMS.clear();
    makeBoard();
    fillGems(0, 6);
    frames(5);
    GemBoxModel::lockedCols.push_back(3);  // something still runs
    toZero();
    frames(60);
    EXPECT_FALSE(GemBoxState::inHurrah);
    GemBoxModel::lockedCols.clear();
    frames(2);
    EXPECT_TRUE(GemBoxState::inHurrah);
    EXPECT_EQ(round->count("timeUpAnimation"), 1u);
    until([] { return GemBoxState::inGameOver; });
    EXPECT_EQ(round->count("over"), 1u);
    EXPECT_EQ(round->count("impulseOff"), 1u);

    // A drill due at zero runs, awards its seconds and the round goes on.
    box->dispose();
    round->log.clear();
    makeBoard();
    fillGems(0, 6);
    frames(5);
    GemBoxModel::lockedCols.push_back(3);
    clearRow(7);
    clearRow(8);
    toZero();
    frames(30);
    EXPECT_FALSE(GemBoxState::inHurrah);
    GemBoxModel::lockedCols.clear();
    SignalRecorder<> end(box->onDrilldownEnd);
    until([&] { return end.count() > 0; });
    frames(80);  // the award effect lets the clock go
    EXPECT_GT(clock().timeLeft(), 0);
    EXPECT_FALSE(GemBoxState::inHurrah);
    EXPECT_EQ(round->count("award:3"), 1u);
}

TEST_F(TimeUpTest, WithoutGameOverOnTimeUpTheRoundStandsAtZero) {
    GameConfig::GAME_OVER_ON_TIME_UP = false;
    makeBoard();
    toZero();
    frames(100);
    EXPECT_TRUE(GemBoxModel::timeLocked());
    EXPECT_TRUE(offers->shown.empty());
    EXPECT_FALSE(GemBoxState::inHurrah);
}

TEST_F(TimeUpTest, OffersComeInTurnPauseTheBoardAndADeclineStartsTheClosing) {
    makeBoard();
    toZero();
    ASSERT_EQ(offers->shown.size(), 1u);
    EXPECT_EQ(offers->shown[0].dialogName, "BuyTimeToPassLast");
    EXPECT_EQ(offers->shown[0].className, "BuyTimeToPassLast_iOS_iPhone");
    EXPECT_EQ(offers->shown[0].seconds, 10);
    EXPECT_EQ(offers->shown[0].price, 3);
    EXPECT_EQ(offers->shown[0].ordinal, 1);
    EXPECT_TRUE(GemBoxModel::pauseGame);
    EXPECT_TRUE(GemBoxModel::timeLocked());
    EXPECT_FALSE(GemBoxModel::clickable());
    EXPECT_EQ(round->count("pause:off"), 1u);
    EXPECT_EQ(board->count("SFX_TIME_UP"), 1u);

    advance(2500);  // the offer is up; the board does no frame work
    offers->answer(10);
    EXPECT_FALSE(GemBoxModel::pauseGame);
    EXPECT_EQ(clock().timeLeft(), 11);
    frame();  // the paused span arrives at once: one step
    EXPECT_EQ(clock().timeLeft(), 10);
    toZero();
    ASSERT_EQ(offers->shown.size(), 2u);
    EXPECT_EQ(offers->shown[1].seconds, 15);
    EXPECT_EQ(offers->shown[1].ordinal, 2);
    offers->answer(15);
    toZero();
    ASSERT_EQ(offers->shown.size(), 3u);
    EXPECT_EQ(offers->shown[2].ordinal, 3);
    offers->answer(0);
    EXPECT_TRUE(GemBoxState::inHurrah);
    EXPECT_FALSE(GemBoxModel::pauseGame);
    EXPECT_EQ(round->count("timeUpAnimation"), 0u);  // no announcement after a decline
    until([] { return GemBoxState::inGameOver; });
    EXPECT_EQ(offers->shown.size(), 3u);
}

TEST_F(TimeUpTest, OfferEligibility) {
    makeBoard();
    // Pass-your-best: a tie counts, no weekly best never does.
    GemBoxModel::setScore(500);
    round->weeklyBest = 500;
    GemBoxModel::timesUp = true;
    // Pass-a-friend: 790 of 1000 is too far behind, 800 is close enough.
    round->rivalQid = "q7";
    round->rivalScore = 1000;
    EXPECT_FALSE(TimeUp_iOS_iPhone::friendRecord(790).has_value());
    auto f = TimeUp_iOS_iPhone::friendRecord(800);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->qid, "q7");
    EXPECT_EQ(f->name, "name-q7");
    round->loggedOn = false;
    EXPECT_FALSE(TimeUp_iOS_iPhone::friendRecord(800).has_value());
    round->rivalScore = -1;
    round->loggedOn = true;
    EXPECT_FALSE(TimeUp_iOS_iPhone::friendRecord(800).has_value());

    // The nearest super gem: below the board from the recorded depths, sorted
    // in place; a visible one gives the depth of its deepest tile.
    GemBoxModel::drillDepth = 12;
    GemBoxModel::depthOfSuperKaliths = {30, 14, 22};
    EXPECT_EQ(TimeUp::getNearestSuperKalithDepth(), 14);
    EXPECT_EQ(GemBoxModel::depthOfSuperKaliths, (std::vector<int>{14, 22, 30}));
    GemBoxModel::drillDepth = 13;
    clearRow(9);
    clearRow(10);
    auto tl = dirt(0, 9, "super_kalith_0"), tr = dirt(1, 9, "super_kalith_1");
    auto bl = dirt(0, 10, "super_kalith_2"), br = dirt(1, 10, "super_kalith_3");
    std::make_shared<SuperKalith>()->addToDirts(tl, tr, bl, br);
    EXPECT_EQ(TimeUp::getNearestSuperKalithDepth(), 13);
}

// The offer is drawn among the kinds eligible at that time-up, from the
// seeded random: over a few seeds every eligible kind comes, and a kind that
// is not eligible never does.
TEST_F(TimeUpTest, TheOfferIsDrawnAmongTheEligibleKinds) {
    struct Case {
        const char* name;
        double score, best;
        std::set<std::string> kinds;
    } cases[] = {
        // 800 ties the best and is exactly 0.8 of the friend's 1,000.
        {"all three", 800, 800, {"BuyTimeToPassLast", "BuyTimeToPassFriend", "BuyTimeToCollectSuperKalith"}},
        {"no weekly row, friend too far ahead", 790, -1, {"BuyTimeToCollectSuperKalith"}},
    };
    const bool wasStatic = qrx::Global::staticBoardFlag;
    qrx::Global::staticBoardFlag = true;  // the board's draws from the seeded sequence
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        round->weeklyBest = c.best;
        round->rivalQid = "q7";
        round->rivalScore = 1000;
        std::set<std::string> drawn;
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            makeBoard();
            GemBoxModel::setScore(c.score);
            GemBoxModel::depthOfSuperKaliths = {GemBoxModel::drillDepth + 5};
            qrx::Rndm::instance().setSeed(seed);
            offers->shown.clear();
            toZero();
            ASSERT_EQ(offers->shown.size(), 1u);
            drawn.insert(offers->shown[0].dialogName);
            // The shown offer held the board; the next round starts free.
            offers->pending = nullptr;
            box->dispose();
            GemBoxModel::pauseGame = false;
            GemBoxModel::setTimeLocked(false);
        }
        EXPECT_EQ(drawn, c.kinds);
    }
    qrx::Global::staticBoardFlag = wasStatic;
}

TEST_F(TimeUpTest, NoEligibleOrUndisplayedOfferMeansTheClosingAtOnce) {
    for (bool displays : {true, false}) {
        SCOPED_TRACE(displays ? "nothing eligible" : "art missing");
        round->weeklyBest = displays ? -1 : 0;
        offers->displays = displays;
        makeBoard();
        toZero();
        EXPECT_EQ(offers->shown.size(), displays ? 0u : 1u);
        EXPECT_TRUE(GemBoxState::inHurrah);
        EXPECT_FALSE(GemBoxModel::pauseGame);
        EXPECT_EQ(round->count("timeUpAnimation"), 1u);
        box->dispose();
        offers->shown.clear();
        round->log.clear();
    }
}

// Each power-up left goes off once, in board order, 300 ms apart; scramble
// bombs leave without going off; the round ends with none left.
TEST_F(TimeUpTest, TheClosingSetsOffEachPowerUpOnceInBoardOrder) {
    GameConfig::EXTRA_TIME_ITEMS.clear();
    makeBoard();
    paint(0, {"......b.", ".s......", ".....r..", "........", "..f.....", "b......."});
    fillGems(0, 6);
    std::vector<std::string> triggers;
    std::map<const Tile*, int> perTile;
    box->onTriggerExplode.add([&](const GemBox::TilePtr& t, const TileListPtr& group) {
        if (group) return;
        triggers.push_back(t->type());
        ++perTile[t.get()];
    });
    auto super = GemBoxModel::getTilePtr(1, 1);
    auto red = GemBoxModel::getTilePtr(5, 2);
    toZero();
    ASSERT_TRUE(GemBoxState::inHurrah);
    int64_t start = platform::getTimer();
    until([&] { return !triggers.empty(); }, 400, 10);
    EXPECT_NEAR(static_cast<double>(platform::getTimer() - start), 1300, 40);
    int bombs = 0;
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 8; ++c)
            if (auto* t = GemBoxModel::getTile(c, r); t && t->type() == "ScrambleBomb") ++bombs;
    EXPECT_EQ(bombs, 0);  // both gone at once, neither set off
    until([] { return GemBoxState::inGameOver; }, 2000, 10);
    EXPECT_TRUE(GemBoxState::inGameOver);
    EXPECT_EQ(triggers, (std::vector<std::string>{"Super", "Red", "FireBall"}));
    EXPECT_EQ(perTile[super.get()], 1);
    EXPECT_EQ(perTile[red.get()], 1);
    EXPECT_EQ(GemBoxModel::getPowerUpUseCount("Super"), 1);
    EXPECT_EQ(GemBoxModel::getPowerUpUseCount("Red"), 1);
    EXPECT_EQ(GemBoxModel::getPowerUpUseCount("FireBall"), 1);
    EXPECT_EQ(GemBoxModel::getPowerUpUseCount("ScrambleBomb"), 0);
    EXPECT_TRUE(GemBoxModel::powerUpsInBox().empty());
}

}  // namespace
}  // namespace qrxtest
