#include "BoardFixture.h"
#include "Game/GemBox/component/exploder/ColoredExploder.h"
#include "Game/GemBox/component/exploder/StarFall.h"
#include "support/SignalRecorder.h"

namespace qrxtest {
namespace {

using namespace qrx;

class ExploderTest : public BoardTest {
protected:
    void SetUp() override {
        makeBoard();
        GemBoxModel::dropdownLocked = true;  // the patterns, before anything falls
        GemBoxModel::regenerateLocked = true;
    }
    void trigger(const std::shared_ptr<Tile>& t) {
        box->onTriggerExplode.dispatch(t, nullptr);  // as the round's end sets power-ups off
        frame();
    }
};

TEST_F(ExploderTest, PlainGroupHitsTheDirtTouchingIt) {
    holdBand();
    paint(9, {"YYY"});
    auto packed = dirt(1, 10, "dirt_packed");
    auto iron = dirt(3, 9, "dirt_iron");
    tap(0, 9);
    frame();
    EXPECT_EQ(packed->health(), 1);  // one hit of two
    EXPECT_EQ(iron->health(), 3);    // strong: plain gems cannot hurt it
    paint(9, {"PPP"});
    tap(0, 9);
    frame();
    EXPECT_EQ(GemBoxModel::getTile(1, 10), nullptr);  // a second match beside it destroys it
}

TEST_F(ExploderTest, BombTakesItsSquareAndDamagesStrongDirt) {
    paint(4, {"YPDG", "..YD", "DG.Y"});
    auto bomb = gem(1, 5, "Red");
    gem(0, 5, "Super");
    auto iron = dirt(2, 6, "dirt_iron");
    trigger(bomb);
    // The 3x3 around (1,5): columns 0..2, rows 4..6; the Super gem stays,
    // and the strong dirt takes the bomb's three hit points.
    EXPECT_EQ(picture(4, 6), "...G....\ns..D....\n...Y....\n");
    EXPECT_EQ(iron->health(), 0);
    EXPECT_EQ(GemBoxModel::getPowerUpUseCount("Red"), 1);
}

TEST_F(ExploderTest, CrossTakesItsRowAndColumnButNotOtherPowerUps) {
    holdBand();
    paint(3, {"YPDGYPDO", "PD.YPD.D", "DGYPDGYO"});
    auto cross = gem(2, 4, "Super");
    gem(6, 4, "FireBall");
    trigger(cross);
    EXPECT_EQ(picture(3, 5), "YP.GYPDO\n......f.\nDG.PDGYO\n");
    EXPECT_EQ(services->sounds[0], "SFX_VOICE_NOVA_FLARE");
}

TEST_F(ExploderTest, StarFallMeteorsDestroyTheirColumnDownToTheFirstDirt) {
    paint(5, {"YPD.YPDO", "PDGYPDOD"});
    for (int c = 0; c < 8; ++c) dirt(c, 7, c == 5 ? "dirt_packed" : "dirt");
    auto bomb = gem(3, 5, "StarFallBomb");
    trigger(bomb);
    auto* fall = box->getCompByType<StarFall>();
    ASSERT_EQ(fall->meteors().size(), 1u);
    EXPECT_EQ(fall->meteors().begin()->first, 3);
    EXPECT_EQ(GemBoxModel::lockedCols, std::vector<int>{3});
    frames(120);
    // Three meteors: the bomb's column and two more columns chosen by the
    // dirt of the band's top row; each stops after its first dirt.
    int clearedCols = 0;
    for (int c = 0; c < 8; ++c)
        if (!GemBoxModel::getTile(c, 6) && (!GemBoxModel::getTile(c, 7) || GemBoxModel::getTile(c, 7)->health() < 2))
            ++clearedCols;
    EXPECT_EQ(clearedCols, 3);
    EXPECT_EQ(GemBoxModel::getTile(3, 7), nullptr);
    EXPECT_TRUE(GemBoxModel::lockedCols.empty());
    EXPECT_FALSE(GemBoxState::inStarfall);
}

TEST_F(ExploderTest, FireBallBurstsThreeTimesAroundItsCurrentCell) {
    GemBoxModel::dropdownLocked = false;
    for (int c = 0; c < 8; ++c)
        for (int r = 8; r <= 10; ++r) dirt(c, r, "dirt_iron");
    auto ball = gem(3, 2, "FireBall");
    SignalRecorder exploded(box->onTileExploded);
    trigger(ball);
    EXPECT_TRUE(GemBoxState::inFireball);
    frames(80);  // it falls onto the dirt between bursts and burns there
    EXPECT_FALSE(GemBoxState::inFireball);
    std::map<int, int> burntByRow;
    for (auto& [t, src] : exploded.calls)
        if (t->isDirt()) ++burntByRow[t->row()];
    // Each burst burns the three dirts under the ball's cell of the moment.
    EXPECT_EQ(burntByRow, (std::map<int, int>{{8, 3}, {9, 3}, {10, 3}}));
    EXPECT_EQ(exploded.calls.back(), std::make_tuple(GemBox::TilePtr(ball), GemBox::TilePtr(ball)));
}

TEST_F(ExploderTest, SplatterColoursThreeBlocksAndASecondOneWaits) {
    paint(0, {"YPDGYPD.", "PDGYPDO.", "DGYPDGYO", "YPDGYPDO", "PDGYPDOD", "DGYPDGYO"});
    auto splat = gem(7, 0, "SplatterBomb");
    auto second = gem(7, 1, "SplatterBomb");
    auto* painter = box->getCompByType<ColoredExploder>();
    ASSERT_EQ(painter->POSES.size(), 4u);  // columns 0..5, rows 0..5 on this grid
    trigger(splat);
    trigger(second);
    EXPECT_EQ(GemBoxModel::getTile(7, 1), second.get());  // stays; its use still counts
    EXPECT_EQ(GemBoxModel::getPowerUpUseCount("SplatterBomb"), 2);
    frames(70);
    EXPECT_FALSE(painter->colouring());
    int orangeBlocks = 0;
    for (const auto& b : painter->POSES) {
        bool all = true;
        for (int c = b.col; c < b.col + 3; ++c)
            for (int r = b.row; r < b.row + 3; ++r) all = all && GemBoxModel::getTile(c, r)->type() == "Orange";
        orangeBlocks += all;
    }
    EXPECT_EQ(orangeBlocks, 3);
}

TEST_F(ExploderTest, AQueuedTriggerOfAGoneTileDoesNothing) {
    auto bomb = gem(2, 5, "Red");
    box->onTriggerExplode.dispatch(bomb, nullptr);
    box->onTriggerExplode.dispatch(bomb, nullptr);
    SignalRecorder exploded(box->onTileExploded);
    frame();
    EXPECT_EQ(exploded.count(), 1u);
    EXPECT_EQ(GemBoxModel::getPowerUpUseCount("Red"), 1);
}

// A fire ball taken off the board while it burns (here by hand) is not
// recycled or reported by its last burst: the tile is no longer in play.
TEST_F(ExploderTest, AFireBallGoneBeforeItsLastBurstIsNotExplodedAgain) {
    auto ball = gem(3, 5, "FireBall");
    SignalRecorder exploded(box->onTileExploded);
    trigger(ball);
    ASSERT_TRUE(GemBoxState::inFireball);
    GemBoxModel::removeTile(ball.get());
    frames(80);
    EXPECT_FALSE(GemBoxState::inFireball);
    for (auto& [t, src] : exploded.calls) EXPECT_NE(t, GemBox::TilePtr(ball));
    EXPECT_NE(ball->state, TileState::REGENERATING);
}

}  // namespace
}  // namespace qrxtest
