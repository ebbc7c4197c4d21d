#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"

namespace qrx {

/// The game's error reporter (the phone build's delayed asset loader is its
/// caller): rows are kept only until the next tick of its own 10 s timer,
/// then dropped. It sends and logs nothing and adds nothing to the fields.
class ErrorManager : public platform::EventDispatcher, public platform::Singleton<ErrorManager> {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int ERROR_UNKNOWN = 0;
    static constexpr int ERROR_FAILED_TO_LOAD = 1;
    static constexpr int ERROR_LOAD_TIMED_OUT = 2;
    static constexpr int ERROR_LOAD_SECURITY_ERROR = 3;
    static constexpr int ERROR_LOAD_HTTP_ERROR = 4;
    static constexpr int ERROR_LOAD_IO_ERROR = 5;
    static constexpr int ERROR_REMOTEOBJECT_FAULT = 6;
    static constexpr int64_t REPORT_DELAY = 10000;

    /// Keeps the row {message, type, version, fields} (fields as given, null
    /// when none) and sends an ErrorEvent with the message.
    static void addError(const std::string& message, int type = ERROR_UNKNOWN, Json fields = Json());
    const std::vector<Json>& kept() const { return m_kept; }

    ErrorManager();
    ~ErrorManager() override;

private:
    std::vector<Json> m_kept;
    uint64_t m_timer = 0;
};

}  // namespace qrx
