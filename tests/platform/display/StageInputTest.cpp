/*
 * Feeds a stage synthetic pointer, touch, wheel, key and frame input and checks which display
 * objects hear it, in what order and with what data. Googletest builds a new fixture for each
 * test, so the driver's stage and the event log start fresh. Pointer tests lay out filled
 * rectangles whose overlaps decide the hit, then compare the target or the logged dispatch path.
 * Frame tests step the driver and count or name the listeners and clips that ran, while objects
 * are added, moved, removed or destroyed between steps or in the middle of one.
 */
#include <gtest/gtest.h>

#include "platform/display/ClipTimeline.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/RunLoop.h"
#include "support/ProcessReset.h"
#include "support/StageDriver.h"

using namespace platform;

namespace {

class StageInputTest : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    qrxtest::StageDriver driver;
    std::vector<std::string> log;

    // The rectangle is drawn from the object's own origin, so x and y alone place it: button("ok",
    // 10, 10, 50, 20) covers x 10 to 60 and y 10 to 30 in its parent. The result has no parent
    // yet; the caller adds it where the test needs it.
    std::shared_ptr<Sprite> button(const std::string& name, double x, double y, double w, double h) {
        auto s = std::make_shared<Sprite>();
        s->setName(name);
        s->graphics().beginFill(0x00FF00);
        s->graphics().drawRect(0, 0, w, h);
        s->graphics().endFill();
        s->setX(x);
        s->setY(y);
        return s;
    }
    // Appends one "listener:type:phase:target" entry to the log per event heard, so
    // "panel:click:bubble:ok" means panel heard a click on ok while it bubbled. The listener's
    // name is copied here, so setName must come before this call; the target's name is read when
    // the event arrives.
    void record(DisplayObject& o, const std::string& type, bool capture = false) {
        std::string who = o.name();
        o.addEventListener(
            type,
            [this, who](Event& e) {
                // Indexed by the numeric value of eventPhase(), so the order of these strings must
                // match that enum.
                static const char* phase[] = {"none", "capture", "target", "bubble"};
                // The cast gives null for a target that is not a display object, which is logged
                // as "?".
                auto* t = dynamic_cast<DisplayObject*>(e.target());
                log.push_back(who + ":" + e.type() + ":" + phase[int(e.eventPhase())] + ":" + (t ? t->name() : "?"));
            },
            capture);
    }
};

TEST_F(StageInputTest, ClickGoesToTopmostObjectWithCaptureAndBubble) {
    auto panel = driver.stage().add(button("panel", 0, 0, 200, 200));
    auto ok = panel->add(button("ok", 10, 10, 50, 20));
    auto cover = panel->add(button("cover", 40, 10, 50, 20));  // overlaps ok on the right
    record(driver.stage(), MouseEvent::CLICK, true);
    record(*panel, MouseEvent::CLICK);
    record(*ok, MouseEvent::CLICK);
    record(*cover, MouseEvent::CLICK);

    // x 15 lies inside ok (10 to 60) but left of cover (40 to 90), so ok is hit although cover is
    // the higher sibling.
    driver.click(15, 15);
    std::vector<std::string> want = {"stage:click:capture:ok", "ok:click:target:ok", "panel:click:bubble:ok"};
    EXPECT_EQ(log, want);

    log.clear();
    driver.click(45, 15);  // the overlap: the upper child wins
    // ASSERT rather than EXPECT, because log[1] below would read out of bounds if entries were
    // missing. The three entries are the stage's capture, the target and panel's bubble.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1], "cover:click:target:cover");
}

TEST_F(StageInputTest, MouseEnabledAndMouseChildrenChooseTheTarget) {
    auto panel = driver.stage().add(button("panel", 0, 0, 200, 200));
    auto icon = panel->add(button("icon", 10, 10, 50, 50));
    auto deco = panel->add(std::make_shared<Shape>());  // shapes pass hits to their parent
    deco->graphics().beginFill(0);
    // deco keeps its default position, so this square sits at 100 to 120 in panel's coordinates,
    // away from icon, and the hit at (110, 110) can come only from the shape or from panel behind
    // it.
    deco->graphics().drawRect(100, 100, 20, 20);
    EXPECT_EQ(driver.stage().pointerTarget(20, 20), icon.get());
    EXPECT_EQ(driver.stage().pointerTarget(110, 110), panel.get());
    // Outside all children the answer is the stage itself, not null.
    EXPECT_EQ(driver.stage().pointerTarget(500, 400), &driver.stage());

    icon->setMouseEnabled(false);
    EXPECT_EQ(driver.stage().pointerTarget(20, 20), panel.get());
    icon->setMouseEnabled(true);
    // icon is enabled again by now, so it is the container's flag alone that turns the hit on icon
    // into a hit on panel.
    panel->setMouseChildren(false);
    EXPECT_EQ(driver.stage().pointerTarget(20, 20), panel.get());
    panel->setMouseChildren(true);
    icon->setVisible(false);
    EXPECT_EQ(driver.stage().pointerTarget(20, 20), panel.get());
}

TEST_F(StageInputTest, ObjectsThatTakeNoInputLetThePointerThroughToWhatIsBeneath) {
    // A button, then above it (siblings, not parents) a label whose drawing is a
    // shape child, and a veil over everything; neither label nor veil takes input.
    auto panel = driver.stage().add(std::make_shared<Sprite>());
    // panel has no drawing of its own here, so a hit inside it has to come from one of its
    // children.
    panel->setName("panel");
    auto ok = panel->add(button("ok", 10, 10, 100, 40));
    auto label = panel->add(std::make_shared<Sprite>());
    label->setName("label");
    auto glyphs = label->add(std::make_shared<Shape>());
    glyphs->graphics().beginFill(0);
    // The glyphs span x 20 to 80 and y 20 to 40, wholly inside ok (10 to 110, 10 to 50). At (30,
    // 30) the veil, the glyphs and ok are therefore stacked, and the search has to pass the first
    // two.
    glyphs->graphics().drawRect(20, 20, 60, 20);
    label->setMouseEnabled(false);
    auto veil = driver.stage().add(button("veil", 0, 0, 800, 480));
    veil->setMouseEnabled(false);
    auto inner = veil->add(button("inner", 300, 300, 20, 20));  // a veil's own child still takes input

    EXPECT_EQ(driver.stage().pointerTarget(30, 30), ok.get());
    EXPECT_EQ(driver.stage().pointerTarget(310, 310), inner.get());
    // Just the veil covers this point, and being disabled it yields to the stage.
    EXPECT_EQ(driver.stage().pointerTarget(500, 400), &driver.stage());
    int clicks = 0;
    ok->addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });
    driver.click(30, 30);
    EXPECT_EQ(clicks, 1);

    // Under a container that keeps its children's input, they count as its own.
    panel->setMouseChildren(false);
    // The same point now resolves to panel, since ok beneath the label is also one of its
    // children.
    EXPECT_EQ(driver.stage().pointerTarget(30, 30), panel.get());
}

TEST_F(StageInputTest, ClickNeedsPressAndReleaseOnTheSameObject) {
    auto a = driver.stage().add(button("a", 0, 0, 50, 50));
    auto b = driver.stage().add(button("b", 100, 0, 50, 50));
    int clicks = 0, ups = 0;
    for (auto* s : {a.get(), b.get()}) {
        s->addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });
    }
    driver.stage().addEventListener(MouseEvent::MOUSE_UP, [&](Event&) { ++ups; });
    driver.press(10, 10);
    // The press landed on a and the release lands on b, so neither gets a click, while the mouse
    // up still bubbles from b to the stage.
    driver.release(110, 10);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ups, 1);  // every release reaches the stage
}

TEST_F(StageInputTest, OverOutAndRollEvents) {
    auto panel = driver.stage().add(button("panel", 0, 0, 200, 200));
    auto a = panel->add(button("a", 0, 0, 50, 50));
    auto b = panel->add(button("b", 100, 0, 50, 50));
    // The casts give the braced list a single element type; without them the loop could not deduce
    // one if the pointer types differed.
    for (auto* o : {static_cast<DisplayObject*>(panel.get()), static_cast<DisplayObject*>(a.get()),
                    static_cast<DisplayObject*>(b.get())}) {
        for (const char* t :
             {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT, MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT}) {
            record(*o, t);
        }
    }
    // mouseOver is sent to the object hit and bubbles. rollOver does not bubble: it is sent
    // separately to each object newly entered, outermost first, hence panel before a.
    driver.move(10, 10);
    std::vector<std::string> want = {"a:mouseOver:target:a", "panel:mouseOver:bubble:a", "panel:rollOver:target:panel",
                                     "a:rollOver:target:a"};
    EXPECT_EQ(log, want);
    log.clear();
    driver.move(110, 10);  // a -> b inside panel: panel gets no roll events
    want = {"a:mouseOut:target:a",  "panel:mouseOut:bubble:a",  "a:rollOut:target:a",
            "b:mouseOver:target:b", "panel:mouseOver:bubble:b", "b:rollOver:target:b"};
    EXPECT_EQ(log, want);
    log.clear();
    // Leaving is the mirror image of entering: the out event bubbles first, then rollOut goes from
    // the innermost object outward, b before panel.
    driver.stage().injectPointerLeave();
    want = {"b:mouseOut:target:b", "panel:mouseOut:bubble:b", "b:rollOut:target:b", "panel:rollOut:target:panel"};
    EXPECT_EQ(log, want);
}

TEST_F(StageInputTest, WheelAndTouchCarryTheirData) {
    auto a = driver.stage().add(button("a", 0, 0, 50, 50));
    int delta = 0, taps = 0, clicks = 0;
    std::vector<int> ids;
    a->addEventListener(MouseEvent::MOUSE_WHEEL, [&](Event& e) { delta = e.as<MouseEvent>()->delta; });
    a->addEventListener(TouchEvent::TOUCH_BEGIN, [&](Event& e) { ids.push_back(e.as<TouchEvent>()->touchPointID); });
    a->addEventListener(TouchEvent::TOUCH_TAP, [&](Event&) { ++taps; });
    a->addEventListener(MouseEvent::CLICK, [&](Event& e) {
        ++clicks;
        // This check runs inside the listener, so it counts only because the test also requires
        // exactly one click below. The tap at stage x 15 on an object moved to x 5 gives local x
        // 15 - 5 = 10.
        EXPECT_DOUBLE_EQ(e.as<MouseEvent>()->localX, 10);
    });
    driver.stage().injectWheel(10, 10, -3);
    EXPECT_EQ(delta, -3);
    a->setX(5);
    // The last argument is the touch id, which must come back as touchPointID.
    driver.tap(15, 10, 7);
    EXPECT_EQ(ids, std::vector<int>{7});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(clicks, 1);  // the primary touch also clicks
}

TEST_F(StageInputTest, KeysGoToFocusAndBubble) {
    auto panel = driver.stage().add(button("panel", 0, 0, 50, 50));
    auto field = panel->add(button("field", 0, 0, 10, 10));
    uint32_t code = 0, ch = 0;
    std::string target;
    // One listener on the stage serves both cases: without a focus the stage is itself the target,
    // and later the event bubbles up to it from field.
    driver.stage().addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        code = e.as<KeyboardEvent>()->keyCode;
        ch = e.as<KeyboardEvent>()->charCode;
        target = dynamic_cast<DisplayObject*>(e.target())->name();
    });
    driver.key(Keyboard::BACK);
    EXPECT_EQ(code, Keyboard::BACK);
    EXPECT_EQ(target, "stage");
    driver.stage().setFocus(field.get());
    // The key code and the character code travel separately: 65 is the key, 'a' the character it
    // produces.
    driver.key(65, 'a');
    EXPECT_EQ(ch, uint32_t('a'));
    EXPECT_EQ(target, "field");
}

TEST_F(StageInputTest, FrameEventsReachEveryListenerOnOrOffStage) {
    auto on = driver.stage().add(std::make_shared<Sprite>());
    // Never added to a parent, yet it must hear the same frames and the activation.
    auto off = std::make_shared<Sprite>();
    int onCount = 0, offCount = 0, activates = 0;
    on->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++onCount; });
    off->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++offCount; });
    off->addEventListener(Event::ACTIVATE, [&](Event&) { ++activates; });
    driver.step(3);
    EXPECT_EQ(onCount, 3);
    EXPECT_EQ(offCount, 3);
    driver.stage().injectActivate(true);
    EXPECT_EQ(activates, 1);
}

TEST_F(StageInputTest, ObjectRemovedByAnEarlierFrameListenerIsSkipped) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    int bCount = 0;
    // b is captured by reference, and this drops its owning pointer in the middle of the
    // broadcast. The broadcast must neither keep b alive nor touch it once it is gone, even though
    // it was listening when the frame began.
    a->addEventListener(Event::ENTER_FRAME, [&](Event&) { b.reset(); });
    b->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++bCount; });
    driver.step();
    EXPECT_EQ(bCount, 0);
}

/// Frames with nothing on them: a clip that only counts its frames.
class BlankFrames : public ClipTimeline {
public:
    explicit BlankFrames(int n) : m_n(n) {}
    int totalFrames() const override { return m_n; }
    const std::vector<FrameLabel>& labels() const override { return m_labels; }
    // The same empty list serves for any frame number. It is a member because the caller receives
    // a reference, which has to outlive the call.
    const std::vector<TimelinePlacement>& frame(int) const override { return m_none; }
    std::shared_ptr<DisplayObject> instantiate(DisplayObjectContainer&, const TimelinePlacement&, int) const override {
        return nullptr;
    }

private:
    int m_n;
    std::vector<FrameLabel> m_labels;
    std::vector<TimelinePlacement> m_none;
};

// The frame lists only the clips, and lists them again only after a child
// list changed: one under plain sprites still advances, in tree order; one
// added, moved or taken off between frames is seen at the next; one
// destroyed by an earlier clip's script is skipped.
TEST_F(StageInputTest, ClipsOnTheStageAdvanceInTreeOrderAsTheTreeChanges) {
    // Holds the clips that the next frame() call rewinds. frame() empties it, so it is refilled
    // before each later call.
    std::vector<std::shared_ptr<MovieClip>> clips;
    std::vector<std::string> got;
    auto clip = [&](const std::string& name) {
        auto c = std::make_shared<MovieClip>();
        c->setName(name);
        c->setTimeline(std::make_shared<BlankFrames>(3));
        // A clip rewound to frame 1 reaches frame 2 after one step and reports its name then.
        // Without the rewind it would move on to frame 3 and stay silent.
        c->addFrameScript(2, [&got, name] { got.push_back(name); });
        clips.push_back(c);
        return c;
    };
    // Every clip back on frame 1 first, so that each one the frame advances says so.
    const auto frame = [&] {
        for (auto& c : clips) c->gotoAndPlay(1);
        // Emptied before the step, so that this list holds no reference to a clip which a script
        // is about to destroy.
        clips.clear();
        // Cleared after the rewind, so the result holds just what the step itself caused.
        got.clear();
        driver.step();
        return got;
    };
    auto holder = driver.stage().add(std::make_shared<Sprite>());
    auto outer = holder->add(clip("outer"));
    auto inner = outer->add(clip("inner"));
    auto later = driver.stage().add(clip("later"));
    auto off = clip("off");
    const std::vector<std::string> first{"outer", "inner", "later"};
    EXPECT_EQ(frame(), first);
    clips = {outer, inner, later};
    // Nothing in the tree changed since the last frame, so the order has to hold without a new
    // listing.
    EXPECT_EQ(frame(), first);
    clips = {outer, inner, later};
    auto added = holder->add(clip("added"));
    EXPECT_EQ(frame(), (std::vector<std::string>{"outer", "inner", "added", "later"}));
    clips = {outer, inner, later, added};
    // Moves later in front of holder, and so ahead of all the clips inside holder.
    driver.stage().setChildIndex(later.get(), 0);
    EXPECT_EQ(frame(), (std::vector<std::string>{"later", "outer", "inner", "added"}));
    clips = {outer, inner, later, added};
    // Takes the place of outer's earlier script on frame 2, since the expected result names outer
    // once.
    outer->addFrameScript(2, [&] {
        got.push_back("outer");
        holder->removeChild(added.get());
        // With the parent's reference gone and clips already emptied, this releases the last one,
        // so added is destroyed while the frame still has it ahead.
        added.reset();
    });
    EXPECT_EQ(frame(), (std::vector<std::string>{"later", "outer", "inner"}));
    clips = {outer, inner, later};
    // holder stays alive through the local pointer; being off the stage is what stops outer and
    // inner.
    driver.stage().removeChild(holder.get());
    EXPECT_EQ(frame(), (std::vector<std::string>{"later"}));
    // off was rewound in the first frame() call and never joined the stage, so it has not moved
    // since.
    EXPECT_EQ(off->currentFrame(), 1);
}

// The frame broadcast keeps a list of the objects that listen: every way a
// listener comes and goes must keep it to what a look at each object finds.
TEST_F(StageInputTest, FrameBroadcastReachesTheListenersOfTheMomentInCreationOrder) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), c = std::make_shared<Sprite>();
    auto d = std::make_shared<Sprite>();
    a->setName("a");
    b->setName("b");
    c->setName("c");
    d->setName("d");
    std::vector<std::string> got;
    auto hear = [&](DisplayObject& o) {
        return o.addEventListener(Event::ENTER_FRAME, [&got, n = o.name()](Event&) { got.push_back(n); });
    };
    // c registers first although it was created third, so the expected a, a, b, c, d can come only
    // from creation order.
    Connection cc = hear(*c);
    Connection ca = hear(*a), ca2 = hear(*a);
    Connection cb = hear(*b);
    // The returned connection is discarded, yet d is heard below: letting go of a Connection does
    // not end the listening.
    hear(*d);
    const auto frame = [&] {
        got.clear();
        driver.step();
        return got;
    };
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "a", "b", "c", "d"}));
    ca.disconnect();  // a keeps its second listener
    cb.disconnect();
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "c", "d"}));
    c->removeAllEventListeners();
    // d is destroyed with its listener still registered, and the broadcast has to forget it.
    d.reset();
    EXPECT_EQ(frame(), (std::vector<std::string>{"a"}));
    cb = hear(*b);  // back again, still in b's place
    ca2.disconnect();
    EXPECT_EQ(frame(), (std::vector<std::string>{"b"}));
    // A listener added while the frame is broadcast hears the next one.
    Connection late;
    // a comes before c in creation order, so c's turn is still ahead when it starts listening, and
    // it must nevertheless wait for the next frame. The connected() test keeps later frames from
    // adding a second listener. This listener logs nothing, so a does not appear in the results.
    Connection adder = a->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        if (!late.connected()) late = hear(*c);
    });
    EXPECT_EQ(frame(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"b", "c"}));
    // Other event types are no part of the frame's list.
    Connection click = b->addEventListener(MouseEvent::CLICK, [](Event&) {});
    // b still has its click listener, which must not keep it in the frame broadcast.
    cb.disconnect();
    EXPECT_EQ(frame(), (std::vector<std::string>{"c"}));
}

// Backend with no input, drawing or waiting, so the loop runs through its requested frames without
// delay.
class NullBackend : public Backend {
public:
    bool pollInput() override { return true; }
    void render() override {}
    void pace(int64_t) override {}
};

TEST_F(StageInputTest, AttachesToTheRunLoopAsAFrameHandler) {
    RunLoop loop(std::make_shared<NullBackend>());
    // Set before attaching, since the test expects the loop to take over the stage's rate.
    driver.stage().setFrameRate(30);
    Connection c = driver.stage().attachTo(loop);
    EXPECT_DOUBLE_EQ(loop.frameRate(), 30);
    loop.run(4);
    EXPECT_EQ(driver.stage().frameCount(), 4);
    // After this the loop still runs a frame, but the stage's count must stay at 4.
    c.disconnect();
    loop.run(1);
    EXPECT_EQ(driver.stage().frameCount(), 4);
}

TEST_F(StageInputTest, ResizeAndScaleModes) {
    int resizes = 0;
    auto& st = driver.stage();
    st.addEventListener(Event::RESIZE, [&](Event&) { ++resizes; });
    // Width and height change in one call and give one resize event.
    st.setStageSize(1600, 1200);
    EXPECT_EQ(resizes, 1);
    EXPECT_TRUE(st.viewMatrix().isIdentity());  // noScale
    st.setScaleMode(StageScaleMode::SHOW_ALL);
    st.setAlign("");
    // The scale is the smaller of 1600 / 800 = 2 and 1200 / 480 = 2.5. The content is then 480 * 2
    // = 960 high, and half of the remaining 240 gives the offset of 120.
    Matrix m = st.viewMatrix();  // 800x480 content into 1600x1200: scale 2, centred vertically
    EXPECT_DOUBLE_EQ(m.a, 2);
    EXPECT_DOUBLE_EQ(m.ty, 120);
}

}  // namespace
