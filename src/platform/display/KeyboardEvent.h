#pragma once
#include <cstdint>

#include "platform/events/Event.h"

namespace platform {

/// Key codes the game and the window backend use (the runtime's values).
namespace Keyboard {
constexpr uint32_t BACKSPACE = 8;
constexpr uint32_t TAB = 9;
constexpr uint32_t ENTER = 13;
constexpr uint32_t SHIFT = 16;
constexpr uint32_t CONTROL = 17;
constexpr uint32_t ESCAPE = 27;
constexpr uint32_t SPACE = 32;
constexpr uint32_t LEFT = 37;
constexpr uint32_t UP = 38;
constexpr uint32_t RIGHT = 39;
constexpr uint32_t DOWN = 40;
constexpr uint32_t DELETE = 46;
/// Android hardware keys as the runtime reports them.
constexpr uint32_t BACK = 0x01000016;
constexpr uint32_t MENU = 0x01000012;
constexpr uint32_t SEARCH = 0x0100001F;
}  // namespace Keyboard

/// Key events go to the stage's focus (or the stage) and bubble.
class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    explicit KeyboardEvent(std::string type, bool bubbles_ = true, bool cancelable_ = true, uint32_t charCode_ = 0,
                           uint32_t keyCode_ = 0)
        : Event(std::move(type), bubbles_, cancelable_), charCode(charCode_), keyCode(keyCode_) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<KeyboardEvent>(*this); }

    /// The character produced (Unicode code point), 0 for none.
    uint32_t charCode;
    uint32_t keyCode;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
};

}  // namespace platform
