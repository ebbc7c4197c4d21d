#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/Result.h"
#include "platform/core/SourceLocation.h"

namespace platform {
class Stage;
}  // namespace platform
namespace QLocalization {
class ILocalizer;
}
namespace corvane {
class ICorvane;
}

namespace engine {

class Viewport;
class EngineObjectContainer;
class SocialNetwork;
class InitializationManager;
class TelvikManager;
class DynamicIconQueue;
class ExperimentManager;
class QEngineOptions;
class IFontMapper;
class IRenderer;

/// One value of GlobalEngine::msg, converted to text.
struct LogValue {
    LogValue(const char* s) : text(s ? s : "") {}
    LogValue(std::string s) : text(std::move(s)) {}
    LogValue(bool b) : text(b ? "true" : "false") {}
    LogValue(int v) : text(std::to_string(v)) {}
    LogValue(long v) : text(std::to_string(v)) {}
    LogValue(long long v) : text(std::to_string(v)) {}
    LogValue(unsigned v) : text(std::to_string(v)) {}
    LogValue(double v);
    LogValue(std::nullopt_t) {}
    LogValue(std::nullptr_t) {}
    std::string text;
};

/// Where a log line was called from (section rule: the class name, or the
/// function's name outside any class).
struct CallerRecord {
    std::string stackTrace;
    std::string rawLine;
    std::string packageName;
    std::string className;
    std::string methodName = "<unknown>";
    std::string fileName;
    int lineNumber = 0;
    std::optional<std::string> sectionName;
};

/// The engine's static registry: service slots, the two clocks, the launch
/// parameters, asset hosts and levelled logging by section. Everything runs
/// on the application thread.
class GlobalEngine {
public:
    using Json = nlohmann::ordered_json;

    static constexpr int LEVEL_ERROR = 1;
    static constexpr int LEVEL_WARNING = 2;
    static constexpr int LEVEL_INFO = 3;
    static constexpr int LEVEL_ALL = 3;
    static constexpr int LEVEL_NONE = -1;

    // ---- Service slots (non-owning for display objects on the stage).
    static std::shared_ptr<Viewport> viewport;
    static EngineObjectContainer* objectContainer;
    static std::shared_ptr<SocialNetwork> socialNetwork;
    /// The back-end data client; empty unless the launch parameter "corvane" is set.
    static std::shared_ptr<::corvane::ICorvane> corvane;
    static std::shared_ptr<InitializationManager> initializationManager;
    static std::shared_ptr<TelvikManager> telvikManager;
    static std::shared_ptr<DynamicIconQueue> iconQueue;
    /// When set, replaces the host-page bridge in callExternal.
    static std::function<Json(const std::string&)> externalCallHandler;
    /// The same for calls that pass arguments.
    static std::function<Json(const std::string&, const Json&)> externalCallArgsHandler;
    static std::shared_ptr<ExperimentManager> experimentManager;
    static platform::Stage* stage;
    static std::shared_ptr<QEngineOptions> engineOptions;
    /// currentTime (whole ms) of the last click or key press.
    static int64_t lastInputTick;
    static std::shared_ptr<QLocalization::ILocalizer> localizer;
    /// Starts as the identity mapper (DefaultFontMapper); nothing replaces it.
    static std::shared_ptr<IFontMapper> fontMapper;
    static std::shared_ptr<IRenderer> renderer;

    // ---- Clocks (ms unless stated).
    /// Refreshes currentTime and serverTime; first thing in every frame.
    static void updateTimers();
    static double currentTime();
    static void setInitCurrentTime();
    /// Server clock estimate (epoch ms once synchronised) as of the last updateTimers.
    static double serverTime();
    /// The same estimate computed now.
    static double getTimer();
    static int64_t getTimerInSeconds();
    /// Where an offered server time comes from.
    enum class ServerTimeSource {
        Server,           ///< a reply of the server itself
        LaunchParameter,  ///< "serverTime" of the launch set: the device clock in the phone build
    };
    /// Offers a server time in epoch seconds; only a later one is taken, except
    /// that the first time from the server replaces a launch-parameter time.
    static void setInternalServerTime(double seconds, ServerTimeSource source = ServerTimeSource::Server);
    static bool isServerTimeValid();
    static void setInternalTimezoneOffset(double seconds);
    static int getTimezoneOffsetInSeconds();
    static void setStartingWaitTime();
    static double startingWaitTime();
    static void setUseCustomDelta(bool on);
    static void setDeltaTimeInSeconds(double s);
    static void setDeltaTimeInMilliseconds(double ms);
    static double deltaTimeInSeconds();
    static double deltaTimeInMilliSeconds();
    static bool objectsUseCustomDelta();
    static void setObjectsUseCustomDelta(bool on);

    // ---- Launch parameters.
    /// Stores the set (or, in the phone runtime without one, the built-in
    /// developer set) and applies the engine's own parameters.
    static void parseFlashVars(std::optional<Json> parameters);
    /// The stored set (null before parseFlashVars).
    static const Json& getFlashVars();
    /// One value; null when the set lacks the name.
    static Json getFlashVar(const std::string& name);
    static bool hasFlashVar(const std::string& name);
    /// Takes one value out of the stored set (a refused address).
    static void removeFlashVar(const std::string& name);
    /// The launch parameter "corvane" holds a true value (a non-empty text
    /// other than "0" and "false", a non-zero number, true): the back-end
    /// data client is in use, not the batched remoting calls.
    static bool isCorvaneMode();
    /// The signed "qy" set, built from the launch parameters on first read.
    static const Json& qyParams();
    /// Replaces the "qy" set and hands it to the server-call manager.
    static void setQyParams(Json set);
    /// The built-in developer launch set (developer values from Config).
    static Json builtInDeveloperSet();

    // ---- Asset hosts.
    /// Only http(s) hosts are kept; others are refused with a warning.
    static void setAssetUrls(const std::string& main, const std::string& additional);
    static std::string getAssetUrl(const std::string& path);
    static bool isLocal();

    // ---- Sound (the runtime's global volume; 0 after "noSound").
    static double globalSoundVolume;

    // ---- Logging. A missing section (nullopt) comes from the caller.
    static void error(const std::optional<std::string>& section, const std::string& message,
                      platform::SourceLocation loc = platform::SourceLocation::current());
    static void warning(const std::optional<std::string>& section, const std::string& message,
                        platform::SourceLocation loc = platform::SourceLocation::current());
    static void log(const std::optional<std::string>& section, const std::string& message,
                    platform::SourceLocation loc = platform::SourceLocation::current());
    static void info(const std::optional<std::string>& section, const std::string& message,
                     platform::SourceLocation loc = platform::SourceLocation::current());
    /// Logs the values joined by single blanks at info level, caller's section.
    static void msg(std::initializer_list<LogValue> values,
                    platform::SourceLocation loc = platform::SourceLocation::current());
    static void addTraceLevel(const std::string& section, int level);
    /// On false: the error "ASSERTION FAILED - " + message under "Assert".
    static void assert_(bool condition, const std::string& message,
                        platform::SourceLocation loc = platform::SourceLocation::current());
    /// hh:mm:ss of the local time of day.
    static std::string dateToShortTime(const std::tm& date);
    static std::string dateToShortTime(int64_t epochMs);
    /// The debug output (stderr by default); tests capture it.
    static void setDebugOutput(std::function<void(const std::string&)> out);
    /// Values that must never reach a log line; they are masked as "[secret]".
    static void registerSecret(const std::string& value);
    static std::string maskSecrets(std::string text);
    /// The caller record for a call site (cached per site).
    static const CallerRecord& callerRecord(const platform::SourceLocation& loc);

    // ---- Host page (browser edition).
    /// Fails with "No external calls supported." without handler or bridge.
    static platform::Result<Json> callExternal(const std::string& name);
    /// A call with arguments (a JSON array, in order).
    static platform::Result<Json> callExternal(const std::string& name, const Json& args);
    static void onGrantXP(int delta);
    /// Withdrawn: reports its withdrawal and returns none.
    static std::optional<std::string> quickLocalize(const std::string& key, const std::string& bundle,
                                                    const Json& tokens = Json(), bool flag = false);

    /// Back to the state before the engine root ran (tests).
    static void resetAll();

private:
    static void logLine(int level, const std::optional<std::string>& section, const std::string& message,
                        const platform::SourceLocation& loc);
};

}  // namespace engine
