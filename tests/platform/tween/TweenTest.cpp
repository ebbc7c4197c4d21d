#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ErrorSink.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"
#include "support/ProcessReset.h"
#include "support/TestWiring.h"

using platform::Ease;
using platform::Timeline;
using platform::Tween;
using platform::TweenAccessor;
using platform::TweenAlign;
using platform::TweenEngine;
using platform::TweenProp;
using platform::TweenVars;

namespace {

class TweenTest : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    /// Moves the virtual clock and renders exactly at the new time.
    void step(int64_t ms) {
        advance(ms);
        TweenEngine::getInstance().tick();
    }
    static TweenProp to(double* p, double v) { return TweenProp{TweenAccessor::of(p), v}; }
    static TweenVars ease(double (*e)(double)) {
        TweenVars v;
        v.ease = e;
        return v;
    }
};

// A target whose properties are reached by name, as display objects are.
struct Sprite {
    double x = 0;
    float alpha = 1;
    double getY() const { return y; }
    void setY(double v) { y = v; }
    double y = 0;
};
TweenAccessor tweenAccessor(Sprite& s, const std::string& name) {
    if (name == "x") return TweenAccessor::field(&s, &Sprite::x, "x");
    if (name == "alpha") return TweenAccessor::field(&s, &Sprite::alpha, "alpha");
    return TweenAccessor::member(&s, &Sprite::getY, &Sprite::setY, "y");
}

}  // namespace

TEST(Ease, CurvesHitTheirEndsAndShapes) {
    struct Case {
        const char* name;
        double (*f)(double);
        double atHalf;
    };
    const Case cases[] = {
        {"linear", Ease::linear, 0.5},         {"quadIn", Ease::quadIn, 0.25},
        {"quadOut", Ease::quadOut, 0.75},      {"quadInOut", Ease::quadInOut, 0.5},
        {"cubicIn", Ease::cubicIn, 0.125},     {"cubicOut", Ease::cubicOut, 0.875},
        {"cubicInOut", Ease::cubicInOut, 0.5}, {"quintIn", Ease::quintIn, 0.03125},
        {"quintOut", Ease::quintOut, 0.96875}, {"quintInOut", Ease::quintInOut, 0.5},
        {"backIn", Ease::backIn, -0.0876975},  {"backOut", Ease::backOut, 1.0876975},
        {"backInOut", Ease::backInOut, 0.5},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.f(0), 0, 1e-12) << c.name;
        EXPECT_NEAR(c.f(1), 1, 1e-12) << c.name;
        EXPECT_NEAR(c.f(0.5), c.atHalf, 1e-6) << c.name;
    }
    EXPECT_LT(Ease::backIn(0.2), 0);   // pulls back first
    EXPECT_GT(Ease::backOut(0.8), 1);  // overshoots
}

TEST_F(TweenTest, DelayStartValueDefaultEaseAndCallbacks) {
    double x = 0;
    std::vector<std::string> log;
    TweenVars v;
    v.delay = 0.5;
    v.onStart = [&] { log.push_back("start@" + std::to_string(static_cast<int>(x))); };
    v.onUpdate = [&] {
        if (log.empty() || log.back() != "update") log.push_back("update");
    };
    v.onComplete = [&] { log.push_back("complete"); };
    Tween::to(nullptr, 1.0, {to(&x, 100)}, v);

    step(300);
    x = 20;  // moved during the delay: the tween starts from here
    step(200);
    EXPECT_EQ(log, (std::vector<std::string>{"start@20", "update"}));
    step(500);
    EXPECT_DOUBLE_EQ(x, 20 + 80 * 0.75);  // quadratic ease-out at half time
    step(499);
    EXPECT_LT(x, 100);
    step(1);
    EXPECT_DOUBLE_EQ(x, 100);
    step(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"start@20", "update", "complete"}));
    EXPECT_EQ(TweenEngine::getInstance().activeCount(), 0u);
}

TEST_F(TweenTest, AdvancingTheClockAloneDrivesTweens) {
    double x = 0;
    bool done = false;
    TweenVars v = ease(Ease::linear);
    v.onComplete = [&] { done = true; };
    Tween::to(nullptr, 0.2, {to(&x, 10)}, v);
    advance(100);  // no explicit tick: the engine's frame interval runs
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 10);
    advance(200);
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(x, 10);
}

TEST_F(TweenTest, FromAndZeroLengthTweens) {
    double a = 1, b = 5;
    Tween::from(nullptr, 1.0, {to(&a, 0)}, ease(Ease::linear));
    EXPECT_DOUBLE_EQ(a, 0);  // set at once, even before the first frame
    step(500);
    EXPECT_DOUBLE_EQ(a, 0.5);
    step(500);
    EXPECT_DOUBLE_EQ(a, 1);

    bool completed = false;
    TweenVars v;
    v.onComplete = [&] { completed = true; };
    Tween::to(nullptr, 0, {to(&b, 7)}, v);
    EXPECT_DOUBLE_EQ(b, 7);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, DelayedCallRunsOnTheTweenClock) {
    int calls = 0;
    Tween::delayedCall(1.0, [&] { ++calls; });
    step(999);
    EXPECT_EQ(calls, 0);
    step(1);
    EXPECT_EQ(calls, 1);
    step(5000);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, PauseAllHoldsRunningOnesButNotLaterOnes) {
    double x = 0, y = 0;
    int calls = 0;
    Tween::to(nullptr, 1.0, {to(&x, 100)}, ease(Ease::linear));
    Tween::delayedCall(0.5, [&] { ++calls; });
    step(250);
    EXPECT_DOUBLE_EQ(x, 25);

    Tween::pauseAll();
    Tween::to(nullptr, 1.0, {to(&y, 100)}, ease(Ease::linear));  // made after the pause: runs
    step(2000);
    EXPECT_DOUBLE_EQ(x, 25);
    EXPECT_EQ(calls, 0);
    EXPECT_DOUBLE_EQ(y, 100);

    Tween::resumeAll();
    step(250);  // continues where it stopped
    EXPECT_DOUBLE_EQ(x, 50);
    EXPECT_EQ(calls, 1);
    step(500);
    EXPECT_DOUBLE_EQ(x, 100);
}

TEST_F(TweenTest, KillTweensOfStopsOrCompletesAndReleasesTheTarget) {
    auto s = std::make_shared<Sprite>();
    std::weak_ptr<Sprite> watch = s;
    int completes = 0;
    TweenVars v = ease(Ease::linear);
    v.onComplete = [&] { ++completes; };
    Tween::to(s, 1.0, {{"x", 100}}, v);
    TweenVars d = v;
    d.delay = 2;
    Tween::to(s, 1.0, {{"alpha", 0}}, d);  // still in its delay
    s.reset();
    EXPECT_FALSE(watch.expired());  // running tweens hold their target
    step(500);
    EXPECT_DOUBLE_EQ(watch.lock()->x, 50);

    Tween::killTweensOf(watch.lock().get());
    step(3000);
    EXPECT_DOUBLE_EQ(watch.lock() ? watch.lock()->x : -1, -1);  // released once killed
    EXPECT_EQ(completes, 0);

    auto t = std::make_shared<Sprite>();
    Tween::to(t, 1.0, {{"x", 100}, {"y", 40}}, v);
    step(100);
    Tween::killTweensOf(t, true);
    EXPECT_DOUBLE_EQ(t->x, 100);
    EXPECT_DOUBLE_EQ(t->y, 40);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, NewerTweenTakesOverOverlappingProperties) {
    auto s = std::make_shared<Sprite>();
    int firstDone = 0, secondDone = 0;
    TweenVars v1 = ease(Ease::linear);
    v1.onComplete = [&] { ++firstDone; };
    auto first = Tween::to(s, 1.0, {{"x", 100}, {"y", 100}}, v1);
    step(500);
    TweenVars target = ease(Ease::linear);
    target.onComplete = [&] { ++secondDone; };
    Tween::to(s, 1.0, {{"x", 0}}, target);
    step(0);  // starts (reads x = 50) on this frame
    step(250);
    EXPECT_DOUBLE_EQ(s->x, 50 - 12.5);  // the newer tween alone moves x
    EXPECT_DOUBLE_EQ(s->y, 75);         // the older one keeps y
    step(250);
    EXPECT_EQ(firstDone, 1);
    EXPECT_DOUBLE_EQ(s->y, 100);

    // A tween left with nothing to animate is killed without completing.
    TweenVars v3 = ease(Ease::linear);
    v3.onComplete = [&] { ++firstDone; };
    auto gone = Tween::to(s, 1.0, {{"y", 0}}, v3);
    step(100);
    Tween::to(s, 1.0, {{"y", 5}});
    step(1);
    EXPECT_TRUE(gone->isKilled());
    step(2000);
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(secondDone, 1);
}

TEST_F(TweenTest, TimelineOffsetsAlignmentsAndCompletion) {
    double a = 0, b = 0, c = 0;
    bool done = false;
    TweenVars tv;
    tv.onComplete = [&] { done = true; };
    auto tl = Timeline::create(tv);
    TweenVars delayed = ease(Ease::linear);
    delayed.delay = 0.5;
    // Offset 1 s, own delay 0.5 s: moves from 1.5 s to 2.5 s.
    tl->insert(Tween::to(nullptr, 1.0, {to(&a, 10)}, delayed), 1.0);
    // START ignores the delay: b moves from 0 to 1 s.
    tl->insertMultiple({Tween::to(nullptr, 1.0, {to(&b, 10)}, delayed)}, 0, TweenAlign::START);
    // SEQUENCE: c goes to 10 in 0.5 s then to 0 in 0.5 s, starting at 2.5 s.
    tl->appendMultiple({Tween::to(nullptr, 0.5, {to(&c, 10)}, ease(Ease::linear)),
                        Tween::to(nullptr, 0.5, {to(&c, 0)}, ease(Ease::linear))},
                       0, TweenAlign::SEQUENCE);
    EXPECT_DOUBLE_EQ(tl->duration(), 3.5);

    step(500);
    EXPECT_DOUBLE_EQ(b, 5);
    EXPECT_DOUBLE_EQ(a, 0);
    step(1500);
    EXPECT_DOUBLE_EQ(a, 5);
    EXPECT_DOUBLE_EQ(b, 10);
    step(750);
    EXPECT_DOUBLE_EQ(c, 5);
    step(500);
    EXPECT_DOUBLE_EQ(c, 5);  // on the way back
    EXPECT_FALSE(done);

    Tween::pauseAll();  // pauses the timeline, and so its children
    step(1000);
    EXPECT_DOUBLE_EQ(c, 5);
    Tween::resumeAll();
    step(250);
    EXPECT_DOUBLE_EQ(c, 0);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, QuadraticBezierPaths) {
    double x = 0, y = 0;
    // One control point: start 0, control 100, end 0 on x; straight on y.
    Tween::to(nullptr, 1.0, {TweenProp{TweenAccessor::of(&x), 0, {100}}, to(&y, 10)}, ease(Ease::linear));
    step(500);
    EXPECT_DOUBLE_EQ(x, 50);  // 0.25*0 + 0.5*100 + 0.25*0
    EXPECT_DOUBLE_EQ(y, 5);
    step(500);
    EXPECT_DOUBLE_EQ(x, 0);

    // Two controls: the path passes the midpoint of the controls halfway.
    double z = 0;
    Tween::to(nullptr, 1.0, {TweenProp{TweenAccessor::of(&z), 40, {100, 20}}}, ease(Ease::linear));
    step(500);
    EXPECT_DOUBLE_EQ(z, 60);
    step(250);
    EXPECT_DOUBLE_EQ(z, 0.25 * 60 + 0.5 * 20 + 0.25 * 40);
    step(250);
    EXPECT_DOUBLE_EQ(z, 40);
}

TEST_F(TweenTest, ThrowingCallbackIsReportedAndOthersRun) {
    std::vector<std::string> reported;
    platform::ErrorSink::handler().install(
        qrxtest::wiringKey(), [&](const std::string& where, const std::string&) { reported.push_back(where); });
    double x = 0;
    TweenVars bad;
    bad.onComplete = [] { throw std::runtime_error("boom"); };
    Tween::to(nullptr, 0.1, {to(&x, 1)}, bad);
    double y = 0;
    Tween::to(nullptr, 0.2, {to(&y, 1)});
    step(300);
    platform::ErrorSink::handler().install(qrxtest::wiringKey(), nullptr);
    EXPECT_EQ(reported, (std::vector<std::string>{"tween onComplete"}));
    EXPECT_DOUBLE_EQ(y, 1);
}

// A tween that its own callback moves into a timeline, which is killed at
// once, lives through the rest of its render and the tick; it is freed with
// the timeline once nothing holds it, not inside its own render.
TEST_F(TweenTest, ATweenMovedOffTheEngineByItsCallbackLivesUntilTheTickEnds) {
    double x = 0;
    std::string log;
    struct Sentinel {
        explicit Sentinel(std::string& l) : log(l) {}
        ~Sentinel() { log += "freed;"; }
        std::string& log;
    };
    auto sentinel = std::make_shared<Sentinel>(log);
    std::weak_ptr<Tween> self;
    TweenVars v;
    v.onUpdate = [&, sentinel] {
        if (log.find("update;") != std::string::npos) return;
        log += "update;";
        auto tl = Timeline::create({});
        tl->insert(self.lock(), 0);
        tl->kill();
        tl.reset();
        EXPECT_FALSE(self.expired());
    };
    self = Tween::to(nullptr, 1, {to(&x, 10)}, std::move(v));
    sentinel.reset();
    step(100);
    log += "tick over;";
    EXPECT_EQ(log, "update;freed;tick over;");
    EXPECT_TRUE(self.expired());
    EXPECT_EQ(TweenEngine::getInstance().activeCount(), 0u);
}

// However an animation leaves the running (its own end, a kill or a complete
// between ticks, a kill from a later one's callback within the tick, a move
// into a timeline), the engine lets go of it and stops its frame interval
// once nothing runs.
TEST_F(TweenTest, TheEngineLetsGoOfEveryAnimationThatLeftAndThenStopsItsInterval) {
    using Leave = std::function<void(const std::shared_ptr<Tween>&)>;
    double other = 0;  // what the killing tween moves
    struct Case {
        const char* name;
        Leave leave;  // called 16 ms in
    };
    const Case cases[] = {
        {"ends on its own", [](const std::shared_ptr<Tween>&) {}},
        {"killed between ticks", [](const std::shared_ptr<Tween>& t) { t->kill(); }},
        {"completed between ticks", [](const std::shared_ptr<Tween>& t) { t->complete(); }},
        {"killed by a later one's callback",
         [&](const std::shared_ptr<Tween>& t) {
             TweenVars v;
             std::weak_ptr<Tween> victim = t;
             v.onUpdate = [victim] {
                 if (auto target = victim.lock()) target->kill();
             };
             Tween::to(nullptr, 0.05, {to(&other, 1)}, v);
         }},
        {"moved into a timeline",
         [](const std::shared_ptr<Tween>& t) {
             auto tl = Timeline::create({});
             tl->insert(t, 0);
             tl->kill();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double x = 0;
        auto tween = Tween::to(nullptr, 0.1, {to(&x, 1)}, ease(Ease::linear));
        std::weak_ptr<Tween> held = tween;
        advance(16);
        c.leave(tween);
        tween.reset();
        advance(200);
        EXPECT_TRUE(held.expired());
        EXPECT_EQ(TweenEngine::getInstance().activeCount(), 0u);
        EXPECT_EQ(platform::Scheduler::current().pendingCount(), 0u);
    }
}

// A handle may outlive the engine that ran it (a process reset between
// rounds): killing or completing it then must not reach the engine gone.
TEST_F(TweenTest, AnAnimationOutlivingItsEngineCanStillEnd) {
    double x = 0, y = 0;
    auto killed = Tween::to(nullptr, 1, {to(&x, 10)});
    auto completed = Tween::to(nullptr, 1, {to(&y, 10)});
    step(100);
    TweenEngine::resetInstance();
    killed->kill();
    completed->complete();
    EXPECT_TRUE(killed->isKilled());
    EXPECT_TRUE(completed->isComplete());
    EXPECT_DOUBLE_EQ(y, 10);
    EXPECT_EQ(TweenEngine::getInstance().activeCount(), 0u);
}
