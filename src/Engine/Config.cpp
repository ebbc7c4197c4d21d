#include "Engine/Config.h"

#include <cstdlib>

#include "platform/core/Singleton.h"

namespace engine {

namespace {
constexpr const char* kDefaultBase = "127.0.0.1";
constexpr int kLevelNone = -1;
constexpr int kLevelAll = 3;
// Developer defaults: the forms the developer server expects, no real credentials.
constexpr const char* kDevAuthHash = "0123456789abcdef0123456789abcdef";
constexpr const char* kDevSignature = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
constexpr const char* kDevTelvikKey = "fedcba9876543210fedcba9876543210-1234567890";
}  // namespace

std::string Config::SN_APP_URL;
std::string Config::BASE_PATH;
std::string Config::SERVICES_GATEWAY_PATH;
std::string Config::ASSET_BASE_PATH;
std::string Config::RECORD_STATS_PATH;
std::string Config::RECORD_ERROR_PATH;
std::string Config::ASSET_POLICY_FILE;
bool Config::IOS_MODE = false;
std::vector<std::string> Config::ASSET_PATHS;
bool Config::DEBUG_MODE = false;
double Config::TRANSACTION_INACTIVITY_SECONDS = 60.0 * 60.0 * 1000.0;
bool Config::verboseLogging = false;
uint32_t Config::VIEWPORT_CLEAR_COLOR = 0xFF43A143u;
std::map<std::string, int> Config::TRACE_SECTIONS;
int Config::TRACE_DEFAULT_LEVEL = kLevelNone;
bool Config::INVERT_TRACE = false;
std::string Config::BRO_RENDERER;
std::string Config::DEV_AUTH_HASH;
std::string Config::DATA_SERVICE_URL;
std::string Config::META_QUERY_URL;
std::string Config::DEV_SIGNATURE;
std::string Config::DEV_TELVIK_SESSION_KEY;
std::string Config::DEV_WEB_BASE_URL;
std::string Config::DEV_ASSET_BASE_URL;
std::string Config::DEV_SETTINGS_URL;

void Config::resetDefaults() {
    DATA_SERVICE_URL.clear();
    META_QUERY_URL.clear();
    SN_APP_URL.clear();
    BASE_PATH = kDefaultBase;
    SERVICES_GATEWAY_PATH = std::string(kDefaultBase) + "flashservices/gateway.php";
    ASSET_BASE_PATH.clear();
    RECORD_STATS_PATH = std::string(kDefaultBase) + "record_stats.php";
    RECORD_ERROR_PATH = std::string(kDefaultBase) + "record_error.php";
    ASSET_POLICY_FILE.clear();
    IOS_MODE = false;
    ASSET_PATHS.clear();
    DEBUG_MODE = false;
    TRANSACTION_INACTIVITY_SECONDS = 60.0 * 60.0 * 1000.0;
    verboseLogging = false;
    VIEWPORT_CLEAR_COLOR = 0xFF43A143u;
    TRACE_SECTIONS = {{"Model", kLevelAll}};
    TRACE_DEFAULT_LEVEL = kLevelNone;
    INVERT_TRACE = false;
    BRO_RENDERER = "blit";
    DEV_AUTH_HASH = kDevAuthHash;
    DEV_SIGNATURE = kDevSignature;
    DEV_TELVIK_SESSION_KEY = kDevTelvikKey;
    DEV_WEB_BASE_URL = "http://127.0.0.1:8080/quarrix/";
    DEV_ASSET_BASE_URL = "http://127.0.0.1:8080/quarrix/assets/";
    DEV_SETTINGS_URL = "http://127.0.0.1:8080/quarrix/settings.json";
    static const platform::ProcessResetHook resetHook([] { Config::resetDefaults(); });
}

void Config::loadDeveloperSettingsFromEnvironment() {
    auto take = [](const char* name, std::string& field) {
        if (const char* v = std::getenv(name); v && *v) field = v;
    };
    take("QRX_DEV_AUTH_HASH", DEV_AUTH_HASH);
    take("QRX_DEV_SIGNATURE", DEV_SIGNATURE);
    take("QRX_DEV_TELVIK_KEY", DEV_TELVIK_SESSION_KEY);
    take("QRX_DATA_SERVICE_URL", DATA_SERVICE_URL);
    take("QRX_MQS_URL", META_QUERY_URL);
}

namespace {
// Defaults in place before main().
struct InitDefaults {
    InitDefaults() { Config::resetDefaults(); }
} s_initDefaults;
}  // namespace

}  // namespace engine
