#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ProcessManager.h"
#include "support/ProcessReset.h"

using engine::GlobalEngine;
using engine::ProcessManager;

namespace {
struct Ticker : engine::ITickedObject {
    std::string name;
    std::vector<std::string>* log;
    int ticks = 0;
    std::function<void()> onTickHook;
    Ticker(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void onTick(double dt) override {
        EXPECT_DOUBLE_EQ(dt, ProcessManager::TICK_RATE);
        ++ticks;
        if (log) log->push_back(name);
        if (onTickHook) onTickHook();
    }
};
struct Framer : engine::IFramedObject {
    std::vector<double> deltas;
    void onFrame(double dt) override { deltas.push_back(dt); }
};
}  // namespace

class ProcessManagerTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    ProcessManager& pm = ProcessManager::instance();
    // One engine frame `ms` after the last.
    void frame(int64_t ms) {
        advance(ms);
        GlobalEngine::updateTimers();
        pm.onFrame();
    }
};

TEST_F(ProcessManagerTest, FixedStepsPerFrame) {
    struct Case {
        double scale;
        std::vector<int64_t> frames;
        int ticks;
        double lastFramedDelta;
    };
    const Case cases[] = {
        {1, {40}, 2, 0.04},          // 2 ticks, 6.67 ms carried
        {1, {10}, 0, 0.01},          // carried
        {1, {10, 10}, 1, 0.01},      // 20 ms owed: one tick
        {1, {40, 11}, 3, 0.011},     // 6.67 + 11 >= 16.67 (6.67 + 10 falls just short)
        {1, {1005}, 50, 1.005},      // capped
        {1, {1005, 12}, 51, 0.012},  // only 5 ms carried past the cap: 17 ms
        {1, {1005, 11}, 50, 0.011},  // 16 ms: no tick
        {2, {10}, 1, 0.02},          // scaled
        {0, {1000}, 0, 0.0},
    };
    for (const auto& c : cases) {
        platform::ProcessState::resetAll();
        auto& p = ProcessManager::instance();
        Ticker t("t", nullptr);
        Framer f;
        p.addTickedObject(&t);
        p.addFramedObject(&f);
        p.setTimeScale(c.scale);
        GlobalEngine::updateTimers();
        p.onFrame();  // the first frame after activation only records the time
        for (auto ms : c.frames) {
            advance(ms);
            GlobalEngine::updateTimers();
            p.onFrame();
        }
        EXPECT_EQ(t.ticks, c.ticks) << "scale " << c.scale << " first frame " << c.frames[0];
        ASSERT_FALSE(f.deltas.empty());
        EXPECT_NEAR(f.deltas.back(), c.lastFramedDelta, 1e-9);
        EXPECT_EQ(p.virtualTime(), 16.0 * c.ticks);
        p.removeTickedObject(&t);
        p.removeFramedObject(&f);
    }
}

TEST_F(ProcessManagerTest, InactiveUntilFirstAddAndFirstFrameOnlyRecords) {
    Ticker t("t", nullptr);
    frame(100);
    EXPECT_FALSE(pm.isActive());
    pm.addTickedObject(&t);
    EXPECT_TRUE(pm.isActive());
    frame(100);
    EXPECT_EQ(t.ticks, 0);
    frame(100);
    EXPECT_EQ(t.ticks, 5);  // 100 ms is just under 6 ticks
    frame(100);
    EXPECT_EQ(t.ticks, 11);
    pm.removeTickedObject(&t);  // the last entry deactivates
    EXPECT_FALSE(pm.isActive());
}

TEST_F(ProcessManagerTest, PriorityOrderAndDuplicates) {
    std::vector<std::string> log;
    Ticker a("0", &log), b("5a", &log), c("5b", &log), d("10", &log);
    pm.addTickedObject(&a, 0);
    pm.addTickedObject(&b, 5);
    pm.addTickedObject(&c, 5);
    pm.addTickedObject(&d, 10);
    pm.addTickedObject(&a, 0);  // no uniqueness check
    frame(0);
    frame(17);
    EXPECT_EQ(log, (std::vector<std::string>{"10", "5a", "5b", "0", "0"}));
    EXPECT_EQ(pm.objectCount(), 5);
}

TEST_F(ProcessManagerTest, RemovalAndAdditionDuringTicks) {
    std::vector<std::string> log;
    Ticker a("a", &log), b("b", &log), c("c", &log), late("late", &log);
    a.onTickHook = [&] {
        if (a.ticks == 1) {
            pm.removeTickedObject(&b);
            pm.addTickedObject(&late);
        }
    };
    pm.addTickedObject(&a);
    pm.addTickedObject(&b);
    pm.addTickedObject(&c);
    frame(0);
    frame(34);  // two ticks in one frame
    // b skipped at once, c still called; late joins at the next tick of the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "a", "c", "late"}));
    EXPECT_EQ(pm.objectCount(), 3);  // the emptied slot was purged
    EXPECT_TRUE(pm.hasTickedObject(&late));
    EXPECT_FALSE(pm.hasTickedObject(&b));
}

TEST_F(ProcessManagerTest, AddedAndRemovedInOnePassStaysRegistered) {
    Ticker a("a", nullptr), other("o", nullptr), x("x", nullptr);
    a.onTickHook = [&] {
        if (a.ticks == 1) {
            pm.addTickedObject(&x);
            pm.removeTickedObject(&x);  // does not see the deferred entry
        }
    };
    pm.addTickedObject(&a);
    pm.addTickedObject(&other);  // with a single entry the removal would deactivate the loop
    frame(0);
    frame(17);
    EXPECT_EQ(x.ticks, 0);
    frame(17);
    EXPECT_EQ(x.ticks, 1);
    EXPECT_TRUE(pm.hasTickedObject(&x));
}
