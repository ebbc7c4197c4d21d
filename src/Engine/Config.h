#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Singleton.h"

namespace engine {

/// Every engine setting with its built-in default, written once: the fields
/// of Config refer into one instance and resetDefaults assigns a fresh one.
/// The developer values are the forms the developer server expects, no real
/// credentials.
struct ConfigValues {
    std::string SN_APP_URL{};
    std::string BASE_PATH = "127.0.0.1";
    std::string SERVICES_GATEWAY_PATH = "127.0.0.1flashservices/gateway.php";
    std::string ASSET_BASE_PATH{};
    std::string RECORD_STATS_PATH = "127.0.0.1record_stats.php";
    std::string RECORD_ERROR_PATH = "127.0.0.1record_error.php";
    std::string ASSET_POLICY_FILE{};
    bool IOS_MODE = false;
    std::vector<std::string> ASSET_PATHS{};
    bool DEBUG_MODE = false;
    double TRANSACTION_INACTIVITY_SECONDS = 60.0 * 60.0 * 1000.0;
    bool verboseLogging = false;
    uint32_t VIEWPORT_CLEAR_COLOR = 0xFF43A143u;
    std::map<std::string, int> TRACE_SECTIONS = {{"Model", 3}};  // 3: GlobalEngine::LEVEL_ALL
    int TRACE_DEFAULT_LEVEL = -1;                                // GlobalEngine::LEVEL_NONE
    bool INVERT_TRACE = false;
    std::string BRO_RENDERER = "blit";
    std::string DEV_AUTH_HASH = "0123456789abcdef0123456789abcdef";
    std::string DATA_SERVICE_URL{};
    std::string META_QUERY_URL{};
    std::string TOKEN_SERVICE_URL{};
    std::string MSC_BASE_URL = "http://127.0.0.1:8080/";
    int32_t SCORE_CHECK_MASK = 0x7FFFFFFF;
    // The social services.
    std::string MOBILE_APP_URL{};
    std::string PICTURE_SERVICE_URL{};
    std::string DEV_SIGNATURE = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
    std::string DEV_TELVIK_SESSION_KEY = "fedcba9876543210fedcba9876543210-1234567890";
    std::string DEV_WEB_BASE_URL = "http://127.0.0.1:8080/quarrix/";
    std::string DEV_ASSET_BASE_URL = "http://127.0.0.1:8080/quarrix/assets/";
    std::string DEV_SETTINGS_URL = "http://127.0.0.1:8080/quarrix/settings.json";
    std::string REMOTING_APP_URL{};
    std::string COMPANY_SITE = "https://www.tarvo.com";
    std::string FAN_PAGE = "https://www.facebook.com/QuarrixGame?ref=ts&fref=ts";
    std::string APP_STORE_HOST = "itunes.apple.com";
    std::string MAKER_PAGE = "https://www.tarvo.com";
    std::string SCORE_CHECK_KEY = "QuarrixWeeklyBest19";
};

/// Process-wide engine settings: built-in defaults, overwritten from the
/// launch parameters and by the game at start.
class Config {
public:
    /// The record the settings below refer into.
    static inline ConfigValues s_values;

    static inline std::string& SN_APP_URL = s_values.SN_APP_URL;
    /// Base URL of the application server (loopback by default, no scheme, no trailing slash).
    static inline std::string& BASE_PATH = s_values.BASE_PATH;
    static inline std::string& SERVICES_GATEWAY_PATH = s_values.SERVICES_GATEWAY_PATH;
    static inline std::string& ASSET_BASE_PATH = s_values.ASSET_BASE_PATH;
    static inline std::string& RECORD_STATS_PATH = s_values.RECORD_STATS_PATH;
    static inline std::string& RECORD_ERROR_PATH = s_values.RECORD_ERROR_PATH;
    static inline std::string& ASSET_POLICY_FILE = s_values.ASSET_POLICY_FILE;
    /// Phone-runtime switch (on for Android too).
    static inline bool& IOS_MODE = s_values.IOS_MODE;
    /// The asset hosts (setAssetUrls).
    static inline std::vector<std::string>& ASSET_PATHS = s_values.ASSET_PATHS;
    static inline bool& DEBUG_MODE = s_values.DEBUG_MODE;
    /// Milliseconds, despite the name.
    static inline double& TRANSACTION_INACTIVITY_SECONDS = s_values.TRANSACTION_INACTIVITY_SECONDS;
    /// Master switch of the engine's logging.
    static inline bool& verboseLogging = s_values.verboseLogging;
    static inline uint32_t& VIEWPORT_CLEAR_COLOR = s_values.VIEWPORT_CLEAR_COLOR;
    /// Per-section thresholds of info lines.
    static inline std::map<std::string, int>& TRACE_SECTIONS = s_values.TRACE_SECTIONS;
    static inline int& TRACE_DEFAULT_LEVEL = s_values.TRACE_DEFAULT_LEVEL;
    static inline bool& INVERT_TRACE = s_values.INVERT_TRACE;
    static inline std::string& BRO_RENDERER = s_values.BRO_RENDERER;
    static constexpr const char* CORVANE_ABI_VERSION = "0.0.0";

    /// Developer values of the built-in developer launch set. They are
    /// settings, not code: a build or the environment may replace them
    /// (QRX_DEV_AUTH_HASH, QRX_DEV_SIGNATURE, QRX_DEV_TELVIK_KEY), and the
    /// logger masks them. They must never be shipped as real credentials.
    static inline std::string& DEV_AUTH_HASH = s_values.DEV_AUTH_HASH;
    static inline std::string& DEV_SIGNATURE = s_values.DEV_SIGNATURE;
    static inline std::string& DEV_TELVIK_SESSION_KEY = s_values.DEV_TELVIK_SESSION_KEY;
    /// Developer endpoints of the same set.
    static inline std::string& DEV_WEB_BASE_URL = s_values.DEV_WEB_BASE_URL;
    static inline std::string& DEV_ASSET_BASE_URL = s_values.DEV_ASSET_BASE_URL;
    static inline std::string& DEV_SETTINGS_URL = s_values.DEV_SETTINGS_URL;
    /// The back-end data service the phone build saves to ("cv_services_url",
    /// an absolute URL ending with "/") and its meta-query base ("mqs_url").
    /// Empty by default: the game then plays on its device files alone.
    /// Environment: QRX_DATA_SERVICE_URL, QRX_MQS_URL.
    static inline std::string& DATA_SERVICE_URL = s_values.DATA_SERVICE_URL;
    static inline std::string& META_QUERY_URL = s_values.META_QUERY_URL;
    /// Where the data service's token is asked for (QRX_TOKEN_SERVICE_URL):
    /// the whole address of the "UserInfo/GetCorvaneAuthToken" call. Empty:
    /// see tokenRequestUrl.
    static inline std::string& TOKEN_SERVICE_URL = s_values.TOKEN_SERVICE_URL;
    /// The message centre: the directory of the maker's social web pages
    /// (send keys, gifts, the inbox page), ending with "/" (QRX_MSC_URL).
    /// The player's auth token rides in its queries, so only https, or http
    /// to a loopback host, is used.
    static inline std::string& MSC_BASE_URL = s_values.MSC_BASE_URL;
    /// The mask of the score check value every score "set" carries; the
    /// score service shares it and recomputes the value (QRX_SCORE_CHECK_MASK,
    /// decimal or 0x hex).
    static inline int32_t& SCORE_CHECK_MASK = s_values.SCORE_CHECK_MASK;
    /// The social services. The mobile web service ("app_url", ending with
    /// "/"; empty: the build's Defines::appUrl) and the social network's
    /// profile-picture service (ending with "/"; empty: no pictures are
    /// downloaded). Environment: QRX_APP_URL, QRX_PICTURE_URL.
    static inline std::string& MOBILE_APP_URL = s_values.MOBILE_APP_URL;
    static inline std::string& PICTURE_SERVICE_URL = s_values.PICTURE_SERVICE_URL;
    /// The token call's address: TOKEN_SERVICE_URL, or else the same call on
    /// the data service's own host; empty when neither is set (the mobile
    /// web service's address then serves it).
    static std::string tokenRequestUrl();
    /// The phone build's choice of back end: empty (the default) keeps the
    /// data client; an application base address ("http://host/app/", whose
    /// "flashservices/gateway.php" is the remoting gateway) makes the built-in
    /// launch set leave out "corvane", so blobs load through the batched
    /// remoting calls. Environment: QRX_REMOTING_URL.
    static inline std::string& REMOTING_APP_URL = s_values.REMOTING_APP_URL;
    /// The pages the settings panel and the rating prompt open: the maker's
    /// company site (legal pages under it), the game's fan page, the iOS
    /// store's host and the maker's page (QRX_COMPANY_SITE, QRX_FAN_PAGE,
    /// QRX_APP_STORE_HOST, QRX_MAKER_PAGE).
    static inline std::string& COMPANY_SITE = s_values.COMPANY_SITE;
    static inline std::string& FAN_PAGE = s_values.FAN_PAGE;
    static inline std::string& APP_STORE_HOST = s_values.APP_STORE_HOST;
    static inline std::string& MAKER_PAGE = s_values.MAKER_PAGE;
    /// The fixed part of the key of the best score's check text (QRX_SCORE_CHECK_KEY).
    /// Every copy of the program carries it: it makes an edit of the saved
    /// score visible, it protects nothing. Never logged.
    static inline std::string& SCORE_CHECK_KEY = s_values.SCORE_CHECK_KEY;
    /// Reads the developer values from the environment where set.
    static void loadDeveloperSettingsFromEnvironment();

    /// Every field back to its built-in default (process reset, tests).
    static void resetDefaults();
    /// Registered wherever the settings are used, so the process reset always resets them.
    static inline const platform::ProcessResetHook s_resetHook{[] { resetDefaults(); }};
};

}  // namespace engine
