// The viewport's touch context and the list's tap recognizer, pressed on the
// stage with the virtual clock moved between press and release.
#include <gtest/gtest.h>

#include "ListFixture.h"
#include "ScrollBoard.h"
#include "platform/display/UpdateAfterEvent.h"

namespace {

using tavlisttest::ListFixture;
using tavlisttest::rows;
using tavlisttest::ScrollBoard;

struct TapCase {
    int64_t heldMs;
    double moved;
    bool tap;
};

class TapRule : public ListFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapRule, SelectsOnlyAShortStillPress) {
    const TapCase c = GetParam();
    list->setDataProvider(rows(5));
    driver.step(1);
    driver.move(100, 20);
    driver.press(100, 20);
    advance(c.heldMs);
    if (c.moved != 0) driver.move(100 + c.moved, 20);
    driver.release(100 + c.moved, 20);
    EXPECT_EQ(list->selectedIndex(), c.tap ? 0 : -1);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, TapRule,
                         ::testing::Values(TapCase{300, 0, true}, TapCase{500, 11, true}, TapCase{700, 0, false},
                                           TapCase{200, 15, false}, TapCase{200, 12, false}));

TEST(ScrollViewportContext, ShortGestureEndsAtTheLastMoveAndALongOneAtTheRelease) {
    ScrollBoard b(3000);
    b.driver.press(150, 300);
    b.driver.move(150, 290);
    b.driver.release(150, 250);  // a release further on than the last move
    EXPECT_EQ(b.strategy().workingY(), -10) << "short: the last move's point";
    ScrollBoard l(3000);
    l.driver.press(150, 300);
    l.advance(700);
    l.driver.move(150, 295);
    l.driver.release(150, 293);
    EXPECT_EQ(l.strategy().workingY(), -7) << "long: the release point";
    EXPECT_GT(platform::redrawRequests(), 2) << "each pointer event asks for a redraw";
}

TEST(ScrollViewportContext, ScrollAskedBeforeTheStagePlaysWhenItArrives) {
    qrxtest::ProcessReset reset;
    qrxtest::StageDriver driver(480, 800);
    auto vp = tavlist::TavlistComponent::create<tavlist::ScrollViewport>();
    vp->setHeight(344);
    auto content = std::make_shared<tavlist::ScrollListHolder>();
    content->setContentWidth(100);
    content->setContentHeight(2000);
    vp->setContent(content);
    vp->scrollToPosition({0, -400});
    vp->scrollToPosition({0, -300});
    EXPECT_EQ(vp->pendingScrollRequests(), 2u);
    driver.step(5);
    EXPECT_EQ(content->y(), 0) << "nothing moves off the stage";
    driver.stage().addChild(vp);
    EXPECT_EQ(vp->pendingScrollRequests(), 0u);
    driver.step(20);
    EXPECT_EQ(content->y(), -300) << "the last request decides";
}

// Refresh puts the content and the strategy back together, so the next drag
// starts at the top instead of jumping back by the old offset.
TEST(ScrollViewportContext, RefreshAndResetPutContentAndStrategyAtTheOrigin) {
    for (bool refresh : {true, false}) {
        ScrollBoard b(3000);
        b.drag(440, -60, 5);
        b.holdAndRelease();
        ASSERT_EQ(b.y(), -300);
        if (refresh)
            b.viewport->refresh();
        else
            b.viewport->reset();
        EXPECT_EQ(b.y(), 0);
        EXPECT_EQ(b.strategy().position(), platform::Point(0, 0));
        b.drag(300, -10, 1);
        EXPECT_EQ(b.y(), -10) << (refresh ? "refresh" : "reset");
    }
}

// A release that the context cannot see still ends the gesture, so the
// content is pulled back out of the margin.
TEST(ScrollViewportContext, HidingOrLeavingTheStageEndsTheGesture) {
    for (bool hide : {true, false}) {
        ScrollBoard b(3000);
        b.drag(150, 10, 3);
        ASSERT_TRUE(b.strategy().touching());
        if (hide) {
            b.viewport->setVisible(false);
            b.driver.step(8);
            b.driver.release(150, b.lastY);
        } else {
            b.driver.stage().removeChild(b.viewport.get());
        }
        EXPECT_FALSE(b.strategy().touching()) << (hide ? "hidden" : "off the stage");
        b.frames(30);
        EXPECT_EQ(b.y(), 0) << "pulled back from the top margin";
    }
}

TEST(ScrollViewportContext, SettingANewContextDisposesTheOldOne) {
    ScrollBoard b(3000);
    auto old = b.viewport->context();
    b.viewport->setContext(old);
    EXPECT_EQ(b.viewport->context(), old);
    EXPECT_TRUE(old->isActive());
    auto next =
        std::make_shared<tavlist::ScrollViewportMouseContext>(std::make_shared<tavlist::BaseScrollViewportStrategy>());
    b.viewport->setContext(next);
    EXPECT_FALSE(old->isActive());
    EXPECT_TRUE(next->isActive()) << "the viewport is on the stage";
    b.drag(300, -10, 2);
    EXPECT_EQ(b.y(), -20);
}

}  // namespace
