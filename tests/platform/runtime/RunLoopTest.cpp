/*
 * Drives a run loop with a backend that writes its steps into a shared log, so the order within a
 * turn can be compared as a list. The pacing step moves the scheduler's clock by the frame time
 * instead of waiting. Errors thrown by hooks arrive through the error sink, where the fixture
 * collects them as text. The last test checks that disconnected hooks stop running and that copies
 * of their handles notice.
 */
#include "platform/runtime/RunLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/ErrorSink.h"
#include "platform/time/Scheduler.h"
#include "support/ProcessReset.h"
#include "support/TestWiring.h"

using platform::Connection;
using platform::ErrorSink;
using platform::RunLoop;
using platform::Scheduler;

namespace {

/// A backend that writes each step of a turn into the shared log.
class LogBackend : public platform::Backend {
public:
    explicit LogBackend(std::vector<std::string>& log) : m_log(log) {}
    bool pollInput() override {
        m_log.push_back("input");
        // Work queued by input must run before the timers: the expected log has input.later ahead
        // of timer, so a queue drained only at the end of the turn would fail.
        platform::callLater([this] { m_log.push_back("input.later"); });
        return true;
    }
    void render() override { m_log.push_back("render"); }
    void pace(int64_t frameMs) override {
        m_log.push_back("pace");
        Scheduler::current().advance(frameMs);
    }

private:
    std::vector<std::string>& m_log;
};

class RunLoopTest : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    RunLoopTest() : loop(std::make_shared<LogBackend>(log)) {
        ErrorSink::handler().install(qrxtest::wiringKey(), [this](const std::string& where, const std::string& msg) {
            reports.push_back(where + ": " + msg);
        });
    }
    // The handler captures this and writes to reports, so it is taken out before the members die.
    ~RunLoopTest() override { ErrorSink::handler().install(qrxtest::wiringKey(), nullptr); }
    // Declared before loop because the backend keeps a reference to log: members are built in this
    // order and destroyed in reverse.
    std::vector<std::string> log, reports;
    RunLoop loop;
};

}  // namespace

TEST_F(RunLoopTest, ATurnRunsInputTimersPollersFrameHandlersRenderPace) {
    Scheduler::current().setTimeout([&] { log.push_back("timer"); }, 0);
    Connection p = loop.addPoller([&] {
        log.push_back("poller");
        platform::callLater([&] { log.push_back("poller.later"); });
    });
    loop.addFrameHandler([&] { log.push_back("frame1"); });
    loop.addFrameHandler([&] { log.push_back("frame2"); });
    loop.turn();
    const std::vector<std::string> want = {"input",  "input.later", "timer",  "poller", "poller.later",
                                           "frame1", "frame2",      "render", "pace"};
    EXPECT_EQ(log, want);
    EXPECT_EQ(loop.frameCount(), 1);
    EXPECT_TRUE(reports.empty());
}

TEST_F(RunLoopTest, AThrowingHookIsReportedAndTheTurnGoesOn) {
    int after = 0;
    loop.addPoller([] { throw std::runtime_error("poller broke"); });
    loop.addPoller([&] { ++after; });
    loop.addFrameHandler([] { throw std::logic_error("frame broke"); });
    loop.addFrameHandler([&] { ++after; });
    EXPECT_EQ(loop.run(3), 3);
    // Two counting hooks over three turns give 6, so a throw skips neither the next poller nor the
    // next frame handler.
    EXPECT_EQ(after, 6);
    ASSERT_EQ(reports.size(), 6u);
    EXPECT_EQ(reports[0], "poller: poller broke");
    EXPECT_EQ(reports[1], "frame handler: frame broke");
    EXPECT_EQ(std::count(log.begin(), log.end(), "render"), 3);
}

TEST_F(RunLoopTest, RemovedHooksLeaveNothingBehind) {
    int calls = 0;
    std::vector<Connection> gone;
    for (int i = 0; i < 1000; ++i) {
        Connection c = (i % 2 ? loop.addPoller([&] { ++calls; }) : loop.addFrameHandler([&] { ++calls; }));
        gone.push_back(c);  // a copy: disconnecting clears only the handle it is called on
        c.disconnect();
    }
    // A hook that removes itself (and a copy of its handle) mid-turn.
    Connection self;
    Connection copy;
    // Captures self by reference, since the handle is assigned only after addFrameHandler returns;
    // by the time a turn calls the hook it is filled in.
    self = loop.addFrameHandler([&] {
        ++calls;
        self.disconnect();
    });
    copy = self;
    loop.turn();
    loop.turn();
    EXPECT_EQ(calls, 1);
    // The loop holds no disconnector for a hook it no longer has.
    for (const auto& c : gone) EXPECT_FALSE(c.connected());
    EXPECT_FALSE(copy.connected());
    Connection live = loop.addPoller([] {});
    EXPECT_TRUE(live.connected());
}
