/*
 * Holds the engine's process-wide state and the static functions that work on it. Service slots
 * are plain statics, while clocks, launch parameters, secrets and cached call sites sit in one
 * State object reached through st(). parseFlashVars stores the launch set first, then feeds
 * Config, the asset hosts and the clock from it, and the qy subset is derived from that set on
 * first read. Log calls funnel into logLine, which picks a section, applies a level threshold,
 * masks registered secrets and passes the line to ErrorManager or the debug output. resetAll puts
 * the slots and the State object back to their initial values.
 */
#include "Engine/GlobalEngine.h"
#include "Engine/Utils/LaunchFlag.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "Engine/Config.h"
#include "Engine/Interfaces/IFontMapper.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Model/BaseModel.h"
#include "Engine/Model/ModelManager.h"
#include "Engine/Transactions/TransactionManager.h"
#include "Engine/Utils/LaunchParamCheck.h"
#include "Engine/Utils/Utilities.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"
#include "platform/runtime/PageBridge.h"
#include "platform/time/Scheduler.h"

namespace engine {

using Json = GlobalEngine::Json;

// Whole numbers print without a fraction or exponent, so 5.0 gives "5". Other values try rising
// precision until the text parses back to the same double: 0.1 stops at one digit, 1/3 needs
// sixteen.
LogValue::LogValue(double v) {
    // Shortest text that reads back the same.
    if (std::isnan(v)) {
        // NaN compares unequal to itself, so the read-back test below could never succeed for it.
        text = "NaN";
        return;
    }
    // Below 1e15 a whole double is exact and fits a long long, so the cast loses nothing. Larger
    // values and infinities fall through to the loop, where 1e15 becomes "1e+15".
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        text = std::to_string(static_cast<long long>(v));
        return;
    }
    char buf[32];
    // Seventeen significant digits are enough to restore any double, so the last pass is exact
    // even without the early break.
    for (int prec = 1; prec <= 17; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    text = buf;
}

std::shared_ptr<Viewport> GlobalEngine::viewport;
EngineObjectContainer* GlobalEngine::objectContainer = nullptr;
std::shared_ptr<SocialNetwork> GlobalEngine::socialNetwork;
std::shared_ptr<::corvane::ICorvane> GlobalEngine::corvane;
std::shared_ptr<InitializationManager> GlobalEngine::initializationManager;
std::shared_ptr<TelvikManager> GlobalEngine::telvikManager;
std::shared_ptr<DynamicIconQueue> GlobalEngine::iconQueue;
std::function<Json(const std::string&)> GlobalEngine::externalCallHandler;
std::function<Json(const std::string&, const Json&)> GlobalEngine::externalCallArgsHandler;
std::shared_ptr<ExperimentManager> GlobalEngine::experimentManager;
platform::Stage* GlobalEngine::stage = nullptr;
std::shared_ptr<QEngineOptions> GlobalEngine::engineOptions;
int64_t GlobalEngine::lastInputTick = 0;
std::shared_ptr<QLocalization::ILocalizer> GlobalEngine::localizer;
// Starts with a default object rather than null, and resetAll creates a fresh one, so this slot is
// filled without any setup call.
std::shared_ptr<IFontMapper> GlobalEngine::fontMapper = std::make_shared<DefaultFontMapper>();
std::shared_ptr<IRenderer> GlobalEngine::renderer;
double GlobalEngine::globalSoundVolume = 1.0;

namespace {

// Times are in milliseconds except internalServerTime, timezoneOffset and startingWaitTime, which
// are in seconds. Mixing the units breaks the sum in updateTimers.
struct ClockState {
    double currentTime = 0;
    double internalServerTime = 0;  // epoch seconds
    bool provisional = false;       // the time held is the device's, from the launch parameters
    // The value of currentTime when internalServerTime was last accepted; the two are a pair and
    // must change together.
    double syncPoint = 0;
    double serverTime = 0;
    int timezoneOffset = 0;
    double startingWaitTime = 0;
    bool useCustomDelta = false;
    // Step in milliseconds, used as the clock's advance when useCustomDelta is on; the default is
    // one frame at 60 per second, about 16.67.
    double customDelta = 1000.0 / 60.0;
    bool objectsUseCustomDelta = false;
};

struct State {
    ClockState clock;
    bool haveParams = false;
    Json params;
    // Set once qy has been built or replaced, so that an empty qy set is not rebuilt on each read.
    bool haveQy = false;
    Json qy = Json::object();
    // While empty, logLine writes to stderr instead.
    std::function<void(const std::string&)> out;
    std::set<std::string> secrets;
    // Keyed by file, line and function. A map keeps its elements in place when others are added,
    // which lets callerRecord return references into it.
    std::map<std::tuple<std::string, unsigned, std::string>, CallerRecord> callers;
};

// The state is created on first use, so it does not depend on the initialisation order of other
// sources. The same first call registers resetAll as the process reset hook, once.
State& st() {
    static State s;
    static const platform::ProcessResetHook resetHook([] { GlobalEngine::resetAll(); });
    return s;
}

double runtimeMs() { return static_cast<double>(platform::getTimer()); }

// Null becomes empty text, and strings come back without the quotes that dump() would add. Objects
// and arrays fall through to their JSON text.
std::string asText(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) return LogValue(v.get<double>()).text;
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    return v.dump();
}

// Launch parameters whose values are credentials.
bool isSecretName(const std::string& name) {
    // Exact, case-sensitive names. parseFlashVars and setQyParams both use this test, so a new
    // credential parameter has to be added here for its value to be masked in logs.
    return name == "qyAuthHash" || name == "qySig" || name == "telvikSessionKey" || name == "sessionKey";
}

}  // namespace

// ---------------------------------------------------------------- clocks

void GlobalEngine::updateTimers() {
    auto& c = st().clock;
    // With a custom delta the clock advances by a fixed step per call, independent of real time,
    // so calling this twice in one frame moves it two steps.
    if (c.useCustomDelta)
        c.currentTime += c.customDelta;
    else
        c.currentTime = runtimeMs();
    // Server time is the accepted time plus what has passed since. With 100 s accepted at
    // currentTime 5000, a currentTime of 7000 gives 7000 - 5000 + 100000 = 102000 ms.
    c.serverTime = c.currentTime - c.syncPoint + c.internalServerTime * 1000.0;
}

double GlobalEngine::currentTime() { return st().clock.currentTime; }
void GlobalEngine::setInitCurrentTime() { st().clock.currentTime = runtimeMs(); }
double GlobalEngine::serverTime() { return st().clock.serverTime; }

// Works from the stored currentTime and does not read the runtime timer. It can differ from
// serverTime() when a new server time was accepted after the last updateTimers, because the sync
// values are read afresh here.
double GlobalEngine::getTimer() {
    auto& c = st().clock;
    return c.currentTime - c.syncPoint + c.internalServerTime * 1000.0;
}

// Rounds down, so 102999 ms gives 102.
int64_t GlobalEngine::getTimerInSeconds() { return static_cast<int64_t>(std::floor(getTimer() / 1000.0)); }

// Example: a launch time of 1000 is held as provisional, so a first server time of 900 still
// replaces it. A further server time of 800 is then ignored, being neither later nor a correction.
// An offer of 0 is never taken, which lets 0 stand for "no time yet".
void GlobalEngine::setInternalServerTime(double seconds, ServerTimeSource source) {
    auto& c = st().clock;
    const bool hadOne = c.internalServerTime != 0;
    const bool fromServer = source == ServerTimeSource::Server;
    // A later time always wins, so a stale reply cannot step the clock back.
    // But the launch parameters' time is only the device's clock: the first
    // time from the server replaces it either way, or a device clock that
    // runs fast would never be corrected.
    const bool correctsDevice = fromServer && c.provisional && seconds > 0;
    if (seconds > c.internalServerTime || correctsDevice) {
        c.internalServerTime = seconds;
        // Anchors the new time to the current clock reading; with the old anchor, time elapsed
        // before this call would be counted again.
        c.syncPoint = c.currentTime;
        c.provisional = !fromServer;
    }
    // With no earlier time held, serverTime is recomputed at once; later offers show up in
    // serverTime() at the next updateTimers.
    if (!hadOne) updateTimers();
}

// Zero means that no time has been accepted so far; a provisional launch time already counts as
// valid.
bool GlobalEngine::isServerTimeValid() { return st().clock.internalServerTime != 0; }
void GlobalEngine::setInternalTimezoneOffset(double seconds) {
    // The server's number: one that is no int leaves the offset as it was.
    if (auto s = Utilities::toInt32Checked(seconds)) st().clock.timezoneOffset = *s;
}
int GlobalEngine::getTimezoneOffsetInSeconds() { return st().clock.timezoneOffset; }
// Reads the runtime timer directly and stores seconds, so the custom delta has no influence on it.
void GlobalEngine::setStartingWaitTime() { st().clock.startingWaitTime = runtimeMs() / 1000.0; }
double GlobalEngine::startingWaitTime() { return st().clock.startingWaitTime; }
void GlobalEngine::setUseCustomDelta(bool on) { st().clock.useCustomDelta = on; }
// Sets just the step, in milliseconds after conversion (0.5 gives 500). The clock uses it only
// while setUseCustomDelta is on.
void GlobalEngine::setDeltaTimeInSeconds(double s) { st().clock.customDelta = s * 1000.0; }
void GlobalEngine::setDeltaTimeInMilliseconds(double ms) { st().clock.customDelta = ms; }
double GlobalEngine::deltaTimeInSeconds() { return st().clock.customDelta / 1000.0; }
double GlobalEngine::deltaTimeInMilliSeconds() { return st().clock.customDelta; }
bool GlobalEngine::objectsUseCustomDelta() { return st().clock.objectsUseCustomDelta; }
void GlobalEngine::setObjectsUseCustomDelta(bool on) { st().clock.objectsUseCustomDelta = on; }

// ---------------------------------------------------------------- launch parameters

Json GlobalEngine::builtInDeveloperSet() {
    Json p = Json::object();
    p["qySnid"] = "1";
    p["qyAuthHash"] = Config::DEV_AUTH_HASH;
    p["qySig"] = Config::DEV_SIGNATURE;
    p["noSound"] = "0";
    p["debugMode"] = "1";
    p["app_url"] = Config::DEV_WEB_BASE_URL;
    p["localization_url"] = Config::DEV_WEB_BASE_URL;
    p["game_config_url"] = Config::DEV_WEB_BASE_URL;
    p["asset_url"] = Config::DEV_ASSET_BASE_URL;
    p["cms_assets_url"] = Config::DEV_ASSET_BASE_URL;
    p["cms_client_url"] = Config::DEV_SETTINGS_URL;
    p["telvikSessionKey"] = Config::DEV_TELVIK_SESSION_KEY;
    p["serverTime"] = "0";
    p["wmode"] = "window";
    // The phones use the data client (without a service address it keeps the
    // blobs on the device only), unless the remoting back end is chosen.
    if (!Config::REMOTING_APP_URL.empty()) {
        // Returning here leaves "corvane" out of the set, which makes isCorvaneMode() false and so
        // selects the remoting calls.
        p["app_url"] = Config::REMOTING_APP_URL;
        return p;
    }
    p["corvane"] = "1";
    if (!Config::DATA_SERVICE_URL.empty()) {
        p["cv_services_url"] = Config::DATA_SERVICE_URL;
        // Metadata queries go to the data service unless they have an address of their own.
        p["mqs_url"] = Config::META_QUERY_URL.empty() ? Config::DATA_SERVICE_URL : Config::META_QUERY_URL;
    }
    return p;
}

// The set is stored before anything is applied, and each parameter is applied only if present, so
// a missing one leaves the Config value as it was.
void GlobalEngine::parseFlashVars(std::optional<Json> parameters) {
    auto& s = st();
    // Given parameters take precedence. Without them, only IOS_MODE falls back to the built-in
    // set; otherwise null is stored and the lookups below report each name as missing.
    if (parameters || !Config::IOS_MODE) {
        s.params = parameters ? std::move(*parameters) : Json();
    } else {
        s.params = builtInDeveloperSet();
    }
    s.haveParams = true;
    const Json& p = s.params;
    if (!p.is_object()) return;
    // Secrets are registered before the parameters are applied, because applying them can log, as
    // setAssetUrls does for a refused host.
    for (auto& [k, v] : p.items())
        if (isSecretName(k) && v.is_string()) registerSecret(v.get<std::string>());

    if (p.contains("noSound") && LaunchFlag::equalsOne(p["noSound"])) globalSoundVolume = 0;
    if (p.contains("app_url")) {
        const std::string app = asText(p["app_url"]);
        Config::BASE_PATH = app;
        // The file names are appended as they are, so app_url has to end with a slash: "game/"
        // gives "game/record_stats.php".
        Config::SERVICES_GATEWAY_PATH = app + "flashservices/gateway.php";
        Config::RECORD_STATS_PATH = app + "record_stats.php";
        Config::RECORD_ERROR_PATH = app + "record_error.php";
    }
    if (p.contains("sn_app_url")) Config::SN_APP_URL = asText(p["sn_app_url"]);
    if (p.contains("asset_url") || p.contains("additional_asset_urls")) {
        setAssetUrls(p.contains("asset_url") ? asText(p["asset_url"]) : "",
                     p.contains("additional_asset_urls") ? asText(p["additional_asset_urls"]) : "");
    }
    if (p.contains("serverTime")) {
        // Must come before setInternalServerTime, which takes currentTime as its sync point. With
        // currentTime still 0, the whole run time so far would be added to the server time.
        setInitCurrentTime();
        double t = ModelValue::toReal(p["serverTime"]);
        if (!std::isnan(t)) setInternalServerTime(t, ServerTimeSource::LaunchParameter);
    }
    // This can only switch debug mode on; a false value leaves Config::DEBUG_MODE unchanged.
    if (p.contains("debugMode") && LaunchFlag::countsAsTrue(p["debugMode"])) Config::DEBUG_MODE = true;
    if (p.contains("clientOnly") && LaunchFlag::equalsOne(p["clientOnly"]))
        ModelManager::getInstance().setSyncToServer(false);
}

const Json& GlobalEngine::getFlashVars() { return st().params; }

Json GlobalEngine::getFlashVar(const std::string& name) {
    const Json& p = st().params;
    // The contains test is needed: operator[] on a const JSON object has undefined behaviour for a
    // missing key.
    if (!p.is_object() || !p.contains(name)) return Json();
    return p[name];
}

// A qy set that was already built keeps its own copy of the value. Null or non-object parameters
// are left alone.
void GlobalEngine::removeFlashVar(const std::string& name) {
    Json& p = st().params;
    if (p.is_object()) p.erase(name);
}

bool GlobalEngine::hasFlashVar(const std::string& name) {
    const Json& p = st().params;
    return p.is_object() && p.contains(name);
}

// A missing name arrives as null and counts as off.
bool GlobalEngine::isCorvaneMode() {
    const Json v = getFlashVar("corvane");
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        return !s.empty() && s != "0" && s != "false";
    }
    // Only null, an object or an array gets this far, so an object or array counts as on, even an
    // empty one.
    return !v.is_null();
}

// Built once and then kept, so later changes to the launch parameters do not show here;
// setQyParams is the way to replace it.
const Json& GlobalEngine::qyParams() {
    auto& s = st();
    if (!s.haveQy) {
        s.haveQy = true;
        s.qy = Json::object();
        if (s.params.is_object())
            for (auto& [k, v] : s.params.items())
                if (k.rfind("qy", 0) == 0) s.qy[k] = v;
    }
    return s.qy;
}

void GlobalEngine::setQyParams(Json set) {
    auto& s = st();
    // Marks the set as built, or the next qyParams() would overwrite it from the launch
    // parameters.
    s.haveQy = true;
    // Anything but an object becomes an empty set, so readers can rely on qyParams() being an
    // object.
    s.qy = set.is_object() ? std::move(set) : Json::object();
    for (auto& [k, v] : s.qy.items())
        if (isSecretName(k) && v.is_string()) registerSecret(v.get<std::string>());
    TransactionManager::setAdditionalSignedParams(s.qy);
}

// ---------------------------------------------------------------- asset hosts

void GlobalEngine::setAssetUrls(const std::string& main, const std::string& additional) {
    auto keep = [](const std::string& host) {
        if (LaunchParamCheck::isWebUrl(host)) {
            Config::ASSET_PATHS.push_back(host);
        } else {
            warning("Config", "Ignoring an asset host that is not an http(s) address: " + host);
        }
    };
    // Lists of one character or less count as not given. A longer one replaces the known hosts,
    // even if all its entries are then refused; the main host is added after them and on its own
    // clears nothing.
    if (additional.size() > 1) {
        Config::ASSET_PATHS.clear();
        for (auto& h : platform::splitList(additional)) keep(h);
    }
    if (main.size() > 1) keep(main);
}

// Without hosts the path is returned unchanged, after a log line.
std::string GlobalEngine::getAssetUrl(const std::string& path) {
    const auto& hosts = Config::ASSET_PATHS;
    if (hosts.empty()) {
        log("Config", "WARNING: no asset path specified!");
        return path;
    }
    // The path's length picks the host, so a given path maps to the same host while the list stays
    // the same, which suits caching. With 3 hosts, a 10-character path uses index 10 % 3 = 1. No
    // separator is inserted between host and path.
    return hosts[path.size() % hosts.size()] + path;
}

bool GlobalEngine::isLocal() { return Config::SN_APP_URL.empty(); }

// ---------------------------------------------------------------- logging

namespace {

// "void engine::Foo::bar(int)" -> {"engine", "Foo", "bar"}; lambdas keep their enclosing function.
void parseFunction(const std::string& fn, CallerRecord& r) {
    std::string name = fn;
    size_t paren = std::string::npos;
    int depth = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        // Parentheses inside template arguments do not count: in "std::function<void(int)>
        // engine::Foo::get()" the cut falls after get, not after void.
        if (c == '(' && depth == 0) {
            paren = i;
            break;
        }
    }
    if (paren != std::string::npos) name = name.substr(0, paren);
    size_t sp = name.rfind(' ');
    if (sp != std::string::npos) name = name.substr(sp + 1);
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t c = name.find("::", start);
        parts.push_back(name.substr(start, c == std::string::npos ? std::string::npos : c - start));
        if (c == std::string::npos) break;
        start = c + 2;
    }
    std::string method = parts.back();
    parts.pop_back();
    std::string cls;
    // A scope is taken for a class only if it starts with a capital letter; otherwise it stays
    // part of the package.
    if (!parts.empty() && !parts.back().empty() && std::isupper(static_cast<unsigned char>(parts.back()[0]))) {
        cls = parts.back();
        parts.pop_back();
    }
    std::string pkg;
    for (auto& p : parts) pkg += (pkg.empty() ? "" : ".") + p;
    r.packageName = pkg;
    r.className = cls.empty() ? "global" : cls;
    // A constructor carries its class's name, so equal names mark it.
    if (cls == method) method = "ctor";
    if (!cls.empty() && method == "~" + cls) method = "dtor";
    r.methodName = method.empty() ? "<unknown>" : method;
    r.sectionName = cls.empty() ? method : cls;
}

}  // namespace

// Parsing runs once per call site. The returned reference stays valid while other sites are added,
// but not beyond resetAll, which empties the cache.
const CallerRecord& GlobalEngine::callerRecord(const platform::SourceLocation& loc) {
    auto& cache = st().callers;
    auto key = std::make_tuple(std::string(loc.file_name()), loc.line(), std::string(loc.function_name()));
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    CallerRecord r;
    std::string file = loc.file_name();
    size_t slash = file.find_last_of('/');
    r.fileName = slash == std::string::npos ? file : file.substr(slash + 1);
    r.lineNumber = static_cast<int>(loc.line());
    // With an empty function name, sectionName stays unset and logLine shows "null" as the
    // section.
    if (loc.function_name() && *loc.function_name()) parseFunction(loc.function_name(), r);
    // Gives for example "at engine.Foo/bar()[Foo.cpp:42]".
    r.rawLine = "at " + (r.packageName.empty() ? "" : r.packageName + ".") + r.className + "/" + r.methodName + "()[" +
                r.fileName + ":" + std::to_string(r.lineNumber) + "]";
    r.stackTrace = r.rawLine;
    return cache.emplace(key, std::move(r)).first->second;
}

void GlobalEngine::logLine(int level, const std::optional<std::string>& section, const std::string& message,
                           const platform::SourceLocation& loc) {
    // This switch comes before the level test, so when it is off errors are dropped too and do not
    // reach ErrorManager.
    if (!Config::verboseLogging) return;
    const CallerRecord* rec = nullptr;
    // The caller is looked up only when needed. The error branch below uses rec without a null
    // check, so errors must stay in this condition, as must calls without a section.
    if (!section || level == LEVEL_ERROR || level == LEVEL_WARNING) rec = &callerRecord(loc);
    std::string sec = section ? *section : (rec->sectionName ? *rec->sectionName : "null");
    int threshold = Config::TRACE_DEFAULT_LEVEL;
    // Section thresholds apply to info lines only. A section set to LEVEL_NONE drops its info
    // lines (3 > -1), while its errors and warnings are still measured against the default level.
    if (level >= LEVEL_INFO) {
        auto it = Config::TRACE_SECTIONS.find(sec);
        if (it != Config::TRACE_SECTIONS.end()) threshold = it->second;
    }
    // Lower numbers are more severe: a threshold of 2 passes errors and warnings and drops info.
    if (level > threshold) return;
    auto& s = st();
    std::string line = dateToShortTime(platform::Scheduler::current().clock().epochMs()) + " " + sec + ": ";
    if (level == LEVEL_ERROR) {
        line += "**ERROR** " + message + "\r\n" + rec->stackTrace;
        // Masking runs on the finished line, so secrets in the section name or message are both
        // covered.
        line = maskSecrets(std::move(line));
        Json fields = Json::object();
        fields["trace"] = rec->stackTrace;
        ErrorManager::addError(line, LEVEL_ERROR, fields);
        // Errors are handed to ErrorManager and are not written to the debug output here.
        return;
    }
    if (level == LEVEL_WARNING)
        line += "**WARNING** " + message;
    else
        line += message;
    line = maskSecrets(std::move(line));
    if (s.out)
        s.out(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

// The default location is evaluated where the caller stands, so it has to be passed on; taking it
// anew in here would name this function as the source.
void GlobalEngine::error(const std::optional<std::string>& section, const std::string& message,
                         platform::SourceLocation loc) {
    logLine(LEVEL_ERROR, section, message, loc);
}
void GlobalEngine::warning(const std::optional<std::string>& section, const std::string& message,
                           platform::SourceLocation loc) {
    logLine(LEVEL_WARNING, section, message, loc);
}
void GlobalEngine::log(const std::optional<std::string>& section, const std::string& message,
                       platform::SourceLocation loc) {
    logLine(LEVEL_INFO, section, message, loc);
}
void GlobalEngine::info(const std::optional<std::string>& section, const std::string& message,
                        platform::SourceLocation loc) {
    logLine(LEVEL_INFO, section, message, loc);
}

void GlobalEngine::msg(std::initializer_list<LogValue> values, platform::SourceLocation loc) {
    // logLine tests this as well; testing early saves joining the values for nothing.
    if (!Config::verboseLogging) return;
    std::string text;
    bool first = true;
    for (auto& v : values) {
        if (!first) text += ' ';
        first = false;
        text += v.text;
    }
    logLine(LEVEL_INFO, std::nullopt, text, loc);
}

void GlobalEngine::addTraceLevel(const std::string& section, int level) { Config::TRACE_SECTIONS[section] = level; }

// Execution continues after a failed condition, so callers must still handle the bad state
// themselves.
void GlobalEngine::assert_(bool condition, const std::string& message, platform::SourceLocation loc) {
    if (condition) return;
    logLine(LEVEL_ERROR, std::string("Assert"), "ASSERTION FAILED - " + message, loc);
    // No debugger break: nothing is attached in the shipped build.
}

std::string GlobalEngine::dateToShortTime(const std::tm& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", d.tm_hour, d.tm_min, d.tm_sec);
    return buf;
}

// Drops the milliseconds and uses the device's time zone, not the offset from
// setInternalTimezoneOffset.
std::string GlobalEngine::dateToShortTime(int64_t epochMs) {
    std::time_t t = static_cast<std::time_t>(epochMs / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return dateToShortTime(tm);
}

// An empty function restores stderr.
void GlobalEngine::setDebugOutput(std::function<void(const std::string&)> out) { st().out = std::move(out); }

void GlobalEngine::registerSecret(const std::string& value) {
    // An empty secret would match at every position in maskSecrets, so it is never stored.
    if (!value.empty()) st().secrets.insert(value);
}

// A secret of 8 or more characters is replaced wherever it occurs. A shorter one must have no
// letter or digit on either side: "abc" is masked in "key=abc" but left in "abcdef".
std::string GlobalEngine::maskSecrets(std::string text) {
    // A short secret inside a longer word is left: masking every "ab" would
    // garble the log and tell where the secret is. Standing alone, it goes.
    constexpr size_t kLong = 8;
    auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (const auto& sec : st().secrets) {
        size_t at = 0;
        while ((at = text.find(sec, at)) != std::string::npos) {
            const size_t end = at + sec.size();
            const bool alone = (at == 0 || !wordChar(text[at - 1])) && (end >= text.size() || !wordChar(text[end]));
            if (sec.size() >= kLong || alone) {
                text.replace(at, sec.size(), "[secret]");
                // Steps over the 8 characters of "[secret]", so the marker just written is not
                // searched for the same secret again.
                at += 8;
            } else {
                ++at;
            }
        }
    }
    return text;
}

// ---------------------------------------------------------------- host page

namespace {
/// The runtime's page bridge: its answer, or the page's exception as a failure.
platform::Result<GlobalEngine::Json> callPage(const std::string& name, const GlobalEngine::Json& args) {
    try {
        // An exception thrown by the page call becomes a failed Result, so callers have one way to
        // see errors.
        return platform::PageBridge::call(name, args);
    } catch (const std::exception& e) {
        return platform::Result<GlobalEngine::Json>::fail(e.what());
    }
}
}  // namespace

platform::Result<Json> GlobalEngine::callExternal(const std::string& name) {
    // An installed handler wins over the page bridge, and its answer is returned as a success;
    // exceptions it throws are not caught here.
    if (externalCallHandler) return externalCallHandler(name);
    if (platform::PageBridge::available()) return callPage(name, Json::array());
    // The phone build has no host-page bridge.
    return platform::Result<Json>::fail("No external calls supported.");
}

platform::Result<Json> GlobalEngine::callExternal(const std::string& name, const Json& args) {
    if (externalCallArgsHandler) return externalCallArgsHandler(name, args);
    if (platform::PageBridge::available()) return callPage(name, args);
    return platform::Result<Json>::fail("No external calls supported.");
}

void GlobalEngine::onGrantXP(int /*delta*/) {
    // Only a host page takes it; the phone build has none.
}

std::optional<std::string> GlobalEngine::quickLocalize(const std::string&, const std::string&, const Json&, bool) {
    ErrorManager::addError("GlobalEngine.quickLocalize() has been deprecated. Please use QLoc classes instead.", 0);
    return std::nullopt;
}

void GlobalEngine::resetAll() {
    auto& s = st();
    // Replaces clocks, parameters, secrets, output and call-site cache in one step, so a field
    // added to State is reset without further code. The static slots below must be listed one by
    // one.
    s = State{};
    viewport = nullptr;
    objectContainer = nullptr;
    socialNetwork = nullptr;
    corvane = nullptr;
    initializationManager = nullptr;
    telvikManager = nullptr;
    iconQueue = nullptr;
    externalCallHandler = nullptr;
    externalCallArgsHandler = nullptr;
    experimentManager = nullptr;
    stage = nullptr;
    engineOptions = nullptr;
    lastInputTick = 0;
    localizer = nullptr;
    fontMapper = std::make_shared<DefaultFontMapper>();
    renderer = nullptr;
    globalSoundVolume = 1.0;
}

}  // namespace engine
