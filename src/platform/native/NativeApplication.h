#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/events/Event.h"
#include "platform/events/EventDispatcher.h"

namespace platform {

/// The runtime's app-invoke event: the application was started or brought
/// back with launch arguments (such as the URL through which it was opened).
class InvokeEvent : public Event {
public:
    static constexpr const char* INVOKE = "invoke";
    explicit InvokeEvent(std::vector<nlohmann::json> arguments_) : Event(INVOKE), arguments(std::move(arguments_)) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<InvokeEvent>(*this); }
    std::vector<nlohmann::json> arguments;
};

/// The running application as the runtime presents it: the object the
/// app-invoke event comes from.
class NativeApplication : public EventDispatcher {
public:
    static NativeApplication& get();
    /// Delivers an app-invoke event with these launch arguments (the device
    /// opening the app through a link).
    void invoke(std::vector<nlohmann::json> arguments);
};

}  // namespace platform
