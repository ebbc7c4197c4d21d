// The GPU tree keeps, on every object, how many frame-event listeners its
// subtree holds, so the frame broadcast can skip silent subtrees. These
// tests recount from scratch after every kind of change and check that the
// broadcast still reaches exactly the listeners it reached by a full walk.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/DisplayObjectContainer.h"
#include "platform/gpu/GpuStage.h"
#include "platform/gpu/Quad.h"

using platform::Connection;
using platform::Event;
using platform::gpu::DisplayObject;
using platform::gpu::DisplayObjectContainer;
using platform::gpu::EnterFrameEvent;
using platform::gpu::GpuStage;

namespace {

constexpr const char* FRAME = EnterFrameEvent::ENTER_FRAME;

class Box : public DisplayObjectContainer {};

std::shared_ptr<Box> box(const std::string& name) {
    auto b = std::make_shared<Box>();
    b->setName(name);
    return b;
}

std::shared_ptr<DisplayObject> leaf(const std::string& name) {
    auto q = std::make_shared<platform::gpu::Quad>(1, 1);
    q->setName(name);
    return q;
}

/// The count a full walk finds below `o`; fails the test where a kept count differs.
int recount(DisplayObject& o) {
    int n = static_cast<int>(o.listenerCount(FRAME));
    if (auto* c = o.asContainer())
        for (auto& k : c->children()) n += recount(*k);
    EXPECT_EQ(o.enterFrameListenersInSubtree(), n) << "kept count of '" << o.name() << "'";
    return n;
}

/// Broadcasts one frame event from `root`; the names of the objects reached, in order.
std::string frame(DisplayObjectContainer& root, std::string& log) {
    log.clear();
    EnterFrameEvent e(0.017);
    root.broadcastEvent(e);
    return log;
}

Connection logOn(DisplayObject& o, std::string& log) {
    return o.addEventListener(FRAME, [&log, &o](Event&) { log += o.name() + ";"; });
}

}  // namespace

TEST(EnterFrameCount, StaysExactThroughListenerChangesAndTreeMoves) {
    auto stage = std::make_shared<GpuStage>(100, 100);
    stage->setName("stage");
    auto a = box("a"), b = box("b"), a1 = box("a1");
    auto q = leaf("q"), r = leaf("r");
    stage->addChild(a);
    stage->addChild(b);
    a->addChild(a1);
    a1->addChild(q);
    b->addChild(r);
    std::string log;
    recount(*stage);

    // Added, de-duplicated by key, removed by handle and by key.
    Connection cq = logOn(*q, log);
    int key = 0;
    r->addEventListener(
        FRAME, [&log](Event&) { log += "r;"; }, false, 0, &key);
    r->addEventListener(
        FRAME, [](Event&) {}, false, 0, &key);  // same key: ignored
    r->addEventListener("other", [](Event&) {});
    EXPECT_EQ(recount(*stage), 2);
    EXPECT_EQ(frame(*stage, log), "q;r;");
    cq.disconnect();
    EXPECT_EQ(recount(*stage), 1);
    r->removeEventListener(FRAME, &key);
    EXPECT_EQ(recount(*stage), 0);
    EXPECT_EQ(frame(*stage, log), "");

    // A listening subtree moves between parents, by addChild and by removal.
    Connection c1 = logOn(*a1, log);
    Connection c2 = logOn(*q, log);
    EXPECT_EQ(recount(*stage), 2);
    b->addChild(a1);  // moves out of a
    EXPECT_EQ(a->enterFrameListenersInSubtree(), 0);
    EXPECT_EQ(recount(*stage), 2);
    EXPECT_EQ(frame(*stage, log), "a1;q;");
    auto kept = b->removeChild(a1.get());
    EXPECT_EQ(recount(*stage), 0);
    EXPECT_EQ(recount(*kept), 2);
    a->addChildAt(kept, 0);
    EXPECT_EQ(recount(*stage), 2);
    a1->removeFromParent();
    a->addChild(a1);
    EXPECT_EQ(recount(*stage), 2);

    // Dispose drops an object's listeners; removing every child empties a parent.
    q->dispose();
    EXPECT_EQ(recount(*stage), 1);
    a->removeChildren();
    EXPECT_EQ(recount(*stage), 0);
    EXPECT_EQ(recount(*a1), 1);

    // A parent dies while its detached child lives on with its own count.
    {
        auto holder = box("holder");
        holder->addChild(a1);
        EXPECT_EQ(recount(*holder), 1);
    }
    EXPECT_EQ(a1->parent(), nullptr);
    EXPECT_EQ(recount(*a1), 1);
    stage->addChild(a1);
    EXPECT_EQ(recount(*stage), 1);
}

TEST(EnterFrameCount, BroadcastKeepsTreeOrderAndItsMidFrameRules) {
    auto stage = std::make_shared<GpuStage>(100, 100);
    stage->setName("stage");
    auto silent = box("silent"), outer = box("outer"), inner = box("inner");
    auto deep = leaf("deep"), late = leaf("late");
    stage->addChild(silent);
    silent->addChild(box("s1"));
    silent->addChild(leaf("s2"));
    stage->addChild(outer);
    outer->addChild(inner);
    inner->addChild(deep);
    stage->addChild(late);
    std::string log;
    Connection c0 = logOn(*outer, log);
    Connection c1 = logOn(*deep, log);
    Connection c2 = logOn(*late, log);

    // A listener added during the frame waits for the next one; one on an
    // object removed during the frame still gets the frame it was collected for.
    std::vector<Connection> added;
    Connection c3 = stage->addEventListener(FRAME, [&](Event&) {
        log += "stage;";
        if (added.empty()) added.push_back(logOn(*inner, log));
        if (late->parent()) late->removeFromParent();
    });
    EXPECT_EQ(frame(*stage, log), "stage;outer;deep;late;");
    EXPECT_EQ(recount(*stage), 4);
    EXPECT_EQ(frame(*stage, log), "stage;outer;inner;deep;");

    // The stage's own listener gone, a subtree listener is still reached.
    c3.disconnect();
    c0.disconnect();
    EXPECT_EQ(frame(*stage, log), "inner;deep;");
    EXPECT_EQ(recount(*stage), 2);
}

TEST(EventDispatch, WithNobodyListeningLeavesTheEventAsAFullPassWould) {
    auto stage = std::make_shared<GpuStage>(100, 100);
    auto parent = box("p");
    auto child = leaf("c");
    stage->addChild(parent);
    parent->addChild(child);

    Event e("ping", true, true);
    EXPECT_TRUE(child->dispatchEvent(e));
    EXPECT_EQ(e.target(), child.get());
    EXPECT_EQ(e.currentTarget(), nullptr);
    EXPECT_EQ(e.eventPhase(), platform::EventPhase::None);

    // A capture listener on an ancestor still hears a non-bubbling event,
    // and can cancel it.
    std::string heard;
    Connection c = stage->addEventListener(
        "ping",
        [&](Event& ev) {
            heard += "capture;";
            ev.preventDefault();
        },
        true);
    Event quiet("ping", false, true);
    EXPECT_FALSE(child->dispatchEvent(quiet));
    EXPECT_EQ(heard, "capture;");
}

// Every target of a broadcast gets an event no listener before it touched:
// a listener that stops the event or changes its data stops or changes it
// for its own object only, whichever target comes first.
TEST(FrameBroadcast, EachTargetGetsAnEventNoEarlierListenerTouched) {
    auto stage = std::make_shared<GpuStage>(100, 100);
    auto a = leaf("a"), b = leaf("b"), c = leaf("c");
    for (auto& o : {a, b, c}) stage->addChild(o);
    std::string log;
    std::vector<Connection> conns;
    for (auto& o : {a, b, c}) {
        DisplayObject* obj = o.get();
        conns.push_back(o->addEventListener(FRAME, [&log, obj](Event& ev) {
            auto& f = dynamic_cast<EnterFrameEvent&>(ev);
            log += obj->name() + "=" + std::to_string(static_cast<int>(f.passedTime * 1000)) + ";";
            f.passedTime = 1;
            ev.stopImmediatePropagation();
        }));
        conns.push_back(o->addEventListener(FRAME, [&log, obj](Event&) { log += obj->name() + " again;"; }));
    }
    EnterFrameEvent e(0.017);
    stage->broadcastEvent(e);
    EXPECT_EQ(log, "a=17;b=17;c=17;");
}

namespace {
/// The objects a full walk from `o` finds with a frame listener of their own, in tree order.
void walkOrder(const DisplayObject& o, std::string& out) {
    if (o.listenerCount(FRAME) > 0) out += o.name() + ";";
    if (auto* c = const_cast<DisplayObject&>(o).asContainer())
        for (auto& k : c->children()) walkOrder(*k, out);
}
}  // namespace

// The broadcast keeps its targets between frames; every change that could
// reach other objects, or reach them in another order, is seen by the next
// frame, which reaches exactly what a full walk finds (twice in a row: the
// second frame runs on what the first kept).
TEST(FrameBroadcast, KeptTargetsFollowEveryChangeOfTheReach) {
    auto stage = std::make_shared<GpuStage>(100, 100);
    stage->setName("stage");
    auto a = box("a"), b = box("b"), a1 = box("a1");
    auto q = leaf("q"), r = leaf("r"), s = leaf("s");
    stage->addChild(a);
    stage->addChild(b);
    a->addChild(a1);
    a1->addChild(q);
    b->addChild(r);
    b->addChild(s);
    std::string log;
    std::vector<Connection> conns;
    for (auto* o : {q.get(), r.get(), s.get()}) conns.push_back(logOn(*o, log));
    std::shared_ptr<Box> spare;
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"first frame", [] {}},
        {"listener added", [&] { conns.push_back(logOn(*a, log)); }},
        {"listener removed", [&] { conns.back().disconnect(); }},
        {"siblings reordered", [&] { b->setChildIndex(s.get(), 0); }},
        {"siblings swapped", [&] { b->swapChildren(r.get(), s.get()); }},
        {"subtree to the front", [&] { stage->setChildIndex(b.get(), 0); }},
        {"subtree moved to another parent", [&] { b->addChild(a1); }},
        {"subtree removed", [&] { a1->removeFromParent(); }},
        {"subtree put back", [&] { a->addChild(a1); }},
        {"a silent child added in front", [&] { b->addChildAt(leaf("quiet"), 0); }},
        {"added again to its own parent, at the front", [&] { b->addChildAt(s, 0); }},
        {"a listener added with a key",
         [&] {
             DisplayObject* o = a.get();
             o->addEventListener(
                 FRAME, [&log, o](Event&) { log += o->name() + ";"; }, false, 0, o);
         }},
        {"a listener removed by its key", [&] { a->removeEventListener(FRAME, a.get()); }},
        {"every listener of an object removed", [&] { q->removeAllEventListeners(); }},
        {"", [&] { conns.push_back(logOn(*q, log)); }},
        {"a parent dies with a listener below",
         [&] {
             spare = box("spare");
             spare->addChild(r);
             stage->addChild(spare);
         }},
        {"",
         [&] {
             spare->removeFromParent();
             spare.reset();
         }},
        {"the dead parent's child comes back", [&] { stage->addChild(r); }},
        {"a listening object dies off the tree",
         [&] {
             s->removeFromParent();
             s.reset();
         }},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.name);
        st.change();
        std::string expected;
        walkOrder(*stage, expected);
        EXPECT_EQ(frame(*stage, log), expected);
        EXPECT_EQ(frame(*stage, log), expected);
    }
}
