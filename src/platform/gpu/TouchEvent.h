#pragma once
#include <memory>
#include <string>

#include "platform/events/Event.h"
#include "platform/gpu/DisplayObject.h"

namespace platform::gpu {

/// A touch (or mouse) on the GPU layer; bubbles from the object under it.
class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH = "touch";
    static constexpr const char* BEGAN = "began";
    static constexpr const char* MOVED = "moved";
    static constexpr const char* STATIONARY = "stationary";
    static constexpr const char* ENDED = "ended";
    static constexpr const char* HOVER = "hover";

    TouchEvent(std::string phase_, double globalX_, double globalY_, int id_ = 0)
        : Event(TOUCH, true), phase(std::move(phase_)), globalX(globalX_), globalY(globalY_), id(id_) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<TouchEvent>(*this); }
    /// The touch position in `space`'s coordinates.
    Point getLocation(const DisplayObject& space) const { return space.globalToLocal({globalX, globalY}); }

    std::string phase;
    double globalX;
    double globalY;
    int id;
    /// The object first touched (the target of every phase of this touch).
    DisplayObject* touchTarget = nullptr;
};

}  // namespace platform::gpu
