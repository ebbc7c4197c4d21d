#pragma once

namespace platform {
class MouseEvent;
class KeyboardEvent;
}  // namespace platform

namespace engine {

/// One link of the input router's chain; each returns true when it has
/// consumed the event.
class IInputHandler {
public:
    virtual ~IInputHandler() = default;
    virtual bool onMouseDown(platform::MouseEvent& e) = 0;
    virtual bool onMouseUp(platform::MouseEvent& e) = 0;
    virtual bool onMouseOut(platform::MouseEvent& e) = 0;
    virtual bool onMouseMove(platform::MouseEvent& e) = 0;
    virtual bool onMouseDoubleClick(platform::MouseEvent& e) = 0;
    virtual bool onMouseWheel(platform::MouseEvent& e) = 0;
    virtual bool onKeyDown(platform::KeyboardEvent& e) = 0;
    virtual bool onKeyUp(platform::KeyboardEvent& e) = 0;
};

}  // namespace engine
