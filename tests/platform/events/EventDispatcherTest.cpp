/*
 * Checks event dispatch by letting listeners append to a local log and comparing it with an exact
 * expected sequence, so both who ran and in what order are pinned down. Single dispatchers cover
 * priority, keys, changes made while dispatching and type lookup. Nodes linked through `parent`
 * cover the route an event takes: down through the ancestors, to the target, then back up if it
 * bubbles. The listeners capture test locals by reference, so those locals have to stay alive
 * through each dispatch.
 */
#include "platform/events/EventDispatcher.h"
#include "support/ParentedDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::Connection;
using platform::Event;
using platform::EventDispatcher;
using platform::EventPhase;

namespace {

using Node = qrxtest::ParentedDispatcher;

}  // namespace

TEST(EventDispatcher, PriorityThenAddOrder) {
    EventDispatcher d;
    std::string log;
    d.addEventListener(
        "x", [&](Event&) { log += "a"; }, false, 0);
    d.addEventListener(
        "x", [&](Event&) { log += "b"; }, false, 5);
    d.addEventListener(
        "x", [&](Event&) { log += "c"; }, false, 0);
    d.addEventListener(
        "x", [&](Event&) { log += "d"; }, false, 5);
    d.dispatchEventType("x");
    // b and d at priority 5 run before a and c at 0, and each pair keeps the order it was added
    // in.
    EXPECT_EQ(log, "bdac");
}

TEST(EventDispatcher, SameKeyRegistersOnce) {
    EventDispatcher d;
    int n = 0;
    int owner = 0;
    // The key is the address of `owner`. The two lambdas are distinct objects, so only the equal
    // type, phase and key can make the second add a duplicate; if it were stored, n would be 2
    // after one dispatch.
    d.addEventListener(
        "x", [&](Event&) { ++n; }, false, 0, &owner);
    d.addEventListener(
        "x", [&](Event&) { ++n; }, false, 0, &owner);
    d.dispatchEventType("x");
    EXPECT_EQ(n, 1);
    d.removeEventListener("x", &owner);
    d.dispatchEventType("x");
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(d.hasEventListener("x"));
}

TEST(EventDispatcher, RemovalAndAdditionDuringDispatch) {
    EventDispatcher d;
    std::vector<std::string> log;
    // Declared ahead of the first listener, which captures it by reference, and filled in before
    // the dispatch that disconnects it.
    Connection second;
    d.addEventListener("x", [&](Event&) {
        log.push_back("first");
        second.disconnect();  // removed: must not fire later in this dispatch
        d.addEventListener("x", [&](Event&) { log.push_back("added"); });
    });
    second = d.addEventListener("x", [&](Event&) { log.push_back("second"); });
    d.dispatchEventType("x");
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    // This pass calls `disconnect` on `second` again, so repeating it on a connection already cut
    // must do no harm.
    d.dispatchEventType("x");
    // the first listener adds another each time; only the earlier one fires
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

// Listeners of new types added from a listener move the type lists; the
// dispatch running goes on with its own listeners, alone or several.
TEST(EventDispatcher, ListenersOfNewTypesAddedDuringADispatch) {
    for (int heard : {1, 2}) {
        SCOPED_TRACE(heard);
        EventDispatcher d;
        std::string log;
        d.addEventListener("x", [&](Event&) {
            log += "x;";
            // `t` is captured by value because the loop variable is gone when the listener runs;
            // the literal it points to lives on.
            for (const char* t : {"a", "b", "c", "d", "e", "f", "g", "h"})
                d.addEventListener(t, [&log, t](Event&) { log += std::string(t) + ";"; });
        });
        if (heard == 2) d.addEventListener("x", [&](Event&) { log += "x2;"; });
        d.dispatchEventType("x");
        EXPECT_EQ(log, heard == 2 ? "x;x2;" : "x;");
        log.clear();
        // The last and the first of the eight added types, so both ends of the grown list are
        // looked up.
        d.dispatchEventType("h");
        d.dispatchEventType("a");
        EXPECT_EQ(log, "h;a;");
        EXPECT_EQ(d.listenerCount("x"), static_cast<size_t>(heard));
    }
}

TEST(EventDispatcher, ThrowingListenerIsReportedAndOthersRun) {
    EventDispatcher d;
    int n = 0;
    d.addEventListener("x", [](Event&) { throw std::runtime_error("boom"); });
    d.addEventListener("x", [&](Event&) { ++n; });
    // The exception must stay inside the dispatch, and the listener after the throwing one still
    // has to bring n to 1.
    EXPECT_NO_THROW(d.dispatchEventType("x"));
    EXPECT_EQ(n, 1);
}

TEST(EventDispatcher, ConnectionOutlivesDispatcher) {
    // Lives outside the block so that the dispatcher is destroyed first and the handle is then
    // queried without it.
    Connection c;
    {
        EventDispatcher d;
        c = d.addEventListener("x", [](Event&) {});
        EXPECT_TRUE(c.connected());
    }
    EXPECT_FALSE(c.connected());
    c.disconnect();  // safe no-op
}

TEST(EventDispatcher, CaptureTargetBubblePhases) {
    // Locals are destroyed in reverse order, so a child goes before the parent it points to.
    Node root, mid, leaf;
    mid.parent = &root;
    leaf.parent = &mid;
    std::vector<std::string> log;
    // Builds a listener that logs its name and the phase number, with a "?" if the event carries
    // no target. `who` is copied since the parameter ends when `rec` returns.
    auto rec = [&](const char* who) {
        return [&log, who](Event& e) {
            log.push_back(std::string(who) + ":" + std::to_string(static_cast<int>(e.eventPhase())) +
                          (e.target() == nullptr ? "?" : ""));
        };
    };
    root.addEventListener("tap", rec("root-cap"), true);
    mid.addEventListener("tap", rec("mid-cap"), true);
    leaf.addEventListener("tap", rec("leaf-cap"), true);  // capture on the target never fires
    leaf.addEventListener("tap", rec("leaf"));
    mid.addEventListener("tap", rec("mid"));
    root.addEventListener("tap", rec("root"));
    Event bubbling("tap", true);
    leaf.dispatchEvent(bubbling);
    EXPECT_EQ(log, (std::vector<std::string>{"root-cap:1", "mid-cap:1", "leaf:2", "mid:3", "root:3"}));

    log.clear();
    // Without bubbling only the way back up is dropped; the capture listeners of root and mid
    // still hear the event.
    Event flat("tap", false);
    leaf.dispatchEvent(flat);
    EXPECT_EQ(log, (std::vector<std::string>{"root-cap:1", "mid-cap:1", "leaf:2"}));
}

TEST(EventDispatcher, StopPropagationVariants) {
    Node root, leaf;
    leaf.parent = &root;
    std::string log;
    leaf.addEventListener("t", [&](Event& e) {
        log += "1";
        e.stopPropagation();
    });
    leaf.addEventListener("t", [&](Event&) { log += "2"; });  // same object still runs
    root.addEventListener("t", [&](Event&) { log += "R"; });
    leaf.dispatchEvent(Event("t", true));
    EXPECT_EQ(log, "12");

    // With no parent here, the missing "2" can only come from the immediate stop cutting off the
    // same object's remaining listeners.
    Node a;
    std::string log2;
    a.addEventListener("t", [&](Event& e) {
        log2 += "1";
        e.stopImmediatePropagation();
    });
    a.addEventListener("t", [&](Event&) { log2 += "2"; });
    a.dispatchEvent(Event("t"));
    EXPECT_EQ(log2, "1");
}

TEST(EventDispatcher, PreventDefaultOnlyWhenCancelable) {
    EventDispatcher d;
    d.addEventListener("x", [](Event& e) { e.preventDefault(); });
    // The third argument makes an event cancelable. `dispatchEvent` returns false once the default
    // is prevented, so c gives false, while n ignores the call and gives true.
    Event c("x", false, true), n("x", false, false);
    EXPECT_FALSE(d.dispatchEvent(c));
    EXPECT_TRUE(d.dispatchEvent(n));
}

// Listeners that dispatch again (on the same tree, on the same object, on
// another) must leave the outer dispatch's listeners and path as they were.
TEST(EventDispatcher, NestedDispatchesKeepTheOuterOnesListenersAndPath) {
    Node root, mid, leaf;
    mid.parent = &root;
    leaf.parent = &mid;
    Node other;
    std::vector<std::string> log;
    int depth = 0;
    leaf.addEventListener("tap", [&](Event&) {
        log.push_back("leaf1");
        // Bounds the recursion: the calls see depth 0, 1 and 2, so two of them dispatch again and
        // three levels run in all.
        if (depth++ < 2) {
            Event again("tap", true);
            leaf.dispatchEvent(again);  // the same path, one level down
        }
        other.dispatchEventType("ping");
    });
    leaf.addEventListener("tap", [&](Event&) { log.push_back("leaf2"); });
    mid.addEventListener("tap", [&](Event& e) { log.push_back("mid:" + std::to_string(&leaf == e.target())); });
    root.addEventListener("tap", [&](Event&) { log.push_back("root"); });
    other.addEventListener("ping", [&](Event&) { log.push_back("ping"); });
    other.addEventListener("ping", [&](Event&) { log.push_back("ping2"); });

    Event tap("tap", true);
    leaf.dispatchEvent(tap);
    const std::vector<std::string> inner = {"leaf1", "ping", "ping2", "leaf2", "mid:1", "root"};
    // Each level logs "leaf1" before going deeper, hence three in a row, and then the deepest
    // level finishes. The loops start at 1 because the two outer levels have already logged
    // theirs, giving 8 + 5 + 5 = 18 entries.
    std::vector<std::string> expected = {"leaf1", "leaf1", "leaf1", "ping", "ping2", "leaf2", "mid:1", "root"};
    // The middle level's tail, then the outer one's.
    for (size_t i = 1; i < inner.size(); ++i) expected.push_back(inner[i]);
    for (size_t i = 1; i < inner.size(); ++i) expected.push_back(inner[i]);
    EXPECT_EQ(log, expected);
}

// Every object on the path lives until its dispatch ends, even when a
// listener drops the last owner of one.
TEST(EventDispatcher, PathObjectsLiveUntilTheDispatchEnds) {
    auto root = std::make_shared<Node>();
    auto leaf = std::make_shared<Node>();
    leaf->parent = root.get();
    // A weak pointer watches root without owning it; a shared one would keep it alive and defeat
    // the final check.
    std::weak_ptr<Node> watch = root;
    bool rootRan = false;
    // Drops the test's only owning pointer while the event has yet to bubble to root, so the
    // dispatch itself must be holding root for its listener to run.
    leaf->addEventListener("tap", [&](Event&) { root.reset(); });
    root->addEventListener("tap", [&](Event&) { rootRan = !watch.expired(); });
    Event tap("tap", true);
    leaf->dispatchEvent(tap);
    EXPECT_TRUE(rootRan);
    EXPECT_TRUE(watch.expired());  // released once the dispatch is over
}

// Types of one length and of different lengths each reach only their own
// listeners, however many types a dispatcher holds.
TEST(EventDispatcher, EachTypeReachesOnlyItsListeners) {
    EventDispatcher d;
    // Chosen to be easily confused: "ab" and "ba" share length and letters, "a" and "ab" are
    // prefixes of "abc", and the two frame names share an ending.
    const std::vector<std::string> types = {"ab", "ba", "abc", "a", "", "enterFrame", "exitFrame", "b"};
    std::string log;
    for (const auto& t : types) d.addEventListener(t, [&log, t](Event&) { log += "[" + t + "]"; });
    for (const auto& t : types) {
        log.clear();
        d.dispatchEventType(t);
        EXPECT_EQ(log, "[" + t + "]");
        EXPECT_TRUE(d.hasEventListener(t));
        EXPECT_EQ(d.listenerCount(t), 1u);
    }
    // Near misses that were never added: "abd" differs from "abc" in its last letter alone, and
    // "c" is as long as "a" and "b".
    EXPECT_FALSE(d.hasEventListener("abd"));
    EXPECT_FALSE(d.hasEventListener("c"));
}
