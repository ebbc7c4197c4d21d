#include "Engine/Managers/ErrorManager.h"

#include <cstdio>
#include <exception>

#include "Engine/Config.h"
#include "Engine/Device/Capabilities.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ReportPost.h"
#include "platform/core/ErrorSink.h"
#include "platform/core/HookReset.h"
#include "platform/io/EncryptedLocalStore.h"
#include "platform/time/Scheduler.h"

namespace engine {

namespace {
bool nonEmptyText(const ErrorManager::Json& fields, const char* key) {
    auto it = fields.find(key);
    return it != fields.end() && !(it->is_string() && it->get<std::string>().empty()) && !it->is_null();
}
/// Masks every secret anywhere in the record: nested strings, names, and
/// numbers whose text is one (an id the caller put in as a number).
ErrorManager::Json masked(const ErrorManager::Json& value) {
    using Json = ErrorManager::Json;
    if (value.is_string()) return GlobalEngine::maskSecrets(value.get<std::string>());
    if (value.is_number()) {
        const std::string text = value.dump();
        return GlobalEngine::maskSecrets(text) == text ? value : Json("[secret]");
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const auto& v : value) out.push_back(masked(v));
        return out;
    }
    if (value.is_object()) {
        Json out = Json::object();
        for (const auto& [k, v] : value.items()) out[GlobalEngine::maskSecrets(k)] = masked(v);
        return out;
    }
    return value;
}
std::string placeOf(const platform::SourceLocation& loc) {
    std::string file = loc.file_name();
    const auto slash = file.find_last_of('/');
    if (slash != std::string::npos) file = file.substr(slash + 1);
    return std::string("at ") + loc.function_name() + " [" + file + ":" + std::to_string(loc.line()) + "]";
}
}  // namespace

ErrorManager::ErrorManager() {
    m_timer = platform::Scheduler::current().setInterval([] { getInstance().post(); }, REPORT_DELAY);
}

ErrorManager::~ErrorManager() {
    if (m_timer) platform::Scheduler::current().clearInterval(m_timer);
}

platform::Hook<std::optional<std::string>()>& ErrorManager::loggedInUserId() {
    static platform::Hook<std::optional<std::string>()> f{"ErrorManager.loggedInUserId",
                                                          [] { return std::optional<std::string>(); }};
    static const platform::ProcessResetHook hook([] { platform::unhook(loggedInUserId()); });
    return f;
}

void ErrorManager::addError(const std::string& rawMessage, int type, Json fields, bool sendNow,
                            platform::SourceLocation loc) {
    try {
        // The rows are posted: no credential may reach them.
        const std::string message = GlobalEngine::maskSecrets(rawMessage);
        if (!fields.is_object()) fields = Json::object();
        if (!nonEmptyText(fields, "trace")) fields["trace"] = placeOf(loc);
        if (!nonEmptyText(fields, "qid"))
            if (auto id = loggedInUserId()()) fields["qid"] = *id;
        fields = masked(fields);
        const std::string version = Capabilities::current().version;
        auto& self = getInstance();
        if (self.m_errors.size() >= HISTORY_LIMIT) self.m_errors.erase(self.m_errors.begin());
        self.m_errors.push_back(Record{message, type, fields, version});
        self.m_pending.push_back(Json{{"message", message}, {"type", type}, {"version", version}, {"fields", fields}});
        GlobalEngine::log("ErrorManager", message + " (Type: " + std::to_string(type) + ")");
        platform::ErrorEvent e(platform::ErrorEvent::ERROR, message, type);
        self.dispatchEvent(e);
        if (Config::DEBUG_MODE || sendNow) self.post();
    } catch (const std::exception&) {
        // The reporter never throws to its caller.
    }
}

void ErrorManager::post() {
    if (m_pending.empty()) return;
    std::vector<Json> rows;
    rows.swap(m_pending);
    try {
        postReport(Config::RECORD_ERROR_PATH, "errors", Json(rows));
    } catch (const std::exception&) {
        // A post that cannot start loses its rows, like one that fails later.
    }
}

void ErrorManager::installPlatformReporter(const platform::WiringKey& key) {
    platform::ErrorSink::handler().install(key, [](const std::string& where, const std::string& message) {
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
