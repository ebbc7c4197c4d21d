#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

/// Process-wide engine settings: built-in defaults, overwritten from the
/// launch parameters and by the game at start.
class Config {
public:
    static std::string SN_APP_URL;
    /// Base URL of the application server (loopback by default, no scheme, no trailing slash).
    static std::string BASE_PATH;
    static std::string SERVICES_GATEWAY_PATH;
    static std::string ASSET_BASE_PATH;
    static std::string RECORD_STATS_PATH;
    static std::string RECORD_ERROR_PATH;
    static std::string ASSET_POLICY_FILE;
    /// Phone-runtime switch (on for Android too).
    static bool IOS_MODE;
    /// The asset hosts (setAssetUrls).
    static std::vector<std::string> ASSET_PATHS;
    static bool DEBUG_MODE;
    /// Milliseconds, despite the name.
    static double TRANSACTION_INACTIVITY_SECONDS;
    /// Master switch of the engine's logging.
    static bool verboseLogging;
    static uint32_t VIEWPORT_CLEAR_COLOR;
    /// Per-section thresholds of info lines.
    static std::map<std::string, int> TRACE_SECTIONS;
    static int TRACE_DEFAULT_LEVEL;
    static bool INVERT_TRACE;
    static std::string BRO_RENDERER;
    static constexpr const char* CORVANE_ABI_VERSION = "0.0.0";

    /// Developer values of the built-in developer launch set. They are
    /// settings, not code: a build or the environment may replace them
    /// (QRX_DEV_AUTH_HASH, QRX_DEV_SIGNATURE, QRX_DEV_TELVIK_KEY), and the
    /// logger masks them. They must never be shipped as real credentials.
    static std::string DEV_AUTH_HASH;
    static std::string DEV_SIGNATURE;
    static std::string DEV_TELVIK_SESSION_KEY;
    /// Developer endpoints of the same set.
    static std::string DEV_WEB_BASE_URL;
    static std::string DEV_ASSET_BASE_URL;
    static std::string DEV_SETTINGS_URL;
    /// The back-end data service the phone build saves to ("cv_services_url",
    /// an absolute URL ending with "/") and its meta-query base ("mqs_url").
    /// Empty by default: the game then plays on its device files alone.
    /// Environment: QRX_DATA_SERVICE_URL, QRX_MQS_URL.
    static std::string DATA_SERVICE_URL;
    static std::string META_QUERY_URL;
    /// Reads the developer values from the environment where set.
    static void loadDeveloperSettingsFromEnvironment();

    /// Every field back to its built-in default (process reset, tests).
    static void resetDefaults();
};

}  // namespace engine
