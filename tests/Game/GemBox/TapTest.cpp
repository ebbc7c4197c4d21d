#include "BoardFixture.h"
#include "Game/Core/DelayedSignal.h"
#include "support/SignalRecorder.h"

namespace qrxtest {
namespace {

using namespace qrx;

class TapTest : public BoardTest {
protected:
    void SetUp() override {
        makeBoard();
        GemBoxModel::dropdownLocked = true;  // look at explosions before anything falls
    }
};

TEST_F(TapTest, NothingHappensInTheFrameOfTheTap) {
    paint(8, {"YYY"});
    SignalRecorder trigger(box->onTriggerExplode);
    tap(1, 8);
    EXPECT_EQ(DelayedQueue::pending(), 3u);  // pre-click, trigger, click: only queued
    EXPECT_EQ(trigger.count(), 0u);
    EXPECT_EQ(picture(8, 8), "YYY.....\n");
    frame();
    EXPECT_EQ(trigger.count(), 1u);
    EXPECT_EQ(picture(8, 8), "........\n");
    EXPECT_EQ(GemBoxModel::totalClick, 1);
}

TEST_F(TapTest, GroupsAreFourConnectedAndTwoIsTooFew) {
    // Y at (0,8) and (1,8); (2,7) touches (1,8) only diagonally.
    paint(7, {"..Y", "YY.", "PPP"});
    SignalRecorder<> error(box->onClickError);
    tap(0, 8);
    EXPECT_EQ(error.count(), 1u);  // at once, not delayed
    EXPECT_TRUE(static_cast<Gem*>(GemBoxModel::getTile(0, 8))->dark());
    EXPECT_TRUE(static_cast<Gem*>(GemBoxModel::getTile(1, 8))->dark());
    EXPECT_FALSE(static_cast<Gem*>(GemBoxModel::getTile(2, 7))->dark());
    EXPECT_EQ(DelayedQueue::pending(), 0u);
    advance(300);
    EXPECT_FALSE(static_cast<Gem*>(GemBoxModel::getTile(0, 8))->dark());  // the flash lasts 300 ms

    SignalRecorder success(box->onClickSuccess);
    tap(2, 9);
    frame();
    ASSERT_EQ(success.count(), 1u);
    auto& [tapped, group] = success.calls[0];
    EXPECT_EQ(group->size(), 3u);
    EXPECT_EQ(group->tiles.front(), tapped);  // the tapped gem leads its group
    EXPECT_EQ(picture(7, 9), "..Y.....\nYY......\n........\n");
}

TEST_F(TapTest, PressesThatTapNothingAreStillCounted) {
    paint(8, {"YYY"});
    dirt(4, 8, "dirt");
    struct Case {
        const char* what;
        double x, y;
        bool paused;
        bool restricted;
        int counted;
    };
    const Case cases[] = {
        {"empty cell", 7 * 40 + 5, 8 * 40 + 5, false, false, 1},
        {"dirt", 4 * 40 + 5, 8 * 40 + 5, false, false, 1},
        {"paused", 45, 8 * 40 + 5, true, false, 0},
        {"outside the tutorial's squares", 45, 8 * 40 + 5, false, true, 1},
    };
    for (const Case& c : cases) {
        GemBoxModel::totalClick = 0;
        GemBoxModel::pauseGame = c.paused;
        GemBoxModel::restrictPos.clear();
        if (c.restricted) GemBoxModel::restrictPos.push_back({400, 400});
        StageEvents::press().dispatch(c.x, c.y);
        EXPECT_EQ(GemBoxModel::totalClick, c.counted) << c.what;
        EXPECT_EQ(DelayedQueue::pending(), 0u) << c.what;
    }
    GemBoxModel::pauseGame = false;
    GemBoxModel::restrictPos = {{40, 320}};  // the square of cell (1, 8), bounds included
    StageEvents::press().dispatch(40, 320);
    EXPECT_EQ(DelayedQueue::pending(), 3u);
}

TEST_F(TapTest, RushModeTakesTouchingGemsOfOtherColoursIntoGroupsOfThree) {
    paint(7, {"PDPP", "YYYO", "GDDO"});
    GemBoxState::inRushMode = true;
    auto group = GemBoxModel::findNeighbors(static_cast<Gem*>(GemBoxModel::getTile(0, 8)));
    // The yellow three, then every other plain gem touching them, in the order found.
    EXPECT_EQ(group->size(), 3u + 7u);
    auto two = GemBoxModel::findNeighbors(static_cast<Gem*>(GemBoxModel::getTile(1, 9)));
    EXPECT_EQ(two->size(), 2u);  // a group of two takes none
    GemBoxState::inRushMode = false;
    EXPECT_EQ(GemBoxModel::findNeighbors(static_cast<Gem*>(GemBoxModel::getTile(0, 8)))->size(), 3u);
}

TEST_F(TapTest, TheGroupSearchMeetsCellsInItsDirectionsOrderAndStopsAtTheGridsEdges) {
    // Yellows across the top corners: the left three touch side by side, the
    // right two only corner to corner, against the top and right edges.
    const int last = GemBoxModel::COLS - 1;
    std::string top(static_cast<size_t>(GemBoxModel::COLS), '.'), below = top;
    top[0] = top[1] = top[static_cast<size_t>(last)] = 'Y';
    below[1] = below[static_cast<size_t>(last - 1)] = 'Y';
    paint(0, {top, below});
    const auto cells = [](int col, int row, bool diagonals) {
        TileList found;
        GemBoxModel::findNeighbors(static_cast<Gem*>(GemBoxModel::getTile(col, row)), diagonals, found);
        std::vector<std::pair<int, int>> out;
        for (const auto& t : found) out.emplace_back(t->col(), t->row());
        return out;
    };
    using Cells = std::vector<std::pair<int, int>>;
    struct Case {
        int col, row;
        bool diagonals;
        Cells expected;
    };
    const Case cases[] = {
        {0, 0, false, {{0, 0}, {1, 0}, {1, 1}}},     {1, 1, false, {{1, 1}, {1, 0}, {0, 0}}},
        {0, 0, true, {{0, 0}, {1, 0}, {1, 1}}},      {last, 0, false, {{last, 0}}},
        {last, 0, true, {{last, 0}, {last - 1, 1}}}, {last - 1, 1, true, {{last - 1, 1}, {last, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cells(c.col, c.row, c.diagonals), c.expected) << c.col << "," << c.row << " " << c.diagonals;
}

TEST_F(TapTest, TwoTapsOnOneGroupBeforeTheNextFrameCountItOnce) {
    GemBoxModel::choicePowerUps = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"Super"});
    paint(8, {"PPP"});
    tap(0, 8);
    tap(2, 8);  // the board has not changed yet: accepted too
    EXPECT_EQ(DelayedQueue::pending(), 6u);
    SignalRecorder success(box->onClickSuccess);
    frame();
    EXPECT_EQ(success.count(), 2u);  // both taps still raise their signals
    EXPECT_EQ(GemBoxModel::gemsCollection["Purple"]._totalCollected, 3);
    EXPECT_EQ(GemBoxModel::score(), 300);
    EXPECT_EQ(services->hud, (std::vector<std::string>{"bar:Purple"}));
    EXPECT_FALSE(std::get<1>(success.calls[0])->expired);
    EXPECT_TRUE(std::get<1>(success.calls[1])->expired);
}

// A burning fire ball stays in its cell until its last burst: a second tap
// on it before the next frame is stale too, not a second burn.
TEST_F(TapTest, TwoTapsOnAFireBallBeforeTheNextFrameBurnItOnce) {
    paint(7, {"YPOYP", "PODPO"});
    gem(1, 9, "FireBall");
    tap(1, 9);
    tap(1, 9);
    SignalRecorder success(box->onClickSuccess);
    frame();
    ASSERT_EQ(success.count(), 2u);
    EXPECT_FALSE(std::get<1>(success.calls[0])->expired);
    EXPECT_TRUE(std::get<1>(success.calls[1])->expired);
    EXPECT_EQ(GemBoxModel::getPowerUpUseCount("FireBall"), 1);
    EXPECT_EQ(std::count(services->effects.begin(), services->effects.end(), "type:FireBall"), 1);
}

TEST_F(TapTest, APowerUpIsAcceptedAloneAndJoinsItsGroup) {
    gem(3, 8, "ScrambleBomb");
    SignalRecorder success(box->onClickSuccess);
    tap(3, 8);
    EXPECT_EQ(services->gemMatches, 0);  // the phone reports a match of none
    frame();
    ASSERT_EQ(success.count(), 1u);
    EXPECT_EQ(std::get<1>(success.calls[0])->size(), 1u);
    EXPECT_EQ(GemBoxModel::getTile(3, 8), nullptr);
}

}  // namespace
}  // namespace qrxtest
