#pragma once
#include "platform/events/Event.h"

namespace platform {

class InteractiveObject;

/// Pointer events. Coordinates are in the current target's space (localX/Y
/// are computed for the target at dispatch) and on the stage (stageX/Y).
class MouseEvent : public Event {
public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* DOUBLE_CLICK = "doubleClick";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";
    /// Dispatched to the stage when the pointer leaves it.
    static constexpr const char* MOUSE_LEAVE = "mouseLeave";

    explicit MouseEvent(std::string type, bool bubbles_ = true, bool cancelable_ = false, double localX_ = 0,
                        double localY_ = 0)
        : Event(std::move(type), bubbles_, cancelable_), localX(localX_), localY(localY_) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<MouseEvent>(*this); }

    double localX;
    double localY;
    double stageX = 0;
    double stageY = 0;
    bool buttonDown = false;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
    /// Wheel lines (positive: away from the user).
    int delta = 0;
    /// For over/out and roll events: the object on the other side of the change.
    InteractiveObject* relatedObject = nullptr;
};

}  // namespace platform
