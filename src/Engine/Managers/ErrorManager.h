#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Singleton.h"
#include "platform/events/Event.h"
#include "platform/events/EventDispatcher.h"

namespace engine {

/// The engine's error reporter: records errors and sends a platform ErrorEvent
/// ("error", the message, the type as errorID) for each. Posting the collected errors to the report path is the
/// telemetry subsystem's work; until it lands the records stay in `errors()`.
class ErrorManager : public platform::EventDispatcher, public platform::Singleton<ErrorManager> {
public:
    static constexpr int ERROR_UNKNOWN = 0;
    static constexpr int ERROR_FAILED_TO_LOAD = 1;

    struct Record {
        std::string message;
        int type = 0;
        nlohmann::ordered_json fields;
    };

    /// Records the error, logs it at info level under "ErrorManager" and sends
    /// an ErrorEvent. Registered secrets are masked in the message and in the
    /// text fields before anything is kept. Never throws.
    static void addError(const std::string& message, int type = ERROR_UNKNOWN,
                         nlohmann::ordered_json fields = nlohmann::ordered_json(), bool sendNow = false);
    const std::vector<Record>& errors() const { return m_errors; }

    /// Start-up: failures the platform layer cannot hand to a caller (a
    /// handler that threw, a dropped completion) are reported here, and an
    /// encrypted store still on the built-in development key is warned about
    /// once per process.
    static void installPlatformReporter();

public:
    ErrorManager() = default;

private:
    std::vector<Record> m_errors;
};

}  // namespace engine
