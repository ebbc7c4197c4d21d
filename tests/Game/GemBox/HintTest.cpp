#include <functional>

#include "BoardFixture.h"
#include "Game/GemBox/component/ClickHint.h"
#include "Game/GemBox/component/PowerupHint.h"

namespace qrxtest {
namespace {

using namespace qrx;

class HintTest : public BoardTest {
protected:
    void SetUp() override {
        makeBoard();
        hold();
    }
    /// No fall, no refill: the hand-built board stays as painted.
    static void hold() { GemBoxModel::dropdownLocked = GemBoxModel::regenerateLocked = true; }
    /// The cells whose gem shows a ring, as "col,row".
    static std::vector<std::string> ringed() {
        std::vector<std::string> out;
        for (int r = 0; r < GemBoxModel::ROWS; ++r)
            for (int c = 0; c < GemBoxModel::COLS; ++c)
                if (auto* t = GemBoxModel::getTile(c, r); t && t->isGem() && static_cast<Gem*>(t)->inHint())
                    out.push_back(std::to_string(c) + "," + std::to_string(r));
        return out;
    }
    using Cells = std::vector<std::string>;
};

// After the board has been ready and idle for TIME_TO_HINT s, the lowest
// group of three gets rings; nothing is scanned again while it shows, and
// the rings go when the board turns busy, at a tap and at a drill.
TEST_F(HintTest, TheIdleHintRingsTheLowestGroupOnceAndHidesOnBusyTapAndDrill) {
    holdBand();
    paint(5, {"PPP"});
    paint(8, {"YY.Y", "OYOD"});  // Y at (0,8) (1,8) (1,9): the lowest group
    frame();
    ASSERT_FALSE(GemBoxState::inBusy());
    frames(110);  // 1.87 s
    EXPECT_TRUE(ringed().empty());
    frames(10);
    const Cells lowest{"0,8", "1,8", "1,9"};
    EXPECT_EQ(ringed(), lowest);

    // Still idle: no second scan, even when a lower group appears meanwhile.
    auto* hint = box->getCompByType<ClickHint>();
    paint(10, {"....GGG"});
    frames(60);
    EXPECT_EQ(ringed(), lowest);
    EXPECT_TRUE(hint->mHasHint);
    // Busy: the rings go and the next idle time scans afresh (the lower group now).
    GemBoxModel::lockedCols.push_back(7);
    frame();
    EXPECT_FALSE(hint->mHasHint);
    GemBoxModel::lockedCols.clear();
    frames(130);
    EXPECT_EQ(ringed(), (Cells{"4,10", "5,10", "6,10"}));

    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"busy", [] { GemBoxModel::lockedCols.push_back(7); }},
        {"tap", [] { tap(0, 5); }},
        {"drill",
         [this] {
             GemBoxState::inDrilldown = true;  // as the drill's start sets it
             box->onDrilldownStart.dispatch();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GemBoxModel::lockedCols.clear();
        frames(130);  // ready again, then idle long enough
        ASSERT_FALSE(ringed().empty());
        c.act();
        frame();
        EXPECT_TRUE(ringed().empty());
    }
    GemBoxState::inDrilldown = false;
}

// A power-up kind rings until its first use in the run: spawned gems of an
// unused kind ring, the first tap on one takes the rings off every gem of the
// kind, and a later round's gems of that kind never ring. A drill hides the
// rings and its end brings back those of unused kinds.
TEST_F(HintTest, PowerUpRingsLastUntilTheKindIsFirstUsedAcrossRounds) {
    holdBand();
    auto spawn = [this](int col, int row, const std::string& kind) {
        auto g = gem(col, row, kind);
        box->onPowerupSpaw.dispatch(g);
        return g;
    };
    auto a = spawn(1, 4, "Super");
    auto b = spawn(5, 4, "Super");
    auto red = spawn(3, 2, "Red");
    EXPECT_EQ(ringed(), (Cells{"3,2", "1,4", "5,4"}));

    box->onDrilldownStart.dispatch();
    EXPECT_TRUE(ringed().empty());
    box->onDrilldownEnd.dispatch();
    EXPECT_EQ(ringed(), (Cells{"3,2", "1,4", "5,4"}));

    tap(1, 4);
    frame();
    EXPECT_EQ(ringed(), Cells{"3,2"});
    EXPECT_TRUE(PowerupHint::shown().count("Super"));

    // The next round of the run: a Super spawned there shows no ring, a Red does.
    box->dispose();
    makeBoard();
    hold();
    holdBand();
    spawn(2, 3, "Super");
    spawn(4, 3, "Red");
    EXPECT_EQ(ringed(), Cells{"4,3"});
}

// The hint's clearing skips the board when no plain gem is in hint: the count
// must follow rings shown and hidden, kinds changed under a ring, recycles and
// gems destroyed with their ring up.
TEST_F(HintTest, ThePlainGemsInHintCountFollowsRingsKindsRecyclesAndDestruction) {
    const int base = Gem::plainGemsInHint();
    auto plain = gem(0, 5, "Yellow");
    auto power = gem(1, 5, "Super");
    struct Step {
        const char* what;
        std::function<void()> act;
        int count;
    };
    const Step steps[] = {
        {"plain ring", [&] { plain->showHint(); }, 1},
        {"shown twice", [&] { plain->showHint(); }, 1},
        {"power-up ring", [&] { power->showHint(); }, 1},
        {"power-up made plain", [&] { power->setType("Yellow"); }, 2},
        {"plain made power-up", [&] { plain->setType("Super"); }, 1},
        {"ring hidden", [&] { power->hideHint(); }, 0},
        {"power-up made plain again", [&] { plain->setType("Green"); }, 1},
        {"recycled", [&] { TilePool::recycle(plain); }, 0},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.what);
        st.act();
        EXPECT_EQ(Gem::plainGemsInHint(), base + st.count);
    }
    auto loose = TilePool::fetchGem("Orange");
    loose->showHint();
    EXPECT_EQ(Gem::plainGemsInHint(), base + 1);
    loose.reset();  // nothing else holds it
    EXPECT_EQ(Gem::plainGemsInHint(), base);
}

}  // namespace
}  // namespace qrxtest
