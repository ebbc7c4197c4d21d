/*
 * Overwrites the process-wide settings from environment variables and works out the address of the
 * token call. The setting names are references into one record, so resetDefaults restores them all
 * by assigning over that record, which also drops whatever the environment supplied.
 */
#include "Engine/Config.h"

#include <cstdlib>

#include "platform/core/Singleton.h"

namespace engine {

void Config::resetDefaults() { s_values = ConfigValues(); }

void Config::loadDeveloperSettingsFromEnvironment() {
    auto take = [](const char* name, std::string& field) {
        // A variable that is unset or empty leaves the field as it was, so a setting cannot be
        // blanked this way.
        if (const char* v = std::getenv(name); v && *v) field = v;
    };
    take("QRX_DEV_AUTH_HASH", DEV_AUTH_HASH);
    take("QRX_DEV_SIGNATURE", DEV_SIGNATURE);
    take("QRX_DEV_TELVIK_KEY", DEV_TELVIK_SESSION_KEY);
    take("QRX_DATA_SERVICE_URL", DATA_SERVICE_URL);
    take("QRX_MQS_URL", META_QUERY_URL);
    take("QRX_TOKEN_SERVICE_URL", TOKEN_SERVICE_URL);
    // The social services.
    take("QRX_MSC_URL", MSC_BASE_URL);
    if (const char* v = std::getenv("QRX_SCORE_CHECK_MASK"); v && *v) {
        char* end = nullptr;
        const long long m = std::strtoll(v, &end, 0);
        // Text with trailing characters is ignored as a whole. The cast through uint32_t lets a
        // full 32-bit mask in: 0xFFFFFFFF is stored as -1.
        if (end && *end == 0) SCORE_CHECK_MASK = static_cast<int32_t>(static_cast<uint32_t>(m));
    }
    take("QRX_APP_URL", MOBILE_APP_URL);
    take("QRX_PICTURE_URL", PICTURE_SERVICE_URL);
    take("QRX_REMOTING_URL", REMOTING_APP_URL);
    take("QRX_COMPANY_SITE", COMPANY_SITE);
    take("QRX_FAN_PAGE", FAN_PAGE);
    take("QRX_APP_STORE_HOST", APP_STORE_HOST);
    take("QRX_MAKER_PAGE", MAKER_PAGE);
    take("QRX_SCORE_CHECK_KEY", SCORE_CHECK_KEY);
}

std::string Config::tokenRequestUrl() {
    if (!TOKEN_SERVICE_URL.empty()) return TOKEN_SERVICE_URL;
    // "scheme://host[:port]/..." of the data service, then the call's path.
    const std::string& d = DATA_SERVICE_URL;
    const size_t scheme = d.find("://");
    if (scheme == std::string::npos) return {};
    const size_t path = d.find('/', scheme + 3);
    const std::string origin = path == std::string::npos ? d : d.substr(0, path);
    if (origin.size() <= scheme + 3) return {};
    return origin + "/UserInfo/GetCorvaneAuthToken";
}

}  // namespace engine
