#include <sstream>

#include "BoardFixture.h"
#include "Game/GemBoxTrace/BoardTrace.h"
#include "support/SignalRecorder.h"

namespace qrxtest {
namespace {

using namespace qrx;

// A seeded round on the static board with the fixture configuration and
// scripted taps. Each tap records its totals, the depth and the board's
// signals in the order delivered. The trace must stay the same unless a rule
// changes on purpose; QRX_UPDATE_GOLDEN=1 rewrites it.
TEST_F(BoardTest, GoldenRound) {
    chooseGoldenRound();
    makeBoard(true);
    std::ostringstream trace;
    trace << "start depth " << GemBoxModel::drillDepth << " hash " << gridHash() << "\n";
    frames(120);  // the scene's two-second intro
    GemBoxState::inInitializing = false;
    auto settle = [&] {
        int n = 0;
        do {
            frame();
            ++n;
        } while ((GemBoxState::inBusy() || GemBoxModel::inRegenerating() || GemBoxState::readyCount() == 0) &&
                 n < 2000);
        return n;
    };
    trace << "filled after " << settle() << " frames hash " << gridHash() << "\n";

    SignalLog signals(*box);
    int exploded = 0;
    std::vector<std::string> spawns;
    box->onTileExploded.add([&](const GemBox::TilePtr&, const GemBox::TilePtr&) { ++exploded; });
    box->onPowerupSpaw.add([&](const GemBox::TilePtr& g) { spawns.push_back(g->type()); });
    for (int i = 0; i < 40; ++i) {
        int c = 0, r = 0;
        if (!pickTap(c, r)) {
            trace << "no move\n";
            break;
        }
        exploded = 0;
        spawns.clear();
        signals.take();
        const std::string kind = GemBoxModel::getTile(c, r)->type();
        tap(c, r);
        frames(60);  // the timed power-ups run on
        settle();
        trace << "tap " << c << "," << r << " " << kind << " | exploded " << exploded << " | spawned";
        for (auto& s : spawns) trace << " " << s;
        trace << " | score " << GemBoxModel::score() << " bonus " << GemBoxModel::powerUpBonus << "/"
              << GemBoxModel::specialGemBonus << " gold " << GemBoxModel::GoldDelta() << " gems "
              << GemBoxModel::kalithGemNumber << " | depth " << GemBoxModel::drillDepth << " | hash " << gridHash()
              << "\n    " << signals.take() << "\n";
    }
    const auto expected = goldenTrace("golden_round.txt", trace.str());
    if (!expected) GTEST_SKIP() << "golden trace rewritten";
    EXPECT_EQ(trace.str(), *expected);
}

}  // namespace
}  // namespace qrxtest
