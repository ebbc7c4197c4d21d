// A non-bubbling event skips the objects above its target unless one of them
// has a capture listener; the count that decides it must follow every way a
// listener comes and goes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "support/ParentedDispatcher.h"

using platform::Connection;
using platform::Event;
using platform::EventDispatcher;
using platform::EventPhase;

namespace {

using Node = qrxtest::ParentedDispatcher;

struct Path {
    std::shared_ptr<Node> root = std::make_shared<Node>();
    std::shared_ptr<Node> mid = std::make_shared<Node>();
    std::shared_ptr<Node> leaf = std::make_shared<Node>();
    std::string log;
    Path() {
        mid->parent = root.get();
        leaf->parent = mid.get();
        leaf->addEventListener(
            "tick", [this](Event& e) { log += "leaf:" + std::to_string(static_cast<int>(e.eventPhase())) + ";"; });
    }
    std::string tick() {
        log.clear();
        Event e("tick");
        leaf->dispatchEvent(e);
        EXPECT_EQ(e.eventPhase(), EventPhase::None);
        EXPECT_EQ(e.currentTarget(), nullptr);
        return log;
    }
};

}  // namespace

// Each way of adding and removing a capture listener above the target: the
// listeners still registered keep hearing the event, the removed ones stop.
TEST(TargetOnlyDispatch, CaptureListenersAboveFollowEveryAddAndRemoval) {
    struct Case {
        const char* name;
        // Removes the first of two capture listeners registered on `mid`.
        std::function<void(Node& mid, Connection& first, const void* key)> removeFirst;
    };
    const std::vector<Case> cases = {
        {"connection", [](Node&, Connection& c, const void*) { c.disconnect(); }},
        {"by key", [](Node& mid, Connection&, const void* key) { mid.removeEventListener("tick", key, true); }},
        {"by key, other phase first",
         [](Node& mid, Connection&, const void* key) {
             mid.removeEventListener("tick", key, false);  // not a capture listener: nothing goes
             mid.removeEventListener("tick", key, true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Path p;
        EXPECT_EQ(p.tick(), "leaf:2;");
        int keyA = 0, keyB = 0;
        Connection first = p.mid->addEventListener(
            "tick", [&](Event& e) { p.log += "a:" + std::to_string(static_cast<int>(e.eventPhase())) + ";"; }, true, 0,
            &keyA);
        p.mid->addEventListener(
            "tick", [&](Event&) { p.log += "b;"; }, true, 0, &keyB);
        // A bubble-phase listener above never hears a non-bubbling event.
        p.root->addEventListener("tick", [&](Event&) { p.log += "root;"; });
        EXPECT_EQ(p.tick(), "a:1;b;leaf:2;");
        c.removeFirst(*p.mid, first, &keyA);
        EXPECT_EQ(p.tick(), "b;leaf:2;");
        p.mid->removeEventListener("tick", &keyB, true);
        EXPECT_EQ(p.tick(), "leaf:2;");
        // Added again after the count fell to zero.
        p.mid->addEventListener(
            "tick", [&](Event&) { p.log += "c;"; }, true);
        EXPECT_EQ(p.tick(), "c;leaf:2;");
        p.mid->removeAllEventListeners();
        EXPECT_EQ(p.tick(), "leaf:2;");
        p.root->addEventListener(
            "other", [&](Event&) {}, true);  // a capture listener of another type keeps the full pass
        EXPECT_EQ(p.tick(), "leaf:2;");
        p.root->addEventListener(
            "tick", [&](Event&) { p.log += "d;"; }, true);
        EXPECT_EQ(p.tick(), "d;leaf:2;");
    }
}

// Capture listeners anywhere are counted together to skip the walk up the
// path while there are none: ones elsewhere coming and going (removed, or
// dying with their dispatcher) never hide the ones above the target.
TEST(TargetOnlyDispatch, CaptureListenersElsewhereDoNotHideTheOnesAbove) {
    Path p;
    auto elsewhere = std::make_shared<Node>();
    elsewhere->addEventListener(
        "tick", [](Event&) {}, true);
    EXPECT_EQ(p.tick(), "leaf:2;");
    p.mid->addEventListener(
        "tick", [&](Event&) { p.log += "a;"; }, true);
    elsewhere->removeAllEventListeners();
    EXPECT_EQ(p.tick(), "a;leaf:2;");
    for (int i = 0; i < 2; ++i)
        elsewhere->addEventListener(
            "other", [](Event&) {}, true);
    elsewhere.reset();
    EXPECT_EQ(p.tick(), "a;leaf:2;");
    p.mid->removeAllEventListeners();
    EXPECT_EQ(p.tick(), "leaf:2;");
    // The dying path object takes its own listeners off the count, no more.
    auto other = std::make_shared<Node>();
    other->addEventListener(
        "tick", [](Event&) {}, true);
    p.root->addEventListener(
        "tick", [&](Event&) { p.log += "root;"; }, true);
    other.reset();
    EXPECT_EQ(p.tick(), "root;leaf:2;");
}

// A second registration with the same key is ignored and must not count.
TEST(TargetOnlyDispatch, AnIgnoredSecondAddDoesNotCount) {
    Path p;
    int key = 0, other = 0;
    p.mid->addEventListener(
        "tick", [&](Event&) { p.log += "a;"; }, true, 0, &key);
    p.mid->addEventListener(
        "tick", [&](Event&) { p.log += "again;"; }, true, 0, &key);
    p.mid->addEventListener(
        "tick", [&](Event&) { p.log += "b;"; }, true, 0, &other);
    EXPECT_EQ(p.tick(), "a;b;leaf:2;");
    p.mid->removeEventListener("tick", &other, true);
    EXPECT_EQ(p.tick(), "a;leaf:2;");
    p.mid->removeEventListener("tick", &key, true);
    EXPECT_EQ(p.tick(), "leaf:2;");
    p.mid->addEventListener(
        "tick", [&](Event&) { p.log += "c;"; }, true, 0, &other);
    EXPECT_EQ(p.tick(), "c;leaf:2;");
}

// The target-only pass keeps what a full pass gives: the target lives through
// its listeners, a capture listener added by the target's listener waits for
// the next dispatch, stopImmediatePropagation and preventDefault still act.
TEST(TargetOnlyDispatch, TargetListenersSeeTheUsualRules) {
    Path p;
    std::weak_ptr<Node> watch = p.leaf;
    bool aliveAfterDrop = false;
    p.leaf->addEventListener("tick", [&](Event& e) {
        p.leaf.reset();
        aliveAfterDrop = !watch.expired();
        e.preventDefault();
        e.stopImmediatePropagation();
    });
    p.leaf->addEventListener("tick", [&](Event&) { p.log += "never;"; });
    Event e("tick", false, true);
    auto* leaf = p.leaf.get();
    EXPECT_FALSE(leaf->dispatchEvent(e));
    EXPECT_TRUE(aliveAfterDrop);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(p.log, "leaf:2;");

    Path q;
    bool added = false;
    q.leaf->addEventListener("tick", [&](Event&) {
        if (added) return;
        added = true;
        q.mid->addEventListener(
            "tick", [&](Event&) { q.log += "late;"; }, true);
    });
    EXPECT_EQ(q.tick(), "leaf:2;");
    EXPECT_EQ(q.tick(), "late;leaf:2;");
}
