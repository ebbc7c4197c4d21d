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
