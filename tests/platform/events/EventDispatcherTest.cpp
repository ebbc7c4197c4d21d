#include "platform/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Connection;
using platform::Event;
using platform::EventDispatcher;
using platform::EventPhase;

namespace {

// A dispatcher with a parent, standing in for a display object in a tree.
class Node : public EventDispatcher {
public:
    Node* parent = nullptr;

protected:
    EventDispatcher* propagationParent() const override { return parent; }
};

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
    EXPECT_EQ(log, "bdac");
}

TEST(EventDispatcher, SameKeyRegistersOnce) {
    EventDispatcher d;
    int n = 0;
    int owner = 0;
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
    d.dispatchEventType("x");
    // the first listener adds another each time; only the earlier one fires
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(EventDispatcher, ThrowingListenerIsReportedAndOthersRun) {
    EventDispatcher d;
    int n = 0;
    d.addEventListener("x", [](Event&) { throw std::runtime_error("boom"); });
    d.addEventListener("x", [&](Event&) { ++n; });
    EXPECT_NO_THROW(d.dispatchEventType("x"));
    EXPECT_EQ(n, 1);
}

TEST(EventDispatcher, ConnectionOutlivesDispatcher) {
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
    Node root, mid, leaf;
    mid.parent = &root;
    leaf.parent = &mid;
    std::vector<std::string> log;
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
    Event c("x", false, true), n("x", false, false);
    EXPECT_FALSE(d.dispatchEvent(c));
    EXPECT_TRUE(d.dispatchEvent(n));
}
