#include "BoardFixture.h"
#include "platform/core/ErrorSink.h"
#include "support/SignalRecorder.h"
#include "support/TestWiring.h"

namespace qrxtest {
namespace {

using namespace qrx;

TEST_F(BoardTest, CellsOutsideTheGridAreEmptyAndTakenCellsAreNeverOverwritten) {
    makeBoard();
    auto a = gem(0, 14, "Yellow");  // the bottom buffer row is valid
    EXPECT_EQ(GemBoxModel::getTile(0, 14), a.get());
    EXPECT_EQ(GemBoxModel::getTile(-1, 0), nullptr);
    EXPECT_EQ(GemBoxModel::getTile(8, 0), nullptr);
    EXPECT_EQ(GemBoxModel::getTile(0, 15), nullptr);

    auto b = TilePool::fetchGem("Purple");
    b->_col = 0;
    b->_row = 14;
    EXPECT_FALSE(GemBoxModel::addTile(b));  // refused: the yellow gem keeps its cell
    EXPECT_EQ(GemBoxModel::getTile(0, 14), a.get());
    EXPECT_FALSE(GemBoxModel::removeTile(b.get()));  // not b's cell: left alone
    EXPECT_EQ(GemBoxModel::getTile(0, 14), a.get());
}

/// The empty cells of the play rows (of one column, or all with -1), counted cell by cell.
int recountEmptyPlayCells(int col = -1) {
    int empty = 0;
    for (int r = 0; r < GemBoxModel::ROWS; ++r)
        for (int c = 0; c < GemBoxModel::COLS; ++c)
            if (col < 0 || c == col) empty += GemBoxModel::getTile(c, r) == nullptr;
    return empty;
}

// The count the refill asks of every frame follows each write of the grid:
// placing, moving between the play rows and the band, refused moves, removal,
// recycling and the board's end.
TEST_F(BoardTest, TheEmptyPlayCellCountFollowsEveryWriteOfTheGrid) {
    makeBoard();
    EXPECT_EQ(GemBoxModel::emptyPlayCells(), GemBoxModel::COLS * GemBoxModel::ROWS);
    auto check = [&](const char* step) {
        EXPECT_EQ(GemBoxModel::emptyPlayCells(), recountEmptyPlayCells()) << step;
        for (int c = 0; c < GemBoxModel::COLS; ++c)
            EXPECT_EQ(GemBoxModel::emptyPlayCells(c), recountEmptyPlayCells(c)) << step << ", column " << c;
    };
    platform::ErrorSink::handler().install(qrxtest::wiringKey(), [](const std::string&, const std::string&) {});
    auto a = gem(0, 3, "Yellow");
    check("a gem in a play row");
    auto b = gem(1, 13, "Purple");
    check("a gem in the band");
    b->moveTo(1, 10, true);
    check("from the band into the play rows");
    a->moveTo(0, 12, true);
    check("from the play rows into the band");
    b->moveTo(2, 10, false, 0);
    check("a fall within the play rows");
    b->moveTo(0, 12, true);
    check("a refused move keeps its cell");
    auto c = TilePool::fetchGem("Green");
    c->moveTo(2, 10, true);
    check("a refused fresh tile is recycled");
    EXPECT_FALSE(GemBoxModel::removeTile(c.get()));
    check("removing a tile the cell does not hold");
    auto d = dirt(4, 6, "dirt_iron");
    check("dirt in a play row");
    TilePool::recycle(d);
    check("recycled dirt");
    EXPECT_TRUE(GemBoxModel::removeTile(b.get()));
    check("removed");
    box->dispose();
    EXPECT_EQ(GemBoxModel::emptyPlayCells(), 0);
    EXPECT_EQ(GemBoxModel::emptyPlayCells(0), 0);
    box.reset();
    platform::ErrorSink::handler().install(qrxtest::wiringKey(), nullptr);
}

// A move into a taken cell is refused: a tile on the board keeps its cell, a
// tile the grid never held goes back to its pool; neither lands as a node the
// grid does not hold.
TEST_F(BoardTest, AMoveIntoATakenCellKeepsTheOldCellOrRecyclesTheTile) {
    makeBoard();
    std::vector<std::string> reports;
    platform::ErrorSink::handler().install(qrxtest::wiringKey(),
                                           [&](const std::string&, const std::string& m) { reports.push_back(m); });
    auto a = gem(2, 5, "Yellow");
    auto b = gem(3, 5, "Purple");
    for (bool immediately : {true, false}) {
        reports.clear();
        b->moveTo(2, 5, immediately);
        EXPECT_EQ(GemBoxModel::getTile(2, 5), a.get());
        EXPECT_EQ(GemBoxModel::getTile(3, 5), b.get());
        EXPECT_EQ(b->col(), 3);
        EXPECT_TRUE(GemBoxModel::movingTiles.empty());
        EXPECT_EQ(reports.size(), 1u);
    }
    reports.clear();
    auto fresh = gem(2, 5, "Orange");
    EXPECT_EQ(GemBoxModel::getTile(2, 5), a.get());
    EXPECT_EQ(fresh->state, TileState::REGENERATING);
    EXPECT_EQ(fresh->parent(), nullptr);
    EXPECT_EQ(reports.size(), 2u);
    platform::ErrorSink::handler().install(qrxtest::wiringKey(), nullptr);
}

TEST_F(BoardTest, DrillRowsCountTheClearRowsFromTheTopOfTheBand) {
    makeBoard();
    struct Case {
        int firstDirtRow;  // rows of the band from here down hold dirt
        bool drill;
        int rows;
    };
    // The band is rows 7..10.
    for (const Case& c : {Case{9, true, 2}, Case{10, true, 2}, Case{11, true, 4}, Case{8, false, 1}}) {
        GemBoxModel::dispose();
        GemBoxModel::init(box.get());
        for (int r = c.firstDirtRow; r <= 10; ++r) dirt(0, r, "dirt");
        EXPECT_EQ(GemBoxModel::ifNeedDrilldown(), c.drill) << c.firstDirtRow;
        EXPECT_EQ(GemBoxModel::rowsToDrill(), c.rows) << c.firstDirtRow;
    }
}

TEST_F(BoardTest, FinalNamesSwapOnlyTheCellsMarkedOne) {
    GemBoxModel::COLS = 4;
    std::vector<std::string> data{"1", "1", "0", "0"};
    int swapped = 0;
    for (int i = 0; i < 200; ++i) {
        std::vector<std::string> names{"A", "B", "C", "D"};
        auto out = GemBoxModel::getDirtFinalNames(data, names);
        ASSERT_EQ(out.size(), 4u);
        EXPECT_EQ(out[2], "C");
        EXPECT_EQ(out[3], "D");
        if (out[0] == "B") ++swapped;
    }
    EXPECT_GT(swapped, 60);
    EXPECT_LT(swapped, 140);
    std::vector<std::string> shortNames{"A", "B"};
    EXPECT_THROW(GemBoxModel::getDirtFinalNames(data, shortNames), std::runtime_error);
}

TEST_F(BoardTest, TimeLockByTheTutorialNeedsItsOwnOrARepeatedUnlock) {
    GemBoxModel::setTimeLocked(true, "FTUE");
    EXPECT_TRUE(GemBoxModel::timeLockedByFTUE());
    GemBoxModel::setTimeLocked(false);
    EXPECT_TRUE(GemBoxModel::timeLocked());
    GemBoxModel::setTimeLocked(false);
    EXPECT_FALSE(GemBoxModel::timeLocked());
}

TEST_F(BoardTest, CountersAndHolders) {
    GemBoxModel::addPowerUpSpawn("FireBall");
    GemBoxModel::addPowerUpSpawn("FireBall");
    EXPECT_EQ(GemBoxModel::getPowerUpSpawnCount("FireBall"), 2);
    EXPECT_EQ(GemBoxModel::getPowerUpUseCount("FireBall"), 0);
    GemBoxModel::setShakeTime(0.1);
    EXPECT_EQ(GemBoxModel::shakeTime(), 0);
    EXPECT_EQ(GemBoxModel::getPowerUpToCounterName().at("SplatterBomb"), "paint");
}

TEST_F(BoardTest, ExplodeOneTileSparesAStrongDirtHitFromAPlainGem) {
    makeBoard();
    auto iron = dirt(2, 8, "dirt_iron");
    auto plain = gem(3, 8, "Yellow");
    SignalRecorder exploded(box->onTileExploded);
    GemBoxModel::explodeOneTile(iron, plain);
    EXPECT_EQ(iron->health(), 3);
    EXPECT_EQ(exploded.count(), 0u);
    GemBoxModel::explodeOneTile(iron);  // without a source: a kill
    EXPECT_EQ(exploded.count(), 1u);
    EXPECT_EQ(GemBoxModel::getTile(2, 8), nullptr);
}

TEST_F(BoardTest, NextFriendDepthSkipsShallowEvenAndAverageDepths) {
    GameConfig::setCurrentDirtGenerateRules("Default");
    makeBoard();
    services->average = 10;
    GemBoxModel::friendUidsWillHelp = {"7"};
    GemBoxModel::nextFriendInDirtDepth = -1;
    EXPECT_EQ(GemBoxModel::getNextFriendInDirtDepth(), 11);
    GemBoxModel::nextFriendInDirtDepth = -1;
    gem(0, 0, "Friend");  // one friend on the board at a time
    EXPECT_EQ(GemBoxModel::getNextFriendInDirtDepth(), -1);
}

}  // namespace
}  // namespace qrxtest
