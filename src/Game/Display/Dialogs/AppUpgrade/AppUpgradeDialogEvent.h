/*
 * Tells the prompt's listeners which button was pressed, by the type string alone. Bubbling is off
 * by default, so the event has to be dispatched on the listening object itself.
 */
#pragma once
#include <memory>

#include "platform/events/Event.h"

namespace qrx {

/// What the app-update prompt's buttons raise on the prompt.
class AppUpgradeDialogEvent : public platform::Event {
public:
    static constexpr const char* BTN_OK_CLICKED = "BTN_OK_CLICKED";
    static constexpr const char* BTN_LATER_CLICKED = "BTN_LATER_CLICKED";
    explicit AppUpgradeDialogEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<AppUpgradeDialogEvent>(*this); }
};

}  // namespace qrx
