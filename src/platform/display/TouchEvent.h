#pragma once
#include "platform/events/Event.h"

namespace platform {

class InteractiveObject;

/// Touch-point events. The primary point also produces mouse events.
class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH_BEGIN = "touchBegin";
    static constexpr const char* TOUCH_END = "touchEnd";
    static constexpr const char* TOUCH_MOVE = "touchMove";
    static constexpr const char* TOUCH_TAP = "touchTap";
    static constexpr const char* TOUCH_OVER = "touchOver";
    static constexpr const char* TOUCH_OUT = "touchOut";
    static constexpr const char* TOUCH_ROLL_OVER = "touchRollOver";
    static constexpr const char* TOUCH_ROLL_OUT = "touchRollOut";

    explicit TouchEvent(std::string type, bool bubbles_ = true, bool cancelable_ = false, int touchPointID_ = 0,
                        bool isPrimaryTouchPoint_ = false)
        : Event(std::move(type), bubbles_, cancelable_),
          touchPointID(touchPointID_),
          isPrimaryTouchPoint(isPrimaryTouchPoint_) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<TouchEvent>(*this); }

    int touchPointID;
    bool isPrimaryTouchPoint;
    double localX = 0;
    double localY = 0;
    double stageX = 0;
    double stageY = 0;
    double pressure = 1;
    InteractiveObject* relatedObject = nullptr;
};

}  // namespace platform
