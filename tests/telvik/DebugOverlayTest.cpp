// The performance tracker's developer overlay on a display tree: the spinners'
// slices and colours, the key gate and the display-object commands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/display/KeyboardEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "support/ProcessReset.h"
#include "telvik/FullRedrawForcer.h"
#include "telvik/FunkySpinner.h"
#include "telvik/Samplers.h"
#include "telvik/TelvikTrackerDebug.h"
#include "telvik/TelvikTrackers.h"
#include "telvik/Trace.h"

using telvik::FunkySpinner;
using telvik::TelvikTrackerDebug;

namespace {

struct OverlayTest : ::testing::Test, qrxtest::ProcessReset {
    OverlayTest() {
        telvik::traceOutput() = [this](const std::string& l) { lines.push_back(l); };
        stage = std::make_shared<platform::Stage>(800, 480);
        root = std::make_shared<platform::Sprite>();
        stage->addChild(root);
    }
    /// The debug tracker of a base tracker, shown in the root with its two spinners.
    TelvikTrackerDebug& overlay() {
        base.activateDebugTracking(root.get());
        return *base.debugTracker();
    }
    void key(uint32_t code) { stage->injectKey(true, code); }
    std::vector<int> indices(const FunkySpinner& s) {
        std::vector<int> out;
        for (int i = 0; i < FunkySpinner::totalNumSlices; ++i) out.push_back(s.colorIndexOf(i));
        return out;
    }
    std::string last(int back = 0) { return lines.size() > size_t(back) ? lines[lines.size() - 1 - back] : ""; }
    std::vector<std::string> lines;
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<platform::Sprite> root;
    telvik::TelvikTrackerBase base{"sess"};
};

}  // namespace

TEST_F(OverlayTest, SpinnerSlicesFollowTheNewestFifteenFrameTimes) {
    auto s = std::make_shared<FunkySpinner>(100, 100, 50);
    ASSERT_EQ(s->numChildren(), 150);
    // Slice 0 starts straight above the centre; the spiral ends near 1.7 px.
    EXPECT_NEAR(s->slice(0).pointsX()[0], 100, 1e-9);
    EXPECT_NEAR(s->slice(0).pointsY()[0], 50, 1e-9);
    EXPECT_NEAR(s->slice(149).pointsY()[2] - 100, 50 * std::pow(FunkySpinner::silverSpiralC, 3.5), 1e-9);
    EXPECT_EQ(indices(*s), std::vector<int>(150, 16));

    struct Case {
        double ms;
        int samples;
        std::vector<int> head;  // the colour indices of the first slices; the rest white
    };
    const Case cases[] = {
        {45, 15, {0, 0, 1, 2, 2, 3, 4, 5, 5, 6, 7, 8, 8, 9, 10, 11, 11, 12, 13, 14, 14}},
        {16, 15, {0, 2, 4, 6, 8, 10, 12, 14}},
        {16, 40, {0, 2, 4, 6, 8, 10, 12, 14}},  // never more than 15 held
    };
    for (const auto& c : cases) {
        auto sp = std::make_shared<FunkySpinner>(0, 0, 50);
        for (int i = 0; i < c.samples; ++i) sp->sample(c.ms);
        EXPECT_EQ(sp->numSamples(), 15);
        auto want = c.head;
        want.resize(150, 16);
        EXPECT_EQ(indices(*sp), want) << c.ms;
        // The frame's recolouring agrees with the rule.
        sp->colorSlices();
        for (int i = 0; i < 150; ++i) EXPECT_EQ(sp->slice(i).color(), FunkySpinner::colors[size_t(want[size_t(i)])]);
    }
    // The newest sample is black from slice 0: one long frame covers 3 slices.
    auto sp = std::make_shared<FunkySpinner>(0, 0, 50);
    for (int i = 0; i < 15; ++i) sp->sample(45);
    sp->sample(100);
    EXPECT_EQ(sp->colorIndexOf(3), 0);
    EXPECT_EQ(sp->colorIndexOf(4), 1);
}

TEST_F(OverlayTest, SpinnersColourOnlyOnTheStageAndTakeRawAndSmoothedTimes) {
    auto& o = overlay();
    ASSERT_TRUE(o.areSpinnersActive());
    ASSERT_FALSE(o.workSpinner());
    // Raw first, smoothed above it, 70 px apart.
    ASSERT_EQ(o.sprite()->getChildAt(0), o.rawSpinner());
    ASSERT_EQ(o.sprite()->getChildAt(1), o.smoothedSpinner());
    EXPECT_NEAR(o.rawSpinner()->slice(0).pointsX()[0] - o.smoothedSpinner()->slice(0).pointsX()[0], 70, 1e-9);
    EXPECT_NEAR(o.smoothedSpinner()->slice(0).pointsX()[0], 475, 1e-9);
    base.sample(100, 10);
    base.sample(10, 5);
    EXPECT_NEAR(base.f2f(), 93.7, 1e-9);
    // Raw: 10 then 100 back; smoothed: 93.7 then 100.
    EXPECT_EQ(o.rawSpinner()->colorIndexOf(1), 1);
    EXPECT_EQ(o.smoothedSpinner()->colorIndexOf(3), 1);
    EXPECT_EQ(o.smoothedSpinner()->colorIndexOf(2), 0);
    stage->frame();
    EXPECT_EQ(o.rawSpinner()->slice(1).color(), 0xFF0000u);
    // Off the stage no frame recolours it.
    root->removeChild(o.sprite().get());
    for (int i = 0; i < 15; ++i) base.sample(16, 1);
    stage->frame();
    EXPECT_EQ(o.rawSpinner()->slice(1).color(), 0xFF0000u);
    root->addChild(o.sprite());
    stage->frame();
    EXPECT_EQ(o.rawSpinner()->slice(1).color(), 0x00FF00u);

    // Activating again changes nothing; the work-time spinner needs its flag.
    auto raw = o.rawSpinner();
    o.activateSpinners();
    EXPECT_EQ(o.rawSpinner(), raw);
    telvik::TelvikTrackerBase other("s");
    other.activateDebugTracking(root.get(), true);
    ASSERT_TRUE(other.debugTracker()->workSpinner());
    EXPECT_NEAR(other.debugTracker()->workSpinner()->slice(0).pointsX()[0], 615, 1e-9);
}

TEST_F(OverlayTest, KeysActOnlyAfterTheBracketAndAnswerOnTheTrace) {
    auto& o = overlay();
    key('6');
    key('R');
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(o.areSpinnersActive());
    key(219);
    EXPECT_EQ(last(), "keyboard input for TELVIK enabled");
    EXPECT_TRUE(o.keyCapture());

    // The root, the overlay sprite, two spinners and 300 slices (drawn by a frame).
    stage->frame();
    key('9');
    const std::vector<std::string> counted(lines.end() - 7, lines.end());
    EXPECT_EQ(counted,
              (std::vector<std::string>{"counting objects cacheAsBitmap", "  has: 0", "  not: 305", "  all: 304",
                                        "num Shapes:      300", "num Sprites:     4", "num empties:     0"}));

    key('R');
    EXPECT_EQ(last(), "PERFORMANCE REPORT DEBUG");
    key('6');
    EXPECT_EQ(last(), "deactivating spinners");
    EXPECT_FALSE(o.areSpinnersActive());
    EXPECT_EQ(o.sprite()->numChildren(), 0);
    base.sample(20, 1);
    key('6');
    EXPECT_EQ(last(), "activating spinners");
    // New spinners start with no samples: all white.
    EXPECT_EQ(o.rawSpinner()->numSamples(), 0);
    EXPECT_EQ(indices(*o.rawSpinner()), std::vector<int>(150, 16));

    key('7');
    EXPECT_EQ(last(), "activating forced full redraw");
    ASSERT_TRUE(o.isFullRedrawActive());
    EXPECT_TRUE(dynamic_cast<telvik::FullRedrawForcer*>(o.sprite()->getChildAt(2).get()));
    o.activateFullRedraw();
    EXPECT_EQ(o.sprite()->numChildren(), 3);
    key('7');
    EXPECT_EQ(last(), "deactivating forced full redraw");
    EXPECT_EQ(o.sprite()->numChildren(), 2);

    key(53);      // "5" has no command
    key(96 + 1);  // the numeric keypad's 1 does nothing
    EXPECT_EQ(last(), "deactivating forced full redraw");

    key(219);
    EXPECT_EQ(last(), "keyboard input for TELVIK disnabled");
    key('6');
    EXPECT_TRUE(o.areSpinnersActive());
}

TEST_F(OverlayTest, CachingEmptiesAndPruningWalkTheWholeStage) {
    auto& o = overlay();
    o.deactivateSpinners();
    // root: a shape with a drawing, an empty shape, a hidden sprite holding a
    // shape, an empty sprite holding an empty sprite; the overlay sprite (empty).
    auto drawn = std::make_shared<platform::Shape>();
    drawn->graphics().beginFill(0xFF0000);
    drawn->graphics().drawRect(0, 0, 10, 10);
    root->addChild(drawn);
    auto blank = std::make_shared<platform::Shape>();
    blank->setName("blank");
    root->addChild(blank);
    auto hidden = std::make_shared<platform::Sprite>();
    hidden->setVisible(false);
    hidden->addChild(std::make_shared<platform::Shape>());
    root->addChild(hidden);
    auto outer = std::make_shared<platform::Sprite>();
    outer->addChild(std::make_shared<platform::Sprite>());
    root->addChild(outer);
    o.setKeyCapture(true);

    key('2');
    EXPECT_EQ(last(), "  num: 8");  // every object but the stage
    EXPECT_TRUE(stage->cacheAsBitmap() == false && blank->cacheAsBitmap());
    key('3');
    EXPECT_EQ(last(), "  num: 3");
    EXPECT_FALSE(drawn->cacheAsBitmap());
    key('1');
    EXPECT_EQ(last(), "  num: 5");
    key('4');
    EXPECT_EQ(last(), "  num: 5");  // root, hidden, outer, its child, the overlay sprite
    EXPECT_TRUE(o.sprite()->cacheAsBitmap());

    lines.clear();
    key('0');
    // The overlay sprite, blank, hidden and its shape (walked too), outer's child.
    EXPECT_EQ(last(), "  num: 5");
    EXPECT_EQ(lines[1], "[object Sprite]");
    EXPECT_EQ(lines[14], "  numChildren: 0");
    EXPECT_EQ(lines[15], "[object Shape]");
    EXPECT_EQ(lines[16], "  name:        blank");
    EXPECT_EQ(lines[25], "  visible:     true");
    EXPECT_EQ(lines[38], "  visible:     false");
    EXPECT_EQ(lines[41], "  numChildren: 1");

    key('V');
    // The root loses blank, hidden and the overlay sprite; outer loses its empty child.
    EXPECT_EQ(last(), "  num: 3");
    EXPECT_EQ(root->numChildren(), 2);
    EXPECT_EQ(outer->numChildren(), 0);
    EXPECT_FALSE(o.sprite()->parent());

    // The stage's own children are never pruned, even when empty.
    auto bare = std::make_shared<platform::Sprite>();
    stage->addChild(bare);
    stage->addChild(o.sprite());
    key('V');
    EXPECT_EQ(bare->parent(), stage.get());
}

TEST_F(OverlayTest, TheForcedRedrawSpansTheStageEachFrame) {
    auto& o = overlay();
    o.activateFullRedraw();
    stage->frame();
    const auto b = o.sprite()->getChildAt(2)->getBounds(stage.get());
    EXPECT_NEAR(b.x, -3, 1.01);
    EXPECT_NEAR(b.y, -3, 1.01);
    EXPECT_NEAR(b.x + b.width, 800 + 2, 1.01);
    EXPECT_NEAR(b.y + b.height, 480 + 2, 1.01);
    stage->setStageSize(1000, 600);
    stage->frame();
    const auto b2 = o.sprite()->getChildAt(2)->getBounds(stage.get());
    EXPECT_NEAR(b2.x + b2.width, 1000 + 2, 1.01);
}

TEST(OverlaySelfTests, TheRingAndTheSumSamplerPassTheirOwnChecks) {
    EXPECT_NO_THROW(telvik::CircularBuffer<int>::test());
    EXPECT_NO_THROW(telvik::SumSampler::test());
}
