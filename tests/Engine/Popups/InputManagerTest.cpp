/*
 * Feeds hand-made mouse and keyboard events to the shared input manager and checks which handlers
 * in its chain hear them. Handlers that write to a log local to the test stand in for real ones,
 * so both the order of calls and the effect of consuming an event can be read from that log.
 * Events come in directly, through the host's wheel entry, or by dispatch on a display object the
 * manager listens to. Tests leave handlers or locks behind, so each needs the manager in its
 * starting state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Interfaces/IInputHandler.h"
#include "Engine/Managers/InputManager.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "support/ProcessReset.h"

using engine::InputManager;
using platform::KeyboardEvent;
using platform::MouseEvent;

namespace {
class InputManagerTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    static InputManager& input() { return InputManager::getInstance(); }
};

/// Logs each event it sees; consumes when told.
class Recorder : public engine::IInputHandler {
public:
    Recorder(std::string name, std::vector<std::string>* log, bool consume)
        : m_name(std::move(name)), m_log(log), m_consume(consume) {}
    // The entry is written before the answer is given, so a consuming handler still shows up in
    // the log. The same answer is used for every kind of event.
    bool seen(const std::string& what) {
        m_log->push_back(m_name + " " + what);
        return m_consume;
    }
    bool onMouseDown(MouseEvent&) override { return seen("down"); }
    bool onMouseUp(MouseEvent&) override { return seen("up"); }
    bool onMouseOut(MouseEvent&) override { return seen("out"); }
    bool onMouseMove(MouseEvent&) override { return seen("move"); }
    bool onMouseDoubleClick(MouseEvent&) override { return seen("double"); }
    bool onMouseWheel(MouseEvent& e) override { return seen("wheel " + std::to_string(e.delta)); }
    bool onKeyDown(KeyboardEvent&) override { return seen("key"); }
    bool onKeyUp(KeyboardEvent&) override { return seen("keyup"); }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
    bool m_consume;
};
}  // namespace

TEST_F(InputManagerTest, LockCountNeverGoesBelowZero) {
    std::vector<std::string> log;
    Recorder r("r", &log, false);
    input().addHandler(&r);
    input().disableInput();
    input().disableInput();
    // Two disables and one enable leave the count at 1, so the press below must not reach the
    // handler.
    input().enableInput();
    MouseEvent down(MouseEvent::MOUSE_DOWN);
    input().onMouseDown(down);
    EXPECT_TRUE(log.empty());
    input().enableInput();
    input().enableInput();  // surplus
    EXPECT_EQ(input().lockCount(), 0);
    // The count goes from 0 to 1 here. Had the surplus enable taken it to -1, this disable would
    // only bring it back to 0 and input would still be on.
    input().disableInput();
    EXPECT_FALSE(input().isInputEnabled());
}

TEST_F(InputManagerTest, ChainOrderAndConsumption) {
    std::vector<std::string> log;
    Recorder first("first", &log, false), front("front", &log, true), last("last", &log, false);
    input().addHandler(&first);
    input().addHandler(&front);     // default position: consulted first
    input().addHandler(&last, -1);  // appended
    MouseEvent down(MouseEvent::MOUSE_DOWN);
    input().onMouseDown(down);
    // The chain is front, first, last. Front consumes the press, so the other two never hear it.
    EXPECT_EQ(log, (std::vector<std::string>{"front down"}));
    input().removeHandler(&front);
    log.clear();
    input().onHostMouseWheel(-3);
    EXPECT_EQ(log, (std::vector<std::string>{"first wheel -3", "last wheel -3"}));
}

TEST_F(InputManagerTest, IgnoredObjectSwallowsOnlyMouseEventsOnItsPixels) {
    auto stage = std::make_shared<platform::Stage>(100, 100);
    // A ring: drawn pixels around a transparent hole.
    auto ring = std::make_shared<platform::Shape>();
    ring->graphics().beginFill(0x00FF00);
    ring->graphics().drawRect(0, 0, 60, 10);
    ring->graphics().drawRect(0, 50, 60, 10);
    ring->graphics().endFill();
    stage->addChild(ring);
    std::vector<std::string> log;
    Recorder r("r", &log, true);
    input().addHandler(&r);
    input().addIgnoredObject(ring);

    auto at = [](const char* type, double x, double y) {
        MouseEvent e(type);
        e.stageX = x;
        e.stageY = y;
        return e;
    };
    // The shape is two bars, y 0 to 10 and y 50 to 60. The point (5, 5) lies on the upper bar,
    // while (5, 30) falls in the gap between them.
    auto onPixels = at(MouseEvent::MOUSE_DOWN, 5, 5), inBox = at(MouseEvent::MOUSE_DOWN, 5, 30),
         out = at(MouseEvent::MOUSE_OUT, 5, 5);
    input().onMouseDown(onPixels);
    EXPECT_TRUE(log.empty());
    input().onMouseDown(inBox);  // inside the bounds, off the pixels
    // A mouse-out reaches the handler even on the ignored pixels, so its state can still be reset
    // there.
    input().onMouseOut(out);
    input().removeIgnoredObject(ring.get());
    input().onMouseDown(onPixels);
    EXPECT_EQ(log, (std::vector<std::string>{"r down", "r out", "r down"}));
}

TEST_F(InputManagerTest, ConsumedKeysStopPropagatingConsumedClicksDoNot) {
    auto stage = std::make_shared<platform::Stage>(100, 100);
    auto child = std::make_shared<platform::Sprite>();
    stage->addChild(child);
    input().initializeHandlers(*child);
    std::vector<std::string> log;
    Recorder r("r", &log, true);
    input().addHandler(&r);
    int stageKeys = 0, stageDowns = 0;
    auto k = stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](platform::Event&) { ++stageKeys; });
    auto m = stage->addEventListener(MouseEvent::MOUSE_DOWN, [&](platform::Event&) { ++stageDowns; });
    // The manager listens on the child and the counters sit on its parent, so a counter moves only
    // if the event bubbles on past the manager.
    child->dispatchEvent(KeyboardEvent(KeyboardEvent::KEY_DOWN));
    child->dispatchEvent(MouseEvent(MouseEvent::MOUSE_DOWN));
    EXPECT_EQ(stageKeys, 0);
    EXPECT_EQ(stageDowns, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"r key", "r down"}));
}
