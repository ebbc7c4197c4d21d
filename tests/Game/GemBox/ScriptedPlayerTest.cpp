// The scripted player of the whole-round tests and the round benchmark picks
// its tap on a copy of the grid. Over a whole tapped round (rush mode, drills
// and refills included) its pick is the one a search through the board's own
// group finder makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Game/Classes/GameBoard.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/tile/Gem.h"
#include "Game/GemBox/tile/TileList.h"
#include "support/GameChain.h"
#include "support/PhoneRound.h"
#include "support/SeededChain.h"

namespace {

using qrx::GemBoxModel;

/// The pick by the board's search: one search a group, each group's dirt
/// counted by the board's own dirt finder.
const qrx::Tile* pickBySearch() {
    const qrx::Tile* best = nullptr;
    size_t bestDirt = 0;
    std::vector<bool> searched(GemBoxModel::tiles().size(), false);
    for (int r = GemBoxModel::ROWS - 1; r >= 0; --r)
        for (int c = 0; c < GemBoxModel::COLS; ++c) {
            auto* t = GemBoxModel::getTile(c, r);
            if (!t || !t->isCommonGem() || !t->explodable()) continue;
            if (searched[static_cast<size_t>(r * GemBoxModel::COLS + c)]) continue;
            qrx::TileList group;
            GemBoxModel::findNeighbors(static_cast<qrx::Gem*>(t), false, group);
            const bool startInGroup =
                std::any_of(group.begin(), group.end(), [t](const auto& m) { return m.get() == t; });
            if (startInGroup)
                for (const auto& m : group)
                    if (m->type() == t->type())
                        searched[static_cast<size_t>(m->row() * GemBoxModel::COLS + m->col())] = true;
            if (group.size() < 3) continue;
            const size_t dirt = GemBoxModel::findDirtNeighbors(group.tiles).size();
            if (!best || dirt > bestDirt) best = t, bestDirt = dirt;
        }
    return best;
}

// A returning player's round: the whole round is the player's own.
class ScriptedPlayer : public qrxtest::SeededChainTest {
protected:
    ScriptedPlayer() { returningPlayer = true; }
};

TEST_F(ScriptedPlayer, PicksWhatTheBoardsOwnSearchPicksOverAWholeRound) {
    if (!started()) return;
    int picks = 0, rushPicks = 0, none = 0;
    bool over = false;
    for (int n = 0; n < 20000 && !over; ++n) {
        auto* s = chain->app->scene();
        over = s && s->gemBox() && s->GameState() == qrx::GameBoard::GAME_OVER;
        // Every frame the board takes taps, not only the script's twelfth.
        if (s && s->gemBox() && GemBoxModel::clickable()) {
            const qrx::Tile* expected = pickBySearch();
            ASSERT_EQ(qrxtest::dirtiestGroupTile(), expected) << "frame " << n;
            expected ? ++picks : ++none;
            if (expected && qrx::GemBoxState::inRushMode) ++rushPicks;
        }
        qrxtest::tapOnSchedule(n, *chain->stage);
        chain->frame(17);
    }
    EXPECT_TRUE(over);
    EXPECT_GT(picks, 1000);
    EXPECT_GT(rushPicks, 50);  // rush mode's wider groups were compared too
    EXPECT_GT(none, 0);        // and boards with no group at all
}

}  // namespace
