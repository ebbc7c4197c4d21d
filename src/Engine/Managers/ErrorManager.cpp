#include "Engine/Managers/ErrorManager.h"

#include <cstdio>
#include <exception>

#include "Engine/GlobalEngine.h"
#include "platform/core/ErrorSink.h"
#include "platform/io/EncryptedLocalStore.h"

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

void ErrorManager::installPlatformReporter() {
    platform::ErrorSink::setHandler([](const std::string& where, const std::string& message) {
        // A failure while reporting must not come back here.
        static bool reporting = false;
        if (reporting) return;
        reporting = true;
        std::fprintf(stderr, "[%s] %s\n", where.c_str(), message.c_str());  // as before, for whoever runs it
        addError("[" + where + "] " + message, ERROR_UNKNOWN);
        reporting = false;
    });
    platform::EncryptedLocalStore::warnIfDevelopmentKey();
}

}  // namespace engine
