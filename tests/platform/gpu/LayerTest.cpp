/*
 * Drives a GPU layer by hand, one nextFrame at a time on a virtual clock, and checks what the
 * frames and touches bring about in the tree below its stage. The listeners append to logs or
 * sums, so the tests can compare the order of events as well as their number. The child order test
 * needs no layer and works on a bare stage.
 */
#include <gtest/gtest.h>

#include "GpuTestUtil.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/SoftwareRenderer.h"
#include "platform/gpu/Sprite.h"
#include "platform/gpu/TouchEvent.h"

using namespace platform::gpu;

TEST(GpuLayer, ContextArrivesOnTheFirstFrameRootFirstAndIsMadeAgainAfterLoss) {
    qrxtest::ProcessReset reset;
    std::vector<std::string> log;
    int roots = 0;
    GpuLayer layer(
        [&] {
            ++roots;
            return std::make_shared<Sprite>();
        },
        320, 480);
    EXPECT_EQ(GpuLayer::current(), &layer);
    // Added before start, so that the events of the first frame are heard.
    layer.addEventListener(GpuLayer::ROOT_CREATED, [&](platform::Event&) { log.push_back("root"); });
    layer.addEventListener(GpuLayer::CONTEXT3D_CREATE, [&](platform::Event&) { log.push_back("context"); });
    int lost = 0;
    auto c = layer.onContextLost.add([&] { ++lost; });
    layer.start();
    EXPECT_FALSE(layer.contextReady());
    SoftwareRenderer sink(10, 10);
    EXPECT_EQ(layer.render(sink), 0u);  // nothing is drawn without a context

    layer.nextFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"root", "context"}));
    ASSERT_TRUE(layer.root());
    EXPECT_EQ(layer.root()->parent(), &layer.stage());

    // The loss is reported at once, without waiting for a frame. The next frame brings a new
    // context but keeps the root, so the log gains one "context" while the factory count stays at
    // 1.
    layer.loseContext();
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(layer.contextReady());
    layer.nextFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"root", "context", "context"}));
    EXPECT_EQ(roots, 1);

    // With handling off, the frame after a loss makes no new context, and the log stays at three
    // entries.
    layer.setHandleLostContext(false);
    layer.loseContext();
    layer.nextFrame();
    EXPECT_FALSE(layer.contextReady());
    EXPECT_EQ(log.size(), 3u);
}

TEST(GpuLayer, MeasuresItsFrameRateOverWholeSeconds) {
    gputest::LayerFixture f;
    f.layer.setNominalFrameRate(60);
    EXPECT_DOUBLE_EQ(f.layer.fps(), 60);  // nominal until measured
    f.frames(50, 20);                     // 50 frames a second
    EXPECT_NEAR(f.layer.fps(), 50, 0.01);
    // These 25 frames fill the next second by themselves. If the first batch still counted, 75
    // frames in 2 seconds would give 37.5.
    f.frames(25, 40);  // slows to 25
    EXPECT_NEAR(f.layer.fps(), 25, 0.01);
}

TEST(GpuLayer, EnterFrameReachesListenersWithThePassedTime) {
    gputest::LayerFixture f;
    auto s = std::make_shared<Sprite>();
    f.layer.stage().addChild(s);
    double total = 0;
    s->addEventListener(EnterFrameEvent::ENTER_FRAME,
                        [&](platform::Event& e) { total += static_cast<EnterFrameEvent&>(e).passedTime; });
    // The passed time is in seconds: 5 frames of 20 ms add up to 0.1.
    f.frames(5, 20);
    EXPECT_NEAR(total, 0.1, 1e-9);
}

TEST(GpuTree, ChildOrderEventsAndNames) {
    qrxtest::ProcessReset reset;
    GpuStage stage(100, 100);
    auto root = std::make_shared<Sprite>();
    auto a = std::make_shared<Quad>(1, 1);
    a->setName("a");
    std::vector<std::string> log;
    a->addEventListener(platform::Event::ADDED_TO_STAGE, [&](platform::Event&) { log.push_back("a+stage"); });
    a->addEventListener(platform::Event::REMOVED_FROM_STAGE, [&](platform::Event&) { log.push_back("a-stage"); });
    root->addEventListener(platform::Event::ADDED, [&](platform::Event&) { log.push_back("added bubbles"); });
    // This logs the first "added bubbles". Since root is on no stage, "a+stage" has to wait until
    // root itself is added to one.
    root->addChild(a);  // not on a stage yet
    // The stage is a local variable, so the deleter does nothing; the default one would delete an
    // object that is not on the heap.
    auto stageHolder = std::shared_ptr<GpuStage>(&stage, [](GpuStage*) {});
    stageHolder->addChild(root);
    // "added" reaches root twice: bubbling from a, then as root's own.
    EXPECT_EQ(log, (std::vector<std::string>{"added bubbles", "added bubbles", "a+stage"}));
    EXPECT_EQ(a->stage(), &stage);
    EXPECT_EQ(root->getChildByName("a"), a);

    auto b = std::make_shared<Quad>(1, 1);
    root->addChildAt(b, 0);
    EXPECT_EQ(root->getChildIndex(a.get()), 1);
    // Adding b at 0 had pushed a to index 1; moving b to 1 lets a fall back to 0.
    root->setChildIndex(b.get(), 1);
    EXPECT_EQ(root->getChildAt(0), a);
    EXPECT_THROW(root->addChildAt(std::make_shared<Quad>(1, 1), 5), platform::ProgrammingError);
    // The parent of a is root, so this asks root to hold itself.
    EXPECT_THROW(a->parent()->addChild(root), platform::ProgrammingError);  // its own ancestor

    // Moving to another parent removes from the first.
    auto other = std::make_shared<Sprite>();
    // The new parent is on no stage, so the move also takes a off the stage, and b is left alone
    // in root.
    other->addChild(a);
    EXPECT_EQ(root->numChildren(), 1);
    EXPECT_EQ(log.back(), "a-stage");
    // Root leaves the stage while the log that the listeners write to still exists; declared after
    // root and stage, the log is destroyed before them.
    stageHolder->removeChildren();
}

TEST(GpuTouch, TouchesGoToTheTopmostTouchableObjectAndBubble) {
    gputest::LayerFixture f;
    auto& stage = f.layer.stage();
    auto button = std::make_shared<Sprite>();
    auto face = std::make_shared<Quad>(20, 20);
    button->addChild(face);
    stage.addChild(button);
    auto cover = std::make_shared<Quad>(50, 50);
    cover->setTouchable(false);  // over the button, but lets touches through
    stage.addChild(cover);

    std::vector<std::string> phases;
    DisplayObject* target = nullptr;
    button->addEventListener(TouchEvent::TOUCH, [&](platform::Event& e) {
        auto& t = static_cast<TouchEvent&>(e);
        phases.push_back(t.phase);
        target = t.touchTarget;
    });
    f.layer.touch(TouchEvent::BEGAN, 5, 5);
    // The point (70, 70) lies outside both the button and the cover, yet the touch still reports
    // to the face it began on.
    f.layer.touch(TouchEvent::MOVED, 70, 70);  // moves keep the first target
    f.layer.touch(TouchEvent::ENDED, 70, 70);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(target, face.get());

    // Switching off the button also hides its face from touches, although the face itself stays
    // touchable.
    button->setTouchable(false);
    f.layer.touch(TouchEvent::BEGAN, 5, 5);
    EXPECT_EQ(phases.size(), 3u);
    EXPECT_EQ(stage.hitTest({5, 5}, true), &stage);  // nothing else takes it

    button->setTouchable(true);
    f.layer.stop();  // a stopped layer takes no input
    f.layer.touch(TouchEvent::BEGAN, 5, 5);
    EXPECT_EQ(phases.size(), 3u);
}
