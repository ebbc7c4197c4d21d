#include "BoardFixture.h"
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

}  // namespace
}  // namespace qrxtest
