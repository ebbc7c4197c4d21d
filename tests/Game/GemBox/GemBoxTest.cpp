/*
 * Checks the board as a whole: which components it registers and in what order, how its sprites
 * are layered, and how it behaves when paused, replaced or disposed. The model, the state flags
 * and the queue of delayed signals are static, so they outlive a single board, and several tests
 * here depend on that. Work queued by a tap is carried out by a later frame, not by the tap
 * itself.
 */
#include <limits>
#include <typeinfo>

#include "BoardFixture.h"
#include "Game/Core/DelayedSignal.h"
#include "Game/GemBox/component/ClickChecker_iOS_iPhone.h"
#include "Game/GemBox/component/Countdown_iOS_iPhone.h"
#include "Game/GemBox/component/DropDown.h"
#include "Game/GemBox/component/FreeDrillHitComponent.h"
#include "Game/GemBox/component/ImpulseBuyComponent.h"
#include "Game/GemBox/component/MinMatchChecker.h"
#include "Game/GemBox/component/RushMode_Android.h"
#include "Game/GemBox/component/TileMover.h"
#include "Game/GemBox/component/regenerator/DirtRegenerator_iOS_iPhone.h"

namespace qrxtest {
namespace {

using namespace qrx;

TEST_F(BoardTest, PhoneBoardRegistersThirtyOneComponentsOnceInTheFixedOrder) {
    makeBoard();
    auto comps = box->components();
    ASSERT_EQ(comps.size(), 31u);
    EXPECT_NE(dynamic_cast<TileMover*>(comps[0]), nullptr);
    EXPECT_NE(dynamic_cast<ClickChecker_iOS_iPhone*>(comps[3]), nullptr);
    EXPECT_NE(dynamic_cast<DropDown*>(comps[12]), nullptr);
    EXPECT_NE(dynamic_cast<DirtRegenerator_iOS_iPhone*>(comps[14]), nullptr);
    EXPECT_NE(dynamic_cast<Countdown_iOS_iPhone*>(comps[18]), nullptr);
    EXPECT_NE(dynamic_cast<RushMode_Android*>(comps[19]), nullptr);
    EXPECT_NE(dynamic_cast<MinMatchChecker*>(comps[28]), nullptr);
    EXPECT_NE(dynamic_cast<ImpulseBuyComponent*>(comps[29]), nullptr);
    EXPECT_NE(dynamic_cast<FreeDrillHitComponent*>(comps[30]), nullptr);
    // Update order: schedule, tap hint, gravity, clock, shake.
    std::vector<size_t> updates, ticks;
    // Finds the positions by interface, so moving a component, or giving one IUpdate or ITick,
    // changes these lists even when the total stays 31.
    for (size_t i = 0; i < comps.size(); ++i) {
        if (dynamic_cast<IUpdate*>(comps[i])) updates.push_back(i);
        if (dynamic_cast<ITick*>(comps[i])) ticks.push_back(i);
    }
    EXPECT_EQ(updates, (std::vector<size_t>{1, 4, 12, 18, 26}));
    EXPECT_EQ(ticks, (std::vector<size_t>{0, 6, 8, 9, 15, 19, 29}));

    // A second start must reuse the registered components; adding them again would raise the
    // count.
    box->stop();
    box->start();
    EXPECT_EQ(box->components().size(), 31u);
}

TEST_F(BoardTest, LayersAndColumnSpritesFollowTheGrid) {
    makeBoard();
    const auto& root = *box->container();
    ASSERT_EQ(root.numChildren(), 3u);
    EXPECT_EQ(root.getChildAt(0)->name(), "dynamicGridLayer");
    ASSERT_EQ(box->columnContainer()->numChildren(), 8u);
    EXPECT_EQ(box->columnContainer()->getChildAt(7)->name(), "col7");
    // The two kinds have different parents: a plain gem hangs in its own column's sprite, a
    // power-up in the layer shared by all columns.
    auto plain = gem(3, 2, "Purple");
    auto power = gem(4, 2, "Super");
    EXPECT_EQ(plain->parent(), box->columnContainer()->getChildAt(3));
    EXPECT_EQ(power->parent(), box->dynamicGridLayer().get());
}

TEST_F(BoardTest, PausedBoardKeepsItsQueuedTriggersUntilTheFirstFrameAfter) {
    makeBoard();
    GemBoxModel::dropdownLocked = true;
    paint(3, {"YYY"});
    tap(0, 3);
    GemBoxModel::pauseGame = true;
    frames(5);
    // One trigger for each of the three matched gems. Five paused frames deliver none of them, and
    // the first frame after the pause delivers all three.
    EXPECT_EQ(DelayedQueue::pending(), 3u);
    EXPECT_EQ(picture(3, 3), "YYY.....\n");
    GemBoxModel::pauseGame = false;
    frame();
    EXPECT_EQ(picture(3, 3), "........\n");
}

TEST_F(BoardTest, LateDisposeOfAnOlderBoardLeavesTheNewBoardAlone) {
    makeBoard();
    // Keeps the first board alive past its replacement, so that its dispose runs while the static
    // model already belongs to the second one. That dispose may clear the model only if its own
    // board is still the current one.
    auto old = box;
    box = std::make_shared<GemBox_Mobile>();
    box->start();
    GemBoxState::inInitializing = false;
    GemBoxModel::regenerateLocked = true;
    auto g = gem(0, 10, "Yellow");
    holdBand();
    old->dispose();  // the scene's delayed dispose of the previous round
    EXPECT_EQ(GemBoxModel::gemBox(), box.get());
    EXPECT_EQ(GemBoxModel::getTile(0, 10), g.get());
    EXPECT_FALSE(g->disposed());
    bool ready = false;
    // The ready signal is static and the callback writes to a local. Declared after that local,
    // the connection is destroyed first, so no later dispatch can reach a dead variable.
    platform::ScopedConnection c = GemBoxState::onReady().add([&] { ready = true; });
    frame();
    EXPECT_TRUE(ready);  // the new board's flags and signals still work
}

// A document without "TimeLeftToStartDrillDown" leaves the wait not a number:
// a drill made due by a tap then waits for nothing but a quiet board.
TEST_F(BoardTest, ADrillWaitThatIsNotANumberStartsTheDrillOnceTheFallsEnd) {
    // Ordered comparisons with this value are all false, so a countdown checked against it could
    // wait forever or not at all; the test pins the second.
    GameConfig::TIME_LEFT_TO_START_DRILL_DOWN = std::numeric_limits<double>::quiet_NaN();
    makeBoard();
    GemBoxModel::regenerateLocked = true;
    for (int c = 0; c < 8; ++c) {
        dirt(c, 9, "dirt_iron");
        dirt(c, 10, "dirt_iron");
        if (c < 3) dirt(c, 8, "dirt");  // the only dirt of the band's second row
    }
    paint(5, {"DPO", "OPD", "YYY"});
    int drills = 0;
    box->onDrilldownStart.add([&] { ++drills; });
    frames(60);
    ASSERT_EQ(drills, 0);
    // The three Y gems lie in row 7, right on the three dirts of row 8. Their match destroys those
    // dirts too, leaving only the iron rows 9 and 10 below.
    tap(0, 7);  // clears the band's top two rows; the gems above fall into them
    int n = 0;
    // At about 60 frames a second the limit of 300 is five seconds, while the 40 checked below is
    // about two thirds of one.
    while (drills == 0 && n < 300) {
        frame();
        ++n;
    }
    EXPECT_EQ(drills, 1);
    EXPECT_LT(n, 40);  // as soon as the falls end, well before a one-second wait
}

TEST_F(BoardTest, DisposeResetsTheModelAndSilencesTheSignals) {
    makeBoard();
    auto g = gem(1, 1, "Green");
    int heard = 0;
    box->onScoreChange.add([&] { ++heard; });
    box->dispose();
    EXPECT_EQ(GemBoxModel::gemBox(), nullptr);
    EXPECT_TRUE(g->disposed());
    // Dispatched by hand after the dispose: the signal can still be called, but its listener is
    // gone.
    box->onScoreChange.dispatch();
    EXPECT_EQ(heard, 0);
    box.reset();
}

}  // namespace
}  // namespace qrxtest
