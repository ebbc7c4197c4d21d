#include "Game/GemBox/component/DrillDown.h"
#include "Game/GemBox/component/RushMode.h"
#include "Game/GemBoxTrace/BoardTrace.h"
#include "RoundFixture.h"
#include "support/SignalRecorder.h"

namespace qrxtest {
namespace {

using namespace qrx;

class DrillTest : public RoundTest {
protected:
    /// Plain gems in rows [first, last] with no two alike side by side.
    void fillGems(int first, int last) {
        static const char* colours = "YPODG";
        for (int r = first; r <= last; ++r)
            for (int c = 0; c < GemBoxModel::COLS; ++c)
                if (!GemBoxModel::getTile(c, r)) gem(c, r, kind(colours[(c + 2 * r) % 5]));
    }
    int dirtsIn(int row) const {
        int n = 0;
        for (int c = 0; c < GemBoxModel::COLS; ++c)
            if (auto* t = GemBoxModel::getTile(c, row); t && t->isDirt()) ++n;
        return n;
    }
};

// A successful tap that leaves two clear rows starts the wait; another one
// within it starts the wait again; the drill comes once it is over and the
// board is quiet.
TEST_F(DrillTest, TheDrillComesAboutOneSecondAfterTheLastSuccessfulTap) {
    makeBoard(2);            // dirt in rows 9 and 10
    paint(8, {"#YYYPPPD"});  // one dirt holds row 8
    fillGems(0, 8);
    SignalRecorder<> start(box->onDrilldownStart);
    frames(30);
    ASSERT_EQ(start.count(), 0u);

    tap(1, 8);  // YYY and the dirt beside it: rows 7 and 8 are clear
    frame();
    EXPECT_EQ(GemBoxModel::shakeTime(), 300);
    frames(30);  // 510 ms
    tap(4, 8);   // PPP: the wait starts again
    frame();
    const int64_t second = platform::getTimer();
    const int waited = until([&] { return start.count() > 0; }) * 17;
    EXPECT_GE(waited, 1000);
    EXPECT_LE(waited, 1150);
    EXPECT_GT(platform::getTimer() - second, 1000);
    EXPECT_TRUE(GemBoxState::inDrilldown);
}

TEST_F(DrillTest, AWrongTapLetsAPendingDrillStartAtTheNextQuietStep) {
    makeBoard(2);
    paint(8, {"#YYYPPDD"});
    fillGems(0, 8);
    SignalRecorder<> start(box->onDrilldownStart);
    frames(5);
    tap(1, 8);
    frame();
    tap(5, 8);  // a pair: too few
    const int waited = until([&] { return start.count() > 0; }) * 17;
    EXPECT_LT(waited, 600);  // the gems' fall, not the second's wait
}

TEST_F(DrillTest, ClearedRowsFromTheTopOfTheBandDrillAndAwardByDepth) {
    GameConfig::setCurrentDirtGenerateRules("Default");
    GameConfig::TIME_START_LENGTH = 30;
    struct Case {
        int cleared;
        bool closing;
        int drilled;
        const char* award;  // the award effect's seconds, "" for none
        int shown;
        int destroyedAfter;
    };
    const Case cases[] = {
        {1, false, 0, "", 30, 1},        {2, false, 2, "award:3", 33, 0},  // depth 6
        {3, false, 2, "award:3", 33, 1},                                   // the third row waits for the next drill
        {4, false, 4, "award:5", 35, 0},                                   // depth 8 (2 s) and depth 6 (3 s)
        {2, true, 2, "", 30, 0},                                           // the closing has begun: no time
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("cleared " + std::to_string(c.cleared) + (c.closing ? " closing" : ""));
        makeBoard(0);  // the band comes from the dirt table: depth 4
        ASSERT_EQ(GemBoxModel::drillDepth, 4);
        for (int r = 7; r < 7 + c.cleared; ++r) clearRow(r);
        fillGems(0, 10);
        auto topLeft = std::static_pointer_cast<Gem>(GemBoxModel::getTilePtr(3, 0));
        GemBoxState::inHurrah = c.closing;
        round->log.clear();
        round->setDirtY(0);
        SignalRecorder<int> time(box->onTimeUpdate);
        SignalRecorder<> end(box->onDrilldownEnd);
        frame();
        if (c.drilled == 0) {
            frames(100);
            EXPECT_EQ(end.count(), 0u);
            EXPECT_EQ(GemBoxModel::dirtRowsDestroyed, 1);
            box->dispose();
            continue;
        }
        EXPECT_TRUE(GemBoxState::inDrilldown);
        EXPECT_EQ(GemBoxModel::drillDepth, 4 + c.drilled);
        until([&] { return end.count() > 0; });
        ASSERT_EQ(end.count(), 1u);
        EXPECT_EQ(round->dirtY(), -TS * c.drilled);  // exactly, however the last step fell
        EXPECT_EQ(box->container()->y(), 0);
        EXPECT_EQ(clock().timeLeft(), c.shown);
        EXPECT_EQ(round->count(c.award), c.award[0] ? 1u : 0u);
        ASSERT_FALSE(time.calls.empty());
        EXPECT_EQ(std::get<0>(time.calls.back()), c.shown);
        EXPECT_EQ(GemBoxModel::dirtRowsDestroyed, c.destroyedAfter);
        // The new rows entered at the bottom of the band.
        EXPECT_EQ(dirtsIn(9), 8);
        EXPECT_EQ(dirtsIn(10), 8);
        // The gems scrolled off the top wait under their cells for the refill.
        EXPECT_EQ(TilePool::storedGemCount(), static_cast<size_t>(8 * c.drilled));
        EXPECT_EQ(TilePool::fetchOldGem(3, 0), topLeft);
        box->dispose();
        GemBoxState::inHurrah = false;
    }
}

TEST_F(DrillTest, AThirdClearedRowStartsTheNextDrillWithOneMore) {
    GameConfig::setCurrentDirtGenerateRules("Default");
    makeBoard(0);
    for (int r = 7; r <= 9; ++r) clearRow(r);
    fillGems(0, 10);
    SignalRecorder<> end(box->onDrilldownEnd);
    until([&] { return end.count() > 0; });
    ASSERT_EQ(GemBoxModel::dirtRowsDestroyed, 1);
    EXPECT_EQ(dirtsIn(7), 0);  // the third cleared row is now the band's top
    clearRow(8);
    fillGems(0, 10);
    until([&] { return end.count() > 1; });
    EXPECT_EQ(end.count(), 2u);
    EXPECT_EQ(GemBoxModel::drillDepth, 8);
}

// A player tapping twice a second keeps tiles falling all the time. A due
// drill still comes within a bound (its wait at most doubles, then taps wait
// for it), and rush mode, which waits for a due drill, ends within that bound
// of its cap. Without rush mode the drill came only when the clock ran out;
// with it one rush mode lasted about 40 s.
TEST_F(DrillTest, ASteadyTapperNeitherStarvesTheDrillNorStretchesRushMode) {
    for (bool rushOn : {false, true}) {
        SCOPED_TRACE(rushOn ? "rush mode on" : "rush mode off");
        GameConfig::RUSH_MODE_ON = rushOn;
        GameConfig::setCurrentDirtGenerateRules("Default");
        makeBoard(0);
        int64_t dueSince = -1, worstDrill = 0, rushSince = -1, worstRush = 0;
        int drills = 0, rushes = 0;
        for (int f = 0; f < 5000 && clock().timeLeft() > 0; ++f) {
            int c = 0, r = 0;
            if (f % 30 == 0 && pickTap(c, r)) tap(c, r);
            frame();
            const int64_t t = platform::getTimer();
            if (GemBoxModel::ifNeedDrilldown() && !GemBoxState::inDrilldown) {
                if (dueSince < 0) dueSince = t;
            } else if (dueSince >= 0) {
                worstDrill = std::max(worstDrill, t - dueSince);
                ++drills;
                dueSince = -1;
            }
            if (GemBoxState::inRushMode && rushSince < 0) rushSince = t;
            if (!GemBoxState::inRushMode && rushSince >= 0) {
                worstRush = std::max(worstRush, t - rushSince);
                ++rushes;
                rushSince = -1;
            }
        }
        if (dueSince >= 0) worstDrill = std::max(worstDrill, platform::getTimer() - dueSince);
        EXPECT_GE(drills, 1);
        EXPECT_LE(worstDrill, 2 * GameConfig::TIME_LEFT_TO_START_DRILL_DOWN * 1000 + 1000);
        if (rushOn) {
            EXPECT_GE(rushes, 2);
            const double cap = GameConfig::RUSH_MODE_TOTAL_TIME * 1000.0 / 60;
            EXPECT_LE(worstRush, cap + 2 * GameConfig::TIME_LEFT_TO_START_DRILL_DOWN * 1000 + 2500);
        }
        box->dispose();
        box.reset();
    }
}

// A drill that is due under a steady tapper comes within its bound (its wait
// at most doubles, then taps wait for it) at any pace. Rows: taps a second.
TEST_F(DrillTest, ADueDrillComesWithinItsBoundUnderSteadyTapping) {
    for (const int tapsPerSecond : {2, 5, 10}) {
        SCOPED_TRACE(std::to_string(tapsPerSecond) + " taps a second");
        makeBoard(2);
        paint(8, {"#YYYPPPD"});
        fillGems(0, 8);
        SignalRecorder<> start(box->onDrilldownStart);
        frames(5);
        tap(1, 8);                             // YYY and the dirt beside it: rows 7 and 8 are clear, the drill is due
        const int every = 60 / tapsPerSecond;  // frames of 17 ms
        int64_t dueSince = -1;
        for (int f = 1; f < 600 && start.count() == 0; ++f) {
            int c = 0, r = 0;
            if (f % every == 0 && pickTap(c, r)) tap(c, r);
            frame();
            if (dueSince < 0 && GemBoxModel::ifNeedDrilldown()) dueSince = platform::getTimer();
        }
        ASSERT_EQ(start.count(), 1u);
        ASSERT_GE(dueSince, 0);
        EXPECT_LE(platform::getTimer() - dueSince, 2 * GameConfig::TIME_LEFT_TO_START_DRILL_DOWN * 1000 + 1000);
        box->dispose();
        box.reset();
    }
}

// Whole rounds of a steady tapper, at three paces, on six boards, with rush
// mode on and off: every due drill comes within its bound (its wait at most
// doubles, then the board goes quiet for it), and taps are never refused for
// longer than the board takes to come to rest. Once a drill came 3.2 s after
// it was due.
class DrillRoundTest : public DrillTest, public ::testing::WithParamInterface<std::tuple<bool, unsigned, int>> {};

TEST_P(DrillRoundTest, EveryDueDrillOfTheRoundComesWithinItsBound) {
    const auto [rushOn, seed, tapsPerSecond] = GetParam();
    const int64_t bound = 2 * GameConfig::TIME_LEFT_TO_START_DRILL_DOWN * 1000 + 1000;
    // The longest rest: the fall after rush mode's closing burn.
    const int64_t refusedBound = 1700;
    GameConfig::RUSH_MODE_ON = rushOn;
    GameConfig::setCurrentDirtGenerateRules("Default");
    Rndm::instance().setSeed(seed);
    makeBoard(0);
    const int every = 60 / tapsPerSecond;  // frames of 17 ms
    int64_t dueSince = -1, worstDue = 0, refusedSince = -1, worstRefused = 0;
    int drills = 0;
    for (int f = 0; f < 20000 && clock().timeLeft() > 0; ++f) {
        int c = 0, r = 0;
        if (f % every == 0 && pickTap(c, r)) tap(c, r);
        frame();
        const int64_t t = platform::getTimer();
        if (GemBoxModel::ifNeedDrilldown() && !GemBoxState::inDrilldown) {
            if (dueSince < 0) dueSince = t;
        } else if (dueSince >= 0) {
            worstDue = std::max(worstDue, t - dueSince);
            ++drills;
            dueSince = -1;
        }
        if (GemBoxState::inWaitingForDrilldown && !GemBoxState::inDrilldown) {
            if (refusedSince < 0) refusedSince = t;
        } else if (refusedSince >= 0) {
            worstRefused = std::max(worstRefused, t - refusedSince);
            refusedSince = -1;
        }
    }
    EXPECT_EQ(clock().timeLeft(), 0);
    if (rushOn) {
        EXPECT_GE(drills, 3);  // its closing burns clear band rows; a calm round drills less
    }
    EXPECT_LE(worstDue, bound);
    EXPECT_LE(worstRefused, refusedBound);
}

INSTANTIATE_TEST_SUITE_P(PaceSeedAndRush, DrillRoundTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(4242u, 1u, 2u, 3u, 4u, 5u),
                                            ::testing::Values(2, 5, 10)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param) ? "rush" : "calm") + "_seed" +
                                    std::to_string(std::get<1>(param.param)) + "_" +
                                    std::to_string(std::get<2>(param.param)) + "taps";
                         });

// A tap while a due drill waits for the board is refused where the player
// sees and hears it: the gem flashes dark and the wrong-tap sound plays, with
// none of a wrong tap's penalties and no tap counted as made.
TEST_F(DrillTest, ATapRefusedForADueDrillIsShownAndHeard) {
    GameConfig::RUSH_MODE_ON = true;
    makeBoard(2);
    paint(8, {"#YYYPPPD"});
    fillGems(0, 8);
    frames(5);
    SignalRecorder<> wrong(box->onClickError);
    SignalRecorder<const GemBox::TilePtr&, const TileListPtr&> success(box->onClickSuccess);
    GemBoxState::inWaitingForDrilldown = true;
    ASSERT_FALSE(GemBoxState::inDrilldown);
    ASSERT_TRUE(GemBoxModel::clickable());
    const size_t sounds = board->count("SFX_WRONG_CLICK");
    tap(1, 8);  // a group of three: accepted on a board that is not waiting
    frame();
    auto* tapped = static_cast<Gem*>(GemBoxModel::getTile(1, 8));
    ASSERT_TRUE(tapped && tapped->isGem());
    EXPECT_TRUE(tapped->dark());
    EXPECT_EQ(board->count("SFX_WRONG_CLICK"), sounds + 1);
    EXPECT_EQ(wrong.count(), 0u);
    EXPECT_EQ(success.count(), 0u);
    frames(30);
    EXPECT_FALSE(tapped->dark());  // the flash passes
}

}  // namespace
}  // namespace qrxtest
