#include "Engine/Managers/ErrorManager.h"

#include <exception>

#include "Engine/GlobalEngine.h"

namespace engine {

void ErrorManager::addError(const std::string& rawMessage, int type, nlohmann::ordered_json fields, bool /*sendNow*/) {
    try {
        // The records are posted to the report path: no credential may reach them.
        const std::string message = GlobalEngine::maskSecrets(rawMessage);
        if (!fields.is_object()) fields = nlohmann::ordered_json::object();
        if (!fields.contains("trace")) fields["trace"] = "";
        for (auto& [key, value] : fields.items())
            if (value.is_string()) value = GlobalEngine::maskSecrets(value.get<std::string>());
        auto& self = getInstance();
        self.m_errors.push_back(Record{message, type, fields});
        GlobalEngine::log("ErrorManager", message + " (Type: " + std::to_string(type) + ")");
        platform::ErrorEvent e(platform::ErrorEvent::ERROR, message, type);
        self.dispatchEvent(e);
    } catch (const std::exception&) {
        // The reporter never throws to its caller.
    }
}

}  // namespace engine
