#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Game/Core/DelayedSignal.h"
#include "Game/Core/Entity.h"
#include "Game/Core/StageEvents.h"
#include "Game/GemBox/component/Schedule.h"
#include "support/ProcessReset.h"

namespace {

using qrx::Component;
using qrx::Entity;

std::vector<std::string>* g_log = nullptr;

class Both : public Component, public qrx::IUpdate, public qrx::ITick {
public:
    explicit Both(std::string n) : name(std::move(n)) {}
    void update(double e) override {
        updates.push_back(e);
        if (g_log) g_log->push_back(name + ".update");
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void tick(int i) override {
        ticks.push_back(i);
        if (g_log) g_log->push_back(name + ".tick");
        if (onTick) std::exchange(onTick, nullptr)();
    }
    std::string name;
    /// Run once, at the next update or tick.
    std::function<void()> onUpdate, onTick;
    std::vector<double> updates;
    std::vector<int> ticks;
    int activations = 0;
    int deactivations = 0;

protected:
    void doActive() override { ++activations; }
    void doDeactive() override { ++deactivations; }
};

class TestEntity : public Entity {
public:
    using Entity::addComponent;
    using Entity::removeComponent;
};

class EntityTest : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    void frameAfter(int ms) {
        advance(ms);
        qrx::StageEvents::frame().dispatch();
    }
};

TEST_F(EntityTest, UpdatesSeeRealTimeAndTicksAreCappedAtFive) {
    TestEntity e;
    auto c = std::make_shared<Both>("c");
    e.addComponent(c);
    e.start();
    struct Case {
        int ms;
        std::vector<int> ticks;
    };
    // 40 ms: two ticks, ~6.7 carried; 0 ms: none; a 1 s stall: five, the rest dropped.
    for (const Case& k : {Case{40, {1, 2}}, Case{0, {}}, Case{1000, {1, 2, 3, 4, 5}}}) {
        c->updates.clear();
        c->ticks.clear();
        frameAfter(k.ms);
        ASSERT_EQ(c->updates, std::vector<double>{static_cast<double>(k.ms)}) << k.ms;
        EXPECT_EQ(c->ticks, k.ticks) << k.ms;
    }
    EXPECT_LT(e.tickTimePassed(), Entity::TICK_MS);
}

TEST_F(EntityTest, SixteenMillisecondFramesSkipATickAboutEveryTwentyFifthFrame) {
    TestEntity e;
    auto c = std::make_shared<Both>("c");
    e.addComponent(c);
    e.start();
    for (int i = 0; i < 101; ++i) frameAfter(16);
    // 1616 ms of frames hold 96 whole ticks: five of the 101 frames ran none.
    EXPECT_EQ(c->ticks.size(), 96u);
}

TEST_F(EntityTest, StateGroupsActivateOnlyInTheirStateAndStoppedTimeIsNotPassed) {
    TestEntity e;
    auto always = std::make_shared<Both>("always");
    auto inPlay = std::make_shared<Both>("play");
    e.addComponent(always);
    e.addComponent(inPlay, "play");
    e.start();
    frameAfter(20);
    EXPECT_TRUE(inPlay->updates.empty());
    e.setState("play");
    frameAfter(20);
    EXPECT_EQ(inPlay->updates.size(), 1u);
    e.setState("");
    EXPECT_FALSE(inPlay->actived());
    EXPECT_TRUE(always->actived());

    e.stop();
    frameAfter(500);  // no frame work while stopped
    e.start();
    frameAfter(10);
    EXPECT_EQ(always->updates.back(), 10);

    EXPECT_EQ(e.getCompByType<Both>(), always.get());
    e.dispose();
    EXPECT_TRUE(always->disposed());
    EXPECT_EQ(always->deactivations, 1);
    always->active(&e);  // a disposed component stays down
    EXPECT_FALSE(always->actived());
}

TEST_F(EntityTest, UpdatesRunInRegistrationOrderThenTicks) {
    std::vector<std::string> log;
    g_log = &log;
    TestEntity e;
    e.addComponent(std::make_shared<Both>("a"));
    e.addComponent(std::make_shared<Both>("b"));
    e.start();
    frameAfter(17);
    g_log = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "b.update", "a.tick", "b.tick"}));
}

// A frame runs the components registered when its updates (then its ticks)
// began: one registered by an update first ticks in that frame, one removed
// by a tick no longer runs in it, and the next frame runs the lists as they
// are then.
TEST_F(EntityTest, ComponentsRegisteredOrRemovedDuringAFrame) {
    std::vector<std::string> log;
    g_log = &log;
    TestEntity e;
    auto a = std::make_shared<Both>("a");
    auto b = std::make_shared<Both>("b");
    auto c = std::make_shared<Both>("c");
    a->onUpdate = [&] { e.addComponent(c); };
    a->onTick = [&] { e.removeComponent(b.get()); };
    e.addComponent(a);
    e.addComponent(b);
    e.start();
    frameAfter(17);
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "b.update", "a.tick", "c.tick"}));
    log.clear();
    frameAfter(17);
    g_log = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "c.update", "a.tick", "c.tick"}));
    EXPECT_EQ(b->deactivations, 1);
}

TEST_F(EntityTest, ScheduleRunsOnBoardTimeAndDropsEntriesOnDeactivation) {
    TestEntity e;
    auto s = std::make_shared<qrx::Schedule>();
    e.addComponent(s);
    e.start();
    std::vector<int> fired;
    const int first = s->add(0, [&] { fired.push_back(0); });
    s->add(100, [&] { fired.push_back(100); });
    const int removed = s->add(50, [&] { fired.push_back(50); });
    EXPECT_TRUE(fired.empty());  // never inside add
    s->remove(removed);
    frameAfter(17);
    EXPECT_EQ(fired, std::vector<int>{0});
    frameAfter(100);
    EXPECT_EQ(fired, (std::vector<int>{0, 100}));
    EXPECT_EQ(first + 2, removed);  // ids come from one growing counter

    s->add(10, [&] { fired.push_back(10); });
    e.removeComponent(s.get());
    frameAfter(50);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(EntityTest, DelayedSignalsKeepOneOrderAcrossSignalsAndDropDeadOnes) {
    qrx::BoardSignal<int> a(true);
    qrx::BoardSignal<int> b(true);
    std::vector<std::string> log;
    a.add([&](int v) {
        log.push_back("a" + std::to_string(v));
        if (v == 1) b.dispatch(9);  // queued during the flush: delivered in it, after the rest
    });
    b.add([&](int v) { log.push_back("b" + std::to_string(v)); });
    a.dispatch(1);
    b.dispatch(2);
    a.dispatch(3);
    EXPECT_TRUE(log.empty());
    {
        qrx::BoardSignal<int> gone(true);
        gone.add([&](int) { log.push_back("gone"); });
        gone.dispatch(0);
    }
    qrx::DelayedQueue::flush();
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b2", "a3", "b9"}));
    EXPECT_EQ(qrx::DelayedQueue::pending(), 0u);
}

}  // namespace

namespace {
class Other : public Component {};
}  // namespace

// The lookup by type remembers its answers: every change of the components
// must show in the next answer, an earlier "none" included.
TEST_F(EntityTest, LookUpByTypeFollowsAddedAndRemovedComponents) {
    TestEntity e;
    EXPECT_EQ(e.getCompByType<Both>(), nullptr);
    auto first = std::make_shared<Both>("first");
    e.addComponent(first, "play");
    EXPECT_EQ(e.getCompByType<Both>(), first.get());
    EXPECT_EQ(e.getCompByType<Other>(), nullptr);
    auto other = std::make_shared<Other>();
    e.addComponent(other);
    EXPECT_EQ(e.getCompByType<Other>(), other.get());
    auto second = std::make_shared<Both>("second");
    e.addComponent(second, "play");
    EXPECT_EQ(e.getCompByType<Both>(), first.get());  // the first registered
    e.removeComponent(first.get());
    EXPECT_EQ(e.getCompByType<Both>(), second.get());
    e.removeComponent(second.get());
    EXPECT_EQ(e.getCompByType<Both>(), nullptr);
    EXPECT_EQ(e.getCompByType<Other>(), other.get());
    e.dispose();
    EXPECT_EQ(e.getCompByType<Other>(), nullptr);
}
