#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/Managers/ErrorTypes.h"
#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"

namespace qrx {

/// The game's error reporter (the phone build's delayed asset loader is its
/// caller): rows are kept only until the next tick of its own 10 s timer,
/// then dropped. It sends and logs nothing and adds nothing to the fields.
class ErrorManager : public platform::EventDispatcher,
                     public platform::Singleton<ErrorManager>,
                     public engine::ErrorTypes {
public:
    using Json = nlohmann::ordered_json;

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
