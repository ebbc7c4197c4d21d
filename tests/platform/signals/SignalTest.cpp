#include "platform/signals/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/SignalRecorder.h"

using platform::Connection;
using platform::Signal;

TEST(Signal, AddOrderOnceAndRemoval) {
    Signal<int> s;
    std::string log;
    s.add([&](int v) { log += "a" + std::to_string(v); });
    s.addOnce([&](int v) { log += "o" + std::to_string(v); });
    Connection c = s.add([&](int v) { log += "c" + std::to_string(v); });
    s.dispatch(1);
    c.disconnect();
    s.dispatch(2);
    EXPECT_EQ(log, "a1o1c1a2");
    EXPECT_EQ(s.numListeners(), 1u);
}

TEST(Signal, AddOnceRemovesBeforeCalling) {
    Signal<> s;
    int n = 0;
    s.addOnce([&] {
        ++n;
        s.dispatch();  // re-entrant dispatch must not call us again
    });
    s.dispatch();
    EXPECT_EQ(n, 1);
}

TEST(Signal, ReentrantChangesTakeEffectAsDocumented) {
    Signal<> s;
    std::string log;
    Connection b;
    s.add([&] {
        log += "a";
        b.disconnect();
        s.add([&] { log += "n"; });
    });
    b = s.add([&] { log += "b"; });
    s.dispatch();
    EXPECT_EQ(log, "a");
}

TEST(Signal, DelayedQueuesUntilFlush) {
    Signal<int, std::string> s(true);
    qrxtest::SignalRecorder<int, std::string> rec(s);
    s.dispatch(1, "one");
    s.dispatch(2, "two");
    EXPECT_EQ(rec.count(), 0u);
    EXPECT_EQ(s.pending(), 2u);
    s.flush();
    ASSERT_EQ(rec.count(), 2u);
    EXPECT_EQ(std::get<1>(rec.calls[1]), "two");
    EXPECT_EQ(s.pending(), 0u);
}

TEST(Signal, DispatchQueuedDuringFlushIsDeliveredInSameFlush) {
    Signal<int> s(true);
    std::vector<int> got;
    s.add([&](int v) {
        got.push_back(v);
        if (v == 1) s.dispatch(2);
    });
    s.dispatch(1);
    s.flush();
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

TEST(Signal, RemoveAllAndScopedConnection) {
    Signal<> s;
    int n = 0;
    {
        platform::ScopedConnection sc = s.add([&] { ++n; });
        s.dispatch();
    }
    s.dispatch();
    EXPECT_EQ(n, 1);
    s.add([&] { ++n; });
    s.removeAll();
    s.dispatch();
    EXPECT_EQ(n, 1);
}

// A listener that fires signals again (this one, another of the same kind)
// leaves the outer fire's remaining listeners to run in order.
TEST(Signal, NestedFiresKeepTheOuterListeners) {
    Signal<int> a, b;
    std::string log;
    a.add([&](int n) {
        log += "a1(" + std::to_string(n) + ")";
        if (n > 0) a.dispatch(n - 1);
        b.dispatch(n);
    });
    a.add([&](int n) { log += "a2(" + std::to_string(n) + ")"; });
    b.add([&](int n) { log += "b" + std::to_string(n); });
    a.dispatch(1);
    EXPECT_EQ(log, "a1(1)a1(0)b0a2(0)b1a2(1)");
}

// A lone listener is the whole snapshot: what it adds waits for the next
// fire, and it may drop its own connection or the signal itself.
TEST(Signal, ALoneListenerMayChangeTheListOrDropTheSignal) {
    auto s = std::make_unique<Signal<int>>();
    std::string log;
    Connection self;
    self = s->add([&](int v) {
        log += "a" + std::to_string(v);
        self.disconnect();
        s->add([&](int w) { log += "n" + std::to_string(w); });
    });
    s->dispatch(1);
    s->dispatch(2);
    EXPECT_EQ(log, "a1n2");

    auto t = std::make_unique<Signal<>>();
    t->add([&] {
        t.reset();
        log += ";gone";
    });
    t->dispatch();
    EXPECT_EQ(log, "a1n2;gone");
    EXPECT_EQ(t, nullptr);
}

// Removals during a fire take effect at once for what is still to run in it,
// and never shift the listeners after them out of the walk: removing an
// earlier listener (itself included) still runs every later one.
TEST(Signal, RemovalsDuringAFireLeaveTheRestOfTheWalkInPlace) {
    enum class Act { DropFirst, RemoveAll, NestedFireWhereTheFirstDropsItself };
    struct Case {
        const char* name;
        int actor;  // the listener (0..2) that acts, in the first dispatch only
        Act act;
        const char* log;  // two dispatches, separated by '|'
    };
    const Case cases[] = {
        {"the first drops itself", 0, Act::DropFirst, "abc|bc"},
        {"the second drops the first", 1, Act::DropFirst, "abc|bc"},
        {"the last drops the first", 2, Act::DropFirst, "abc|bc"},
        {"a nested fire drops the first", 1, Act::NestedFireWhereTheFirstDropsItself, "ab(abc)c|bc"},
        {"removeAll from the first", 0, Act::RemoveAll, "a|"},
        {"removeAll from the second", 1, Act::RemoveAll, "ab|"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        Signal<int> s;
        std::string log;
        Connection first;
        bool acted = false;
        size_t countedAfter = 99;
        const auto body = [&](int i, int depth) {
            log += static_cast<char>('a' + i);
            if (i == 0 && depth > 0) first.disconnect();
            if (i != tc.actor || acted) return;
            acted = true;
            if (tc.act == Act::NestedFireWhereTheFirstDropsItself) {
                log += "(";
                s.dispatch(1);
                log += ")";
            } else if (tc.act == Act::RemoveAll) {
                s.removeAll();
            } else {
                first.disconnect();
            }
            countedAfter = s.numListeners();
        };
        first = s.add([&](int depth) { body(0, depth); });
        for (int i = 1; i < 3; ++i) s.add([&, i](int depth) { body(i, depth); });
        s.dispatch(0);
        log += "|";
        s.dispatch(0);
        EXPECT_EQ(log, tc.log);
        const size_t left = tc.act == Act::RemoveAll ? 0u : 2u;
        EXPECT_EQ(countedAfter, left);
        EXPECT_EQ(s.numListeners(), left);
    }
}

// A listener removed during a fire is let go once the walk is over, and
// what its captures do as they die (here: add a listener, fire the signal)
// finds the list whole.
TEST(Signal, ARemovedListenersCapturesDieAfterTheFire) {
    Signal<> s;
    std::string log;
    struct OnDeath {
        std::function<void()> fn;
        ~OnDeath() {
            if (fn) fn();
        }
    };
    auto death = std::make_shared<OnDeath>();
    std::weak_ptr<OnDeath> watch = death;
    Connection c;
    c = s.add([&, death] {
        log += "a";
        c.disconnect();
        EXPECT_FALSE(watch.expired());  // alive through its own call
    });
    s.add([&] { log += "b"; });
    death->fn = [&] {
        log += "~";
        s.add([&] { log += "n"; });
        s.dispatch();
    };
    death.reset();
    s.dispatch();
    EXPECT_TRUE(watch.expired());
    s.dispatch();
    EXPECT_EQ(log, "ab~bnbn");
}
