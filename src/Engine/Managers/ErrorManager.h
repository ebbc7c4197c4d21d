#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"

namespace engine {

/// The error event the engine's error reporter sends for every error added.
class ErrorEvent : public platform::Event {
public:
    static constexpr const char* ERROR = "error";
    ErrorEvent(std::string message_, int errorType_, nlohmann::ordered_json fields_)
        : platform::Event(ERROR), message(std::move(message_)), errorType(errorType_), fields(std::move(fields_)) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<ErrorEvent>(*this); }
    std::string message;
    int errorType;
    nlohmann::ordered_json fields;
};

/// The engine's error reporter: records errors and sends an error event for
/// each. Posting the collected errors to the report path is the telemetry
/// subsystem's work; until it lands the records stay in `errors()`.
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
    /// an ErrorEvent. Never throws.
    static void addError(const std::string& message, int type = ERROR_UNKNOWN,
                         nlohmann::ordered_json fields = nlohmann::ordered_json(), bool sendNow = false);
    const std::vector<Record>& errors() const { return m_errors; }

public:
    ErrorManager() = default;

private:
    std::vector<Record> m_errors;
};

}  // namespace engine
