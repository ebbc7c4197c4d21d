#include <random>

#include "BoardFixture.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/component/MinMatchChecker.h"

namespace qrxtest {
namespace {

using namespace qrx;

class MinMatchTest : public BoardTest {
protected:
    void SetUp() override {
        makeBoard();
        GemBoxModel::dropdownLocked = true;
        GemBoxModel::regenerateLocked = true;
    }
};

TEST_F(MinMatchTest, CountsMoreThanNGroups) {
    paint(9, {"YYYPPPOD", "DODOGYGY"});
    EXPECT_TRUE(MinMatchChecker::hasMinimalMatches(1));  // two groups of three
    EXPECT_FALSE(MinMatchChecker::hasMinimalMatches(2));
}

TEST_F(MinMatchTest, RecolouringVisitsBottomUpRightToLeftWithAboveLeftRightBelow) {
    // Bottom-right cell (7,10) is looked at first: its neighbour above, (7,9),
    // has two orange neighbours (left and above) and turns orange.
    paint(8, {"YPDGYPDO", "PDGYPDOD", "DGYPDGYO"});
    EXPECT_EQ(MinMatchChecker::changeRandomGemsToSameColor(1), 1);
    EXPECT_EQ(picture(8, 10), "YPDGYPDO\nPDGYPDOO\nDGYPDGYO\n");
}

TEST_F(MinMatchTest, FallsBackToTheLeftNeighbourAndSkipsGemsWithoutATwin) {
    // Above (7,10) sits a gem whose neighbours show no colour twice; the left
    // neighbour (6,10) has two purple neighbours (above and left).
    paint(8, {"YDGYDGPO", "GYDGYDPD", "DGYDGPYG"});
    EXPECT_EQ(MinMatchChecker::changeRandomGemsToSameColor(1), 1);
    EXPECT_EQ(picture(10, 10), "DGYDGPPG\n");
}

TEST_F(MinMatchTest, RefillThatLeavesTooFewGroupsIsRecoloured) {
    // One group only: n = 1 needs two. The check runs on onEmptyFilled.
    paint(8, {"YPDGYPDO", "PDGYPDOD", "YYYPDGYO"});
    const std::string before = picture(8, 10);
    box->onEmptyFilled.dispatch();
    EXPECT_NE(picture(8, 10), before);
    paint(5, {"GGG"});
    const std::string enough = picture(5, 10);
    box->onEmptyFilled.dispatch();
    EXPECT_EQ(picture(5, 10), enough);  // a board with more than n groups is left alone
}

/// The count as the model's group search gives it: from every visible gem
/// not yet listed, bottom row first, the members findNeighbors lists (the
/// gem itself and its ready plain-colour gems of the same colour, 4-connected).
int groupsBySearch() {
    static int mark = 1000000;
    ++mark;
    int groups = 0;
    for (int r = GemBoxModel::ROWS - 1; r >= 0; --r)
        for (int c = 0; c < GemBoxModel::COLS; ++c) {
            Tile* t = GemBoxModel::getTile(c, r);
            if (!t || !t->isGem()) continue;
            auto* g = static_cast<Gem*>(t);
            if (g->markId == mark) continue;
            TileList members;
            GemBoxModel::findNeighbors(g, false, members, true, false, true, mark);
            g->markId = mark;
            if (members.size() >= 3) ++groups;
        }
    return groups;
}

TEST_F(MinMatchTest, CountsTheGroupsTheGroupSearchFindsOnRandomBoards) {
    // Every cell of the grid, the dirt band too, gets a gem; each round of the
    // loop empties some cells, gives the others a colour or a power-up, and
    // leaves some gems not ready (moving, going off, hidden): those join no
    // group but may start one of their own.
    std::vector<std::shared_ptr<Gem>> cells;
    for (int r = 0; r < GemBoxModel::ROWS + GemBoxModel::DIRT_ROWS; ++r)
        for (int c = 0; c < GemBoxModel::COLS; ++c) cells.push_back(gem(c, r, "Yellow"));
    std::mt19937 rng(7);
    const auto& colours = TileType::COMMON_GEMS();
    int sawMany = 0;
    for (int board = 0; board < 300; ++board) {
        const int palette = 2 + board % 4;  // fewer colours make bigger groups
        for (auto& g : cells) {
            g->state = TileState::READY;
            g->exploding = false;
            g->setVisible(true);
            const int roll = static_cast<int>(rng() % 20);
            if (roll == 0) {
                GemBoxModel::removeTile(g.get());
                continue;
            }
            if (!GemBoxModel::getTile(g->col(), g->row())) GemBoxModel::addTile(g);
            g->setType(roll == 1 ? TileType::FIREBALL : colours[rng() % static_cast<unsigned>(palette)]);
            if (roll == 2) g->state = TileState::MOVING;
            if (roll == 3) g->exploding = true;
            if (roll == 4) g->setVisible(false);
        }
        const int groups = groupsBySearch();
        if (groups > 4) ++sawMany;
        for (int n = 0; n <= groups + 1; ++n)
            ASSERT_EQ(MinMatchChecker::hasMinimalMatches(n), groups > n) << "board " << board << ", n " << n;
    }
    EXPECT_GT(sawMany, 50);
    for (auto& g : cells) g->state = TileState::READY;
}

}  // namespace
}  // namespace qrxtest
