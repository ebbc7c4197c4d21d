#include "platform/time/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/time/Timer.h"
#include "support/ProcessReset.h"

using platform::Event;
using platform::Scheduler;
using platform::Timer;
using platform::TimerEvent;

class SchedulerTest : public ::testing::Test, protected qrxtest::ProcessReset {};

TEST_F(SchedulerTest, TimeoutsFireInDueOrderThenSetOrder) {
    auto& s = Scheduler::current();
    std::string log;
    s.setTimeout([&] { log += "c"; }, 30);
    s.setTimeout([&] { log += "a"; }, 10);
    s.setTimeout([&] { log += "b"; }, 10);
    uint64_t gone = s.setTimeout([&] { log += "x"; }, 20);
    s.clearTimeout(gone);
    advance(9);
    EXPECT_EQ(log, "");
    advance(1);
    EXPECT_EQ(log, "ab");
    advance(100);
    EXPECT_EQ(log, "abc");
    EXPECT_EQ(s.getTimer(), 110);
}

// Many timers set, cleared and fired in mixed order: each id answers for its
// own timer only, while pending and after it fired or was cleared.
TEST_F(SchedulerTest, ManyTimersKeepTheirIdsApart) {
    auto& s = Scheduler::current();
    std::vector<uint64_t> ids;
    std::vector<int> fired;
    for (int i = 0; i < 60; ++i) ids.push_back(s.setTimeout([&fired, i] { fired.push_back(i); }, (i * 37) % 50));
    const uint64_t every = s.setInterval([] {}, 7);
    for (int i = 59; i >= 0; i -= 3) s.clearTimeout(ids[static_cast<size_t>(i)]);
    s.clearTimeout(ids[59]);  // a second clear changes nothing
    advance(25);
    for (int i = 0; i < 60; ++i) {
        const bool cleared = (59 - i) % 3 == 0;
        const bool due = (i * 37) % 50 <= 25;
        EXPECT_EQ(s.isPending(ids[static_cast<size_t>(i)]), !cleared && !due) << i;
    }
    EXPECT_TRUE(s.isPending(every));
    advance(50);
    std::vector<int> expected;
    for (int d = 0; d < 50; ++d)
        for (int i = 0; i < 60; ++i)
            if ((i * 37) % 50 == d && (59 - i) % 3 != 0) expected.push_back(i);
    EXPECT_EQ(fired, expected);
    EXPECT_TRUE(s.isPending(every));
    s.clearInterval(every);
    EXPECT_FALSE(s.isPending(every));
    EXPECT_EQ(s.pendingCount(), 0u);
}

TEST_F(SchedulerTest, TimerSeesItsOwnDueTime) {
    auto& s = Scheduler::current();
    std::vector<int64_t> at;
    s.setTimeout(
        [&] {
            at.push_back(s.getTimer());
            s.setTimeout([&] { at.push_back(s.getTimer()); }, 0);
        },
        25);
    advance(100);
    EXPECT_EQ(at, (std::vector<int64_t>{25}));  // set due during the advance: the next turn
    advance(0);
    EXPECT_EQ(at, (std::vector<int64_t>{25, 100}));
}

TEST_F(SchedulerTest, AZeroDelayTimerThatReArmsItselfWaitsForTheNextTurn) {
    auto& s = Scheduler::current();
    int zero = 0, ticks = 0;
    std::function<void()> again = [&] {
        if (++zero < 1000) s.setTimeout(again, 0);  // bounded, so a spin fails instead of hanging
    };
    s.setTimeout(again, 0);
    std::function<void()> tick = [&] {
        ++ticks;
        s.setTimeout(tick, 10);  // a real delay still fires at its own time inside the advance
    };
    s.setTimeout(tick, 10);
    advance(1000);
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(ticks, 100);
    advance(0);
    EXPECT_EQ(zero, 2);
    s.runDue();  // a loop turn
    EXPECT_EQ(zero, 3);
}

TEST_F(SchedulerTest, CallLaterRunsAfterTheHandler) {
    auto& s = Scheduler::current();
    std::string log;
    s.setTimeout(
        [&] {
            s.callLater([&] { log += "later"; });
            log += "handler,";
        },
        1);
    advance(1);
    EXPECT_EQ(log, "handler,later");
}

TEST_F(SchedulerTest, IntervalsRepeatUntilCleared) {
    auto& s = Scheduler::current();
    int n = 0;
    uint64_t id = s.setInterval([&] { ++n; }, 100);
    advance(350);
    EXPECT_EQ(n, 3);
    s.clearInterval(id);
    advance(1000);
    EXPECT_EQ(n, 3);
}

// An interval is re-armed before its handler runs: the handler sees it
// pending, can clear it (and its own captures stay alive while it runs), and
// the next firing keeps the interval's own order among equal due times.
TEST_F(SchedulerTest, AnIntervalClearedInItsOwnHandlerStopsAndKeepsItsOrder) {
    auto& s = Scheduler::current();
    std::string log;
    uint64_t id = 0;
    auto tag = std::make_shared<std::string>("i");
    id = s.setInterval(
        [&, tag] {
            log += *tag + (s.isPending(id) ? "+" : "-");
            if (log.size() >= 6) s.clearInterval(id);
        },
        100);
    s.setInterval([&] { log += "j"; }, 100);
    tag.reset();
    advance(250);
    EXPECT_EQ(log, "i+ji+j");
    advance(200);
    EXPECT_EQ(log, "i+ji+ji+jj");
    EXPECT_FALSE(s.isPending(id));
}

// An interval's handler may go on using what it holds after its interval
// was cleared under it: by itself, or by another interval fired from within
// it (a nested turn of the loop). It then stops for good.
TEST_F(SchedulerTest, AnIntervalClearedWhileItsHandlerRunsKeepsWhatItHoldsUntilItReturns) {
    auto& s = Scheduler::current();
    std::string log;
    uint64_t self = 0, outer = 0;
    auto tag = std::make_shared<std::string>("S");
    self = s.setInterval(
        [&, tag] {
            s.clearInterval(self);
            log += *tag;
        },
        100);
    auto outerTag = std::make_shared<std::string>("O");
    outer = s.setInterval(
        [&, outerTag] {
            log += "o";
            s.runDue();  // fires the interval below, which clears this one
            log += *outerTag;
        },
        100);
    s.setInterval(
        [&] {
            s.clearInterval(outer);
            log += "i";
        },
        100);
    tag.reset();
    outerTag.reset();
    advance(100);
    EXPECT_EQ(log, "SoiO");
    advance(200);
    EXPECT_EQ(log, "SoiOii");
    EXPECT_FALSE(s.isPending(self));
    EXPECT_FALSE(s.isPending(outer));
}

// A handler is let go once, when its timer is done with it: a timeout after
// it fired, a cleared timer at the clear, the timers still pending with their
// scheduler (even when what a handler holds clears other timers as it dies).
TEST_F(SchedulerTest, HandlersAreLetGoWhenTheirTimerIsDone) {
    auto sched = std::make_shared<Scheduler>(std::make_shared<platform::VirtualClock>(0));
    auto& s = *sched;
    auto held = [] { return std::make_shared<int>(0); };
    auto fired = held(), cleared = held(), interval = held(), pending = held(), late = held();
    s.setTimeout([h = fired] {}, 10);
    const uint64_t gone = s.setTimeout([h = cleared] {}, 20);
    const uint64_t every = s.setInterval([h = interval] {}, 5);
    s.setTimeout([h = late] {}, 500);
    s.setTimeout([h = pending] {}, 400);
    // Dies with the scheduler and clears a timer of it on the way.
    struct ClearsOnDeath {
        Scheduler* s;
        uint64_t id;
        ~ClearsOnDeath() { s->clearTimeout(id); }
    };
    const uint64_t victim = s.setTimeout([] {}, 600);
    s.setTimeout([c = std::make_shared<ClearsOnDeath>(ClearsOnDeath{&s, victim})] {}, 300);
    s.clearTimeout(gone);
    EXPECT_EQ(cleared.use_count(), 1);
    s.advance(50);
    EXPECT_EQ(fired.use_count(), 1);
    EXPECT_EQ(interval.use_count(), 2);
    s.clearInterval(every);
    EXPECT_EQ(interval.use_count(), 1);
    EXPECT_EQ(pending.use_count(), 2);
    EXPECT_EQ(late.use_count(), 2);
    sched.reset();
    EXPECT_EQ(pending.use_count(), 1);
    EXPECT_EQ(late.use_count(), 1);
}

// Intervals of several periods re-arm past one-shots set by their handlers
// (some cleared before they fire) in frame-long steps: every timer fires at
// its own due time only, cleared ones never, and the clock seen by the
// handlers never goes back.
TEST_F(SchedulerTest, IntervalsAndTimeoutsSetFromHandlersFireEachAtItsDueTime) {
    auto& s = Scheduler::current();
    struct Shot {
        int64_t due;
        int fired = 0;
        bool cleared = false;
    };
    std::vector<Shot> shots;
    shots.reserve(400);
    std::vector<int64_t> seen;
    const std::vector<int64_t> periods{3, 7, 16, 50};
    std::vector<std::vector<int64_t>> fires(periods.size());
    std::vector<uint64_t> toClear;
    for (size_t p = 0; p < periods.size(); ++p) {
        s.setInterval(
            [&, p] {
                const int64_t now = s.getTimer();
                seen.push_back(now);
                fires[p].push_back(now);
                if (shots.size() >= 390) return;
                // Delays that land before, between and after the other timers.
                const int64_t delay = 1 + static_cast<int64_t>((fires[p].size() * 13 + p * 5) % 40);
                const size_t k = shots.size();
                shots.push_back({now + delay});
                const uint64_t id = s.setTimeout(
                    [&, k] {
                        seen.push_back(s.getTimer());
                        ++shots[k].fired;
                        EXPECT_EQ(s.getTimer(), shots[k].due) << "timeout " << k;
                    },
                    delay);
                if (k % 5 == 2) toClear.push_back(id);
                if (k % 5 == 4 && !toClear.empty()) {
                    for (size_t j = 0; j < shots.size(); ++j) {
                        if (j % 5 == 2 && !shots[j].cleared && !shots[j].fired) shots[j].cleared = true;
                    }
                    for (uint64_t c : toClear) s.clearTimeout(c);
                    toClear.clear();
                }
            },
            periods[p]);
    }
    for (int f = 0; f < 60; ++f) advance(17);
    for (size_t p = 0; p < periods.size(); ++p) {
        ASSERT_EQ(fires[p].size(), static_cast<size_t>(1020 / periods[p])) << "period " << periods[p];
        for (size_t n = 0; n < fires[p].size(); ++n) EXPECT_EQ(fires[p][n], static_cast<int64_t>(n + 1) * periods[p]);
    }
    for (size_t k = 0; k < shots.size(); ++k) {
        if (shots[k].due > 1020) continue;
        EXPECT_EQ(shots[k].fired, shots[k].cleared ? 0 : 1) << "timeout " << k;
    }
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(SchedulerTest, TheNewestTimerIsTheLastOneSetOrReArmedAndStillPending) {
    auto& s = Scheduler::current();
    const uint64_t a = s.setTimeout([] {}, 100);
    EXPECT_TRUE(s.isNewest(a));
    const uint64_t b = s.setTimeout([] {}, 50);
    EXPECT_FALSE(s.isNewest(a));
    EXPECT_TRUE(s.isNewest(b));
    s.clearTimeout(b);
    EXPECT_FALSE(s.isNewest(b));
    // A re-armed interval was set again after its id was given.
    const uint64_t i = s.setInterval([] {}, 5);
    EXPECT_TRUE(s.isNewest(i));
    advance(5);
    EXPECT_FALSE(s.isNewest(i));
    const uint64_t d = s.setTimeout([] {}, 10);
    EXPECT_TRUE(s.isNewest(d));
    Scheduler::installVirtual();  // a timer of another scheduler is not pending here
    EXPECT_FALSE(Scheduler::current().isNewest(d));
}

TEST_F(SchedulerTest, TimerRepeatCountAndComplete) {
    Timer t(100, 3);
    std::string log;
    t.addEventListener(TimerEvent::TIMER, [&](Event&) { log += std::to_string(t.currentCount()); });
    t.addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) { log += "!"; });
    t.start();
    advance(1000);
    EXPECT_EQ(log, "123!");
    EXPECT_FALSE(t.running());
    t.start();  // already complete: stays stopped until reset
    advance(500);
    EXPECT_EQ(log, "123!");
    t.reset();
    t.start();
    advance(100);
    EXPECT_EQ(log, "123!1");
}

TEST_F(SchedulerTest, TimerStoppedInsideItsHandlerStops) {
    Timer t(10);
    int n = 0;
    t.addEventListener(TimerEvent::TIMER, [&](Event&) {
        if (++n == 2) t.stop();
    });
    t.start();
    advance(100);
    EXPECT_EQ(n, 2);
}

TEST_F(SchedulerTest, ThrowingTimerIsReportedAndLoopGoesOn) {
    auto& s = Scheduler::current();
    int n = 0;
    s.setTimeout([] { throw std::runtime_error("bad"); }, 5);
    s.setTimeout([&] { ++n; }, 6);
    EXPECT_NO_THROW(advance(10));
    EXPECT_EQ(n, 1);
}
