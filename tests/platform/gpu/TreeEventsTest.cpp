// A container sends "added", "removed", "addedToStage" and "removedFromStage"
// only while some object of the GPU tree listens for one of them; the count
// that decides it must follow every way a listener comes and goes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/GpuStage.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Sprite.h"
#include "support/ProcessReset.h"

using namespace platform::gpu;
using platform::Connection;
using platform::Event;

namespace {

struct Tree {
    qrxtest::ProcessReset reset;
    std::shared_ptr<GpuStage> stage = std::make_shared<GpuStage>(100, 100);
    std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> inner = std::make_shared<Sprite>();
    std::shared_ptr<Quad> child = std::make_shared<Quad>(4, 4);
    std::string log;
    Tree() {
        stage->addChild(layer);
        layer->addChild(inner);
    }
    /// Adds the child to `inner` and removes it again.
    std::string addAndRemove() {
        log.clear();
        inner->addChild(child);
        child->removeFromParent();
        return log;
    }
    platform::EventDispatcher::Listener note(const std::string& what) {
        return [this, what](Event& e) { log += what + ":" + e.type() + ";"; };
    }
};

}  // namespace

// Every place and phase a listener can hear the four events from.
TEST(TreeEvents, EachListenerHearsWhatItListensFor) {
    struct Case {
        const char* name;
        std::function<Connection(Tree&)> listen;
        std::string heard;
    };
    const std::vector<Case> cases = {
        {"added on the child", [](Tree& t) { return t.child->addEventListener(Event::ADDED, t.note("child")); },
         "child:added;"},
        {"removed on the child", [](Tree& t) { return t.child->addEventListener(Event::REMOVED, t.note("child")); },
         "child:removed;"},
        {"added bubbling to an ancestor",
         [](Tree& t) { return t.layer->addEventListener(Event::ADDED, t.note("layer")); }, "layer:added;"},
        {"removed captured above",
         [](Tree& t) { return t.stage->addEventListener(Event::REMOVED, t.note("stage"), true); }, "stage:removed;"},
        {"addedToStage on the child",
         [](Tree& t) { return t.child->addEventListener(Event::ADDED_TO_STAGE, t.note("child")); },
         "child:addedToStage;"},
        {"removedFromStage on the child",
         [](Tree& t) { return t.child->addEventListener(Event::REMOVED_FROM_STAGE, t.note("child")); },
         "child:removedFromStage;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t;
        EXPECT_EQ(t.addAndRemove(), "");
        Connection conn = c.listen(t);
        EXPECT_EQ(t.addAndRemove(), c.heard);
        conn.disconnect();
        EXPECT_EQ(t.addAndRemove(), "");
    }
}

// Listeners removed every way, and listeners that died with their object,
// leave the count exact: a listener added afterwards still hears.
TEST(TreeEvents, ListenersRemovedEveryWayLeaveLaterOnesHeard) {
    Tree t;
    int key = 0;
    {
        auto gone = std::make_shared<Quad>(1, 1);
        gone->addEventListener(Event::ADDED, t.note("gone"));
        gone->addEventListener(Event::REMOVED_FROM_STAGE, t.note("gone"));
    }
    auto byHandle = t.layer->addEventListener(Event::ADDED, t.note("layer"));
    t.layer->addEventListener(Event::REMOVED, t.note("layer"), false, 0, &key);
    t.layer->addEventListener(Event::REMOVED, t.note("again"), false, 0, &key);  // the same key: ignored
    t.inner->addEventListener(Event::ADDED_TO_STAGE, t.note("inner"));
    t.inner->addEventListener(Event::REMOVED_FROM_STAGE, t.note("inner"));
    t.child->addEventListener("other", t.note("child"));
    byHandle.disconnect();
    t.layer->removeEventListener(Event::REMOVED, &key);
    t.inner->removeAllEventListeners();
    EXPECT_EQ(t.addAndRemove(), "");

    (void)t.child->addEventListener(Event::ADDED_TO_STAGE, t.note("child"));
    EXPECT_EQ(t.addAndRemove(), "child:addedToStage;");
}
