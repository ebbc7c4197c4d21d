#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Managers/ErrorTypes.h"
#include "platform/core/Hook.h"
#include "platform/core/Singleton.h"
#include "platform/core/SourceLocation.h"
#include "platform/events/Event.h"
#include "platform/events/EventDispatcher.h"

namespace engine {

/// The engine's error reporter: each report becomes an error row
/// {message, type, version, fields}, a log line and an ErrorEvent ("error",
/// the message, the type as errorID). Every REPORT_DELAY ms the rows kept
/// since the last post go out as one JSON document ("signedParams",
/// "errors") to Config::RECORD_ERROR_PATH; in debug mode, or when the caller
/// asks, at once. Registered secrets are masked in the message and the text
/// fields before anything is kept, so no row carries one.
class ErrorManager : public platform::EventDispatcher,
                     public platform::Singleton<ErrorManager>,
                     public engine::ErrorTypes {
public:
    using Json = nlohmann::ordered_json;
    /// Reports remembered for errors() (the oldest are dropped).
    static constexpr size_t HISTORY_LIMIT = 500;

    struct Record {
        std::string message;
        int type = 0;
        Json fields;
        std::string version;
    };

    /// Records the error (fields completed with "trace", the caller's place,
    /// and "qid" when a user is logged in), logs it at info level under
    /// "ErrorManager", sends an ErrorEvent and posts at once in debug mode or
    /// when `sendNow`. Never throws.
    static void addError(const std::string& message, int type = ERROR_UNKNOWN, Json fields = Json(),
                         bool sendNow = false, platform::SourceLocation loc = platform::SourceLocation::current());
    /// Every report of this process (bounded by HISTORY_LIMIT), posted or not.
    const std::vector<Record>& errors() const { return m_errors; }
    /// The rows waiting for the next post.
    const std::vector<Json>& pending() const { return m_pending; }
    /// Posts the waiting rows (nothing when there are none).
    void post();

    /// The logged-in user id of the current social network; on its stand-in
    /// none, and the rows carry no "qid".
    static platform::Hook<std::optional<std::string>()>& loggedInUserId();

    /// Start-up: failures the platform layer cannot hand to a caller (a
    /// handler that threw, a dropped completion) are reported here, and an
    /// encrypted store still on the built-in development key is warned about
    /// once per process.
    static void installPlatformReporter(const platform::WiringKey& key);

    ErrorManager();
    ~ErrorManager() override;

private:
    std::vector<Record> m_errors;
    std::vector<Json> m_pending;
    uint64_t m_timer = 0;
};

}  // namespace engine
