#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/events/Event.h"

namespace norvo2 {

/// The seven button events; a button sends them on itself, not bubbling.
class QButtonEvent : public platform::Event {
public:
    static constexpr const char* PRESS = "onPress";
    static constexpr const char* RELEASE = "onRelease";
    static constexpr const char* ROLL_OVER = "onRollOver";
    static constexpr const char* ROLL_OUT = "onRollOut";
    static constexpr const char* RELEASE_OUTSIDE = "onReleaseOutside";
    static constexpr const char* DRAG_OVER = "onDragOver";
    static constexpr const char* DRAG_OUT = "onDragOut";

    explicit QButtonEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<QButtonEvent>(*this); }
    /// The press (or click) this event belongs to: both RELEASEs of one
    /// click() carry the same number.
    uint64_t gesture = 0;
};

/// The auto-size modes of a button.
struct QButtonAutoSize {
    static constexpr const char* CENTER = "center";
    static constexpr const char* LEFT = "left";
    static constexpr const char* NONE = "none";
    static constexpr const char* RIGHT = "right";
};

}  // namespace norvo2
