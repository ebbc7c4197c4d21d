#include <sstream>

#include "Game/GemBox/component/Schedule.h"
#include "Game/GemBoxTrace/BoardTrace.h"
#include "RoundFixture.h"

namespace qrxtest {
namespace {

using namespace qrx;

// A whole seeded round from the first tap to its end: quick taps (rush
// mode), drill-downs with their awards, time-up with one extra time bought
// and one declined, and the closing. The trace must stay the same unless a
// rule changes on purpose; QRX_UPDATE_GOLDEN=1 rewrites it.
TEST_F(RoundTest, GoldenWholeRound) {
    chooseGoldenRound();
    round->weeklyBest = 1e9;  // every offer may pass the weekly best
    makeBoard(0);
    std::ostringstream trace;
    int f = 0;
    auto at = [&] { return "f" + std::to_string(f) + " "; };
    box->onDrilldownStart.add(
        [&] { trace << at() << "drill to " << GemBoxModel::drillDepth << " time " << GemBoxModel::timeLeft << "\n"; });
    box->onDrilldownEnd.add([&] { trace << at() << "drilled, time " << GemBoxModel::timeLeft << "\n"; });
    box->onTriggerExplode.add([&](const GemBox::TilePtr& t, const TileListPtr& group) {
        if (!group) trace << at() << "closing sets off " << t->type() << " at " << t->col() << "," << t->row() << "\n";
    });
    bool timeUpSeen = false;
    box->onTimeUp.add([&] {
        if (!timeUpSeen) trace << at() << "time up, score " << GemBoxModel::score() << "\n";
        timeUpSeen = true;
    });
    trace << "start depth " << GemBoxModel::drillDepth << " hash " << gridHash() << "\n";

    bool rush = false;
    int taps = 0;
    size_t answered = 0;
    for (f = 0; f < 20000 && !GemBoxState::inGameOver; ++f) {
        if (offers->pending && offers->shown.size() > answered) {
            const auto& o = offers->shown.back();
            trace << at() << "offer " << o.dialogName << " #" << o.ordinal << " " << o.seconds << " s\n";
            advance(2500);  // the player reads the offer
            answered = offers->shown.size();
            offers->answer(answered == 1 ? o.seconds : 0);
            timeUpSeen = false;
        }
        if (f % 24 == 0 && GemBoxModel::clickable() && !GemBoxModel::pauseGame) {
            int c = 0, r = 0;
            if (pickTap(c, r)) {
                tap(c, r);
                if (++taps % 20 == 0) trace << at() << "tap " << taps << " hash " << gridHash() << "\n";
            }
        }
        frame();
        // The refill's counts of empty cells stay exact through every rule of the round.
        int empty = 0;
        for (int c = 0; c < GemBoxModel::COLS; ++c) {
            int inCol = 0;
            for (int r = 0; r < GemBoxModel::ROWS; ++r) inCol += GemBoxModel::getTile(c, r) == nullptr;
            ASSERT_EQ(GemBoxModel::emptyPlayCells(c), inCol) << at() << ", column " << c;
            empty += inCol;
        }
        ASSERT_EQ(GemBoxModel::emptyPlayCells(), empty) << at();
        if (GemBoxState::inRushMode != rush) {
            rush = GemBoxState::inRushMode;
            trace << at() << (rush ? "rush on" : "rush off, gauge burn rows ")
                  << (rush ? "" : std::to_string(GemBoxModel::lockedRows().size())) << "\n";
        }
    }
    trace << "over after " << f << " frames, " << taps << " taps, score " << GemBoxModel::score() << ", depth "
          << GemBoxModel::drillDepth << ", rush " << GemBoxModel::rushModeTimesCount << ", total time "
          << GemBoxModel::timeTotal << ", hash " << gridHash() << "\n";
    EXPECT_TRUE(GemBoxState::inGameOver);
    EXPECT_EQ(round->count("over"), 1u);

    const auto expected = goldenTrace("golden_whole_round.txt", trace.str());
    if (!expected) GTEST_SKIP() << "golden trace rewritten";
    EXPECT_EQ(trace.str(), *expected);
}

}  // namespace
}  // namespace qrxtest
