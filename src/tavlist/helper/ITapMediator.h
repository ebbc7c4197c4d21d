#pragma once
#include <functional>

#include "platform/display/DisplayObject.h"
#include "platform/display/MouseEvent.h"

namespace tavlist {

/// Recognises a tap on one display object.
class ITapMediator {
public:
    using Handler = std::function<void(platform::MouseEvent&)>;
    virtual ~ITapMediator() = default;
    virtual void mediateTapGesture(platform::DisplayObject* display, Handler handler) = 0;
    virtual void unmediateTapGesture(platform::DisplayObject* display) = 0;
    virtual bool isMediating(const platform::DisplayObject* display) const = 0;
};

/// A display that reports its own bounds on the stage for tap tests (the
/// list's row holder: its visible window, not its scrolled content).
class IStageBounds {
public:
    virtual ~IStageBounds() = default;
    virtual platform::Rectangle boundsOnStage() const = 0;
};

}  // namespace tavlist
