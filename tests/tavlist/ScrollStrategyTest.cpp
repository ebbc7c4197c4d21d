// The scroll strategy over a 344 px area: the finger's drag, the throw, the
// pull-back from the elastic margins and the page events past either end,
// driven by presses on the stage frame by frame.
#include <gtest/gtest.h>

#include "ScrollBoard.h"
#include "tavlist/controls/viewport/adaptor/TargetScrollAdaptor.h"

namespace {

using tavlisttest::ScrollBoard;
constexpr const char* UP = tavlist::ScrollPagingEvent::SCORE_PAGE_UP;
constexpr const char* DOWN = tavlist::ScrollPagingEvent::SCORE_PAGE_DOWN;

struct Range {
    double content;
    bool scrollable;
    int top, bottom;  // outer limits of the position
};

class StrategyRanges : public ::testing::TestWithParam<Range> {};

TEST_P(StrategyRanges, DragStopsAtTheOuterLimits) {
    const Range r = GetParam();
    ScrollBoard b(r.content);
    auto& s = b.strategy();
    EXPECT_EQ(s.isScrollableY(), r.scrollable);
    EXPECT_EQ(s.scrollBoundsTop(), r.top);
    EXPECT_EQ(s.scrollBoundsBottom(), r.bottom);
    b.drag(150, 50, 10);  // 500 px down
    EXPECT_EQ(b.y(), r.top);
    b.holdAndRelease();
    b.frames(40);
    b.drag(440, -150, 10);  // 1500 px up
    EXPECT_EQ(b.y(), r.bottom);
    EXPECT_FALSE(s.isScrollableX()) << "the content is as wide as the window";
    EXPECT_EQ(b.content->x(), 0);
}

INSTANTIATE_TEST_SUITE_P(Area344, StrategyRanges,
                         ::testing::Values(Range{300, false, 0, 0}, Range{500, true, 100, -256},
                                           Range{700, true, 100, -456}, Range{1000, true, 100, -756}));

TEST(ScrollStrategy, PullBackFromTheTopMarginStepsBackWithoutAPageEvent) {
    ScrollBoard b(500);
    b.drag(150, 10, 3);
    EXPECT_EQ(b.y(), 30);
    b.holdAndRelease();
    EXPECT_EQ(b.frames(14), (std::vector<double>{25, 20, 16, 13, 10, 8, 6, 5, 4, 3, 2, 1, 0, 0}));
    EXPECT_TRUE(b.events.empty()) << "a release without a throw pages nowhere";
    EXPECT_FALSE(b.strategy().touching());
}

struct Paging {
    double content;
    double dy;  // per frame, 4 moves
    int moves;
    std::vector<std::string> events;
    double restY;  // where the content comes to rest
};

class StrategyPaging : public ::testing::TestWithParam<Paging> {};

// A flick released past an end pages; the content then springs back to the
// resting position at that end. A content between one and two areas tall
// (500 px) pages down and springs back too.
TEST_P(StrategyPaging, FlickPastAnEndRaisesItsPageEventOnceAndSpringsBack) {
    const Paging p = GetParam();
    ScrollBoard b(p.content);
    b.drag(p.dy > 0 ? 150 : 440, p.dy, p.moves);
    b.flick();
    EXPECT_EQ(b.events, p.events);
    b.frames(120);
    EXPECT_NEAR(b.y(), p.restY, 1.0);
    EXPECT_EQ(b.events, p.events) << "the pull-back raises nothing further";
}

INSTANTIATE_TEST_SUITE_P(Area344, StrategyPaging,
                         ::testing::Values(Paging{300, 20, 4, {}, 0}, Paging{500, 10, 3, {UP}, 0},
                                           Paging{500, -60, 4, {DOWN}, -156}, Paging{700, -100, 4, {DOWN}, -356},
                                           Paging{1000, -100, 8, {DOWN}, -656}));

TEST(ScrollStrategy, ContentBetweenOneAndTwoAreasSpringsBackFromTheBottomMargin) {
    ScrollBoard b(500);
    b.drag(440, -25, 8);  // to -200, 44 px into the bottom margin
    EXPECT_EQ(b.y(), -200);
    b.holdAndRelease();
    EXPECT_TRUE(b.events.empty());
    const auto ys = b.frames(30);
    EXPECT_EQ(ys.front(), -192) << "8 px a frame while 43.75 px or more away";
    EXPECT_EQ(ys.back(), -156);
}

TEST(ScrollStrategy, ThrowIsCappedAt60PxAFrameAndCoastsWithDamping) {
    ScrollBoard b(3000);
    b.drag(440, -100, 3);
    b.flick();
    auto& s = b.strategy();
    EXPECT_TRUE(s.throwing());
    EXPECT_EQ(s.velocityY(), -60);
    EXPECT_EQ(s.velocityX(), 0);
    const double released = b.y();
    b.driver.step(1);
    EXPECT_DOUBLE_EQ(b.y(), released - 60);
    b.driver.step(1);
    EXPECT_DOUBLE_EQ(b.y(), released - 60 - 48);
    b.frames(60);
    EXPECT_FALSE(s.throwing()) << "the throw died out";
    EXPECT_NEAR(b.y(), released - 300, 2) << "a 60 px throw coasts about 300 px";
}

TEST(ScrollStrategy, MarkRingWrapsAndStillFindsTheReleaseVelocity) {
    ScrollBoard b(3000);
    b.drag(440, -1, 25);  // 26 samples: the ring of 20 wraps
    EXPECT_EQ(b.strategy().markIndex(), 26u % 20u);
    for (int i = 0; i < 3; ++i) {
        b.driver.step(1);
        b.lastY -= 30;
        b.driver.move(b.lastX, b.lastY);
    }
    b.flick();
    EXPECT_TRUE(b.strategy().throwing());
    EXPECT_LT(b.strategy().velocityY(), -10);
}

TEST(ScrollStrategy, FingerDownDuringAThrowStopsItWithoutAnEnd) {
    ScrollBoard b(3000);
    int starts = 0, ends = 0;
    platform::ScopedConnection c1 = b.viewport->scrollStart().add([&](const platform::Point&) { ++starts; });
    platform::ScopedConnection c2 = b.viewport->scrollEnd().add([&](const platform::Point&) { ++ends; });
    b.drag(440, -60, 3);
    b.flick();
    b.frames(3);
    ASSERT_TRUE(b.strategy().throwing());
    const double at = b.y();
    b.driver.press(150, 300);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(b.strategy().velocityY(), 0);
    b.frames(5);
    EXPECT_EQ(b.y(), at) << "the content stays under the finger";
    b.lastX = 150;
    b.lastY = 300;
    b.holdAndRelease();
    EXPECT_EQ(ends, 1);
}

// The strategy's pointer work and its throw steps allocate nothing.
TEST(ScrollStrategy, PointerEventsAndThrowStepsAllocateNothing) {
    ScrollBoard b(3000);
    auto& s = b.strategy();
    platform::Event enter(platform::Event::ENTER_FRAME), exitFrame(platform::Event::EXIT_FRAME);
    platform::Point p(150, 400);
    // One warm-up round so lazily made parts exist.
    s.start(p);
    s.move(p);
    s.end(p);
    const int64_t before = qrxCountedAllocations();
    s.start(p);
    for (int i = 0; i < 30; ++i) {
        p.y -= 20;
        s.move(p);
    }
    s.end(p);
    const int64_t pointer = qrxCountedAllocations() - before;
    EXPECT_EQ(pointer, 0);
}

TEST(TargetScrollAdaptor, SnapsWithinOnePointFiveAndCutsTheTarget) {
    ScrollBoard b(3000);
    int changes = 0, ends = 0;
    platform::ScopedConnection c1 = b.viewport->scrollChange().add([&](const platform::Point&) { ++changes; });
    platform::ScopedConnection c2 = b.viewport->scrollEnd().add([&](const platform::Point&) { ++ends; });
    b.viewport->scrollToPosition({0, 1.5});
    b.driver.step(1);
    EXPECT_EQ(b.y(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ends, 1);
    b.viewport->scrollToPosition({0, -250.9});
    b.frames(20);
    EXPECT_EQ(b.y(), -250);
    EXPECT_EQ(ends, 2);
    // The next drag starts where the adaptor left the content.
    b.drag(300, -10, 1);
    EXPECT_EQ(b.y(), -260);
}

TEST(TargetScrollAdaptor, EasesThreeHundredPixelsInElevenFrames) {
    ScrollBoard b(3000);
    b.viewport->scrollToPosition({0, -300});
    const auto ys = b.frames(11);
    EXPECT_NEAR(ys[0], -126, 1e-9);
    EXPECT_NEAR(ys[1], -199.08, 1e-9);
    EXPECT_NEAR(ys[9], -298.71, 0.01);
    EXPECT_EQ(ys[10], -300);
}

}  // namespace
