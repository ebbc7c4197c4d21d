/*
 * Feeds launch parameters to GlobalEngine::parseFlashVars and reads the outcome from process-wide
 * state in Config, GlobalEngine, ModelManager and TransactionManager. That state outlives a single
 * call, so tests that need a clean start midway call resetAll before they parse again. Other cases
 * go straight to LaunchParamCheck for locales, paths and asset addresses, or set the service
 * addresses in Config by hand and ask which token address follows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Model/ModelManager.h"
#include "Engine/Transactions/TransactionManager.h"
#include "Engine/Utils/LaunchParamCheck.h"
#include "support/ProcessReset.h"

using engine::Config;
using engine::GlobalEngine;
using engine::LaunchParamCheck;
using Json = nlohmann::ordered_json;

class LaunchParamsTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    std::vector<std::string> lines;
    // Turns logging on and sends every line to the fixture. The sink holds a pointer to this
    // fixture, so it must not be called once the test is over.
    void captureLog() {
        Config::verboseLogging = true;
        Config::TRACE_DEFAULT_LEVEL = GlobalEngine::LEVEL_INFO;
        GlobalEngine::setDebugOutput([this](const std::string& l) { lines.push_back(l); });
    }
};

TEST_F(LaunchParamsTest, EngineParametersApplied) {
    struct Case {
        const char* name;
        Json params;
        double volume;
        bool debug;
        bool sync;
    };
    // The two texts "0" part ways here: noSound "0" keeps the volume at 1, while debugMode "0"
    // switches debug on because it is not empty. The number 0 leaves debug off.
    const Case cases[] = {
        {"noSound 0 leaves sound on", {{"noSound", "0"}}, 1, false, true},
        {"noSound 1 mutes", {{"noSound", "1"}}, 0, false, true},
        {"noSound number 1 mutes", {{"noSound", 1}}, 0, false, true},
        {"noSound true mutes", {{"noSound", true}}, 0, false, true},
        {"debugMode 0 is a non-empty text", {{"debugMode", "0"}}, 1, true, true},
        {"debugMode empty stays off", {{"debugMode", ""}}, 1, false, true},
        {"debugMode number 0 stays off", {{"debugMode", 0}}, 1, false, true},
        {"clientOnly 1 stops sync", {{"clientOnly", "1"}}, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset a volume muted by one row, or a debug flag set by it, would carry
        // over into the next.
        platform::ProcessState::resetAll();
        GlobalEngine::parseFlashVars(c.params);
        EXPECT_EQ(GlobalEngine::globalSoundVolume, c.volume);
        EXPECT_EQ(Config::DEBUG_MODE, c.debug);
        EXPECT_EQ(engine::ModelManager::getInstance().syncToServer(), c.sync);
    }
}

TEST_F(LaunchParamsTest, AppUrlSetsAllFourPaths) {
    // Before any parameter arrives, the gateway path is already built on the default base path.
    EXPECT_EQ(Config::SERVICES_GATEWAY_PATH, Config::BASE_PATH + "flashservices/gateway.php");
    GlobalEngine::parseFlashVars(Json{{"app_url", "http://a.example/app/"}});
    EXPECT_EQ(Config::BASE_PATH, "http://a.example/app/");
    EXPECT_EQ(Config::SERVICES_GATEWAY_PATH, "http://a.example/app/flashservices/gateway.php");
    EXPECT_EQ(Config::RECORD_STATS_PATH, "http://a.example/app/record_stats.php");
    EXPECT_EQ(Config::RECORD_ERROR_PATH, "http://a.example/app/record_error.php");
    // The paths are joined as plain text and no slash is put in, so app_url has to bring its own:
    // "app" and "flashservices" run together here. The second call also shows that a later app_url
    // replaces the earlier one.
    GlobalEngine::parseFlashVars(Json{{"app_url", "http://a.example/app"}});
    EXPECT_EQ(Config::SERVICES_GATEWAY_PATH, "http://a.example/appflashservices/gateway.php");
}

TEST_F(LaunchParamsTest, StoredSetAndBuiltInDeveloperSet) {
    // An empty object still counts as a set that was given: it is stored as an empty object, and
    // asking for an absent name yields null. With no set at all, the stored value itself is null.
    GlobalEngine::parseFlashVars(Json::object());
    EXPECT_TRUE(GlobalEngine::getFlashVars().empty());
    EXPECT_TRUE(GlobalEngine::getFlashVar("serverTime").is_null());

    platform::ProcessState::resetAll();
    GlobalEngine::parseFlashVars(std::nullopt);  // not the phone runtime: no set
    EXPECT_TRUE(GlobalEngine::getFlashVars().is_null());

    platform::ProcessState::resetAll();
    // The phone flag has to be set before parsing, since it decides whether a missing set is
    // filled from the built-in developer values.
    Config::IOS_MODE = true;
    GlobalEngine::parseFlashVars(std::nullopt);
    EXPECT_EQ(GlobalEngine::getFlashVar("qyAuthHash"), Config::DEV_AUTH_HASH);
    EXPECT_EQ(GlobalEngine::getFlashVar("qySig"), Config::DEV_SIGNATURE);
    EXPECT_EQ(GlobalEngine::getFlashVar("telvikSessionKey"), Config::DEV_TELVIK_SESSION_KEY);
    EXPECT_EQ(Config::DEV_AUTH_HASH.size(), 32u);
    EXPECT_EQ(Config::DEV_SIGNATURE.size(), 64u);
    EXPECT_TRUE(Config::DEBUG_MODE);
    EXPECT_FALSE(GlobalEngine::isServerTimeValid());  // "serverTime" "0" takes nothing
}

TEST_F(LaunchParamsTest, DeveloperSecretsNeverReachTheLog) {
    captureLog();
    Config::IOS_MODE = true;
    GlobalEngine::parseFlashVars(std::nullopt);
    // The line joins both ways a secret could get out: inside the dumped qy set, and as the bare
    // session key added at the end.
    const std::string leak = "qy set " + GlobalEngine::qyParams().dump() + " key " + Config::DEV_TELVIK_SESSION_KEY;
    GlobalEngine::log("Init", leak);
    GlobalEngine::warning("Init", leak);
    // Must stop the test when it fails: with no captured lines the loop below would check nothing
    // and pass.
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& l : lines) {
        EXPECT_EQ(l.find(Config::DEV_AUTH_HASH), std::string::npos) << l;
        EXPECT_EQ(l.find(Config::DEV_SIGNATURE), std::string::npos) << l;
        EXPECT_EQ(l.find(Config::DEV_TELVIK_SESSION_KEY), std::string::npos) << l;
        EXPECT_NE(l.find("[secret]"), std::string::npos);
    }
}

TEST_F(LaunchParamsTest, QySetIsSnapshotThenWritten) {
    // Names are taken by how they begin: "aqyX" holds the letters qy further in and stays out of
    // the set.
    GlobalEngine::parseFlashVars(Json{{"qySig", "s1"}, {"aqyX", "no"}, {"qySnid", "1"}});
    const Json first = GlobalEngine::qyParams();
    EXPECT_EQ(first, (Json{{"qySig", "s1"}, {"qySnid", "1"}}));
    GlobalEngine::parseFlashVars(Json{{"qySig", "changed"}});
    EXPECT_EQ(GlobalEngine::qyParams(), first);  // built once
    // Writing replaces the whole set and does not merge: qySnid is gone afterwards. The
    // transaction manager signs with this same set.
    GlobalEngine::setQyParams(Json{{"qyAuthHash", "h"}, {"qySig", "s2"}});
    EXPECT_EQ(GlobalEngine::qyParams(), (Json{{"qyAuthHash", "h"}, {"qySig", "s2"}}));
    EXPECT_EQ(engine::TransactionManager::additionalSignedParams(), GlobalEngine::qyParams());
}

TEST_F(LaunchParamsTest, AssetHostsAndChoice) {
    GlobalEngine::parseFlashVars(Json{{"asset_url", "http://c/"}, {"additional_asset_urls", "http://a/,http://b/"}});
    // The additional hosts come first, in their given order, and the main host goes last. The
    // order matters because the host is chosen by its index.
    EXPECT_EQ(Config::ASSET_PATHS, (std::vector<std::string>{"http://a/", "http://b/", "http://c/"}));
    EXPECT_EQ(GlobalEngine::getAssetUrl("0123456789"), "http://b/0123456789");  // 10 % 3 == 1

    platform::ProcessState::resetAll();
    GlobalEngine::setAssetUrls("http://main/", "x");  // one character: ignored
    EXPECT_EQ(Config::ASSET_PATHS, (std::vector<std::string>{"http://main/"}));

    platform::ProcessState::resetAll();
    // With no hosts configured the name comes back unchanged, and no division by a zero host count
    // takes place.
    EXPECT_EQ(GlobalEngine::getAssetUrl("a.png"), "a.png");
    // Hosts from outside must be web addresses.
    GlobalEngine::setAssetUrls("file:///etc/", "javascript:alert(1),http://ok/");
    // Both the main and the additional addresses are checked one at a time; a refused one is
    // dropped without leaving an empty entry, and the good one beside it is kept.
    EXPECT_EQ(Config::ASSET_PATHS, (std::vector<std::string>{"http://ok/"}));
}

TEST_F(LaunchParamsTest, LocaleAndPathChecks) {
    for (const char* l : {"da_DK", "de_DE", "en_US", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR", "nb_NO", "pt_BR",
                          "sv_SE", "tr_TR", "zh_TW"})
        EXPECT_TRUE(LaunchParamCheck::isShippedLocale(l)) << l;
    // The match covers the whole text and its case: a longer text that starts with a shipped
    // locale is refused, and so is one with a trailing space.
    for (const char* l : {"", "en", "EN_US", "en_US/../x", "zh_CN", "en_US "})
        EXPECT_FALSE(LaunchParamCheck::isShippedLocale(l)) << l;

    struct Case {
        const char* in;
        std::optional<std::string> out;
    };
    // Accepted paths come back tidied: "." steps and doubled slashes go, the closing slash stays.
    // Empty text is a valid path and differs from nullopt, which means refused. A colon, a
    // backslash, a control character or a ".." step refuses the whole path; nothing is repaired.
    const Case paths[] = {
        {"Android/", "Android/"},
        {"./Android//x/", "Android/x/"},
        {"", ""},
        {"../secret", std::nullopt},
        {"Android/../../etc", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"C:/x", std::nullopt},
        {"file:x", std::nullopt},
        {"a\\b", std::nullopt},
        {"~/x", std::nullopt},
        {"a\nb", std::nullopt},
    };
    for (const auto& c : paths) EXPECT_EQ(LaunchParamCheck::checkedRelativePath(c.in), c.out) << c.in;
    EXPECT_EQ(LaunchParamCheck::checkedAssetAddress("https://cdn.example/a/"), "https://cdn.example/a/");
    EXPECT_EQ(LaunchParamCheck::checkedAssetAddress("http:///nohost"), std::nullopt);
}

TEST_F(LaunchParamsTest, TheTokenIsAskedOfTheDataServicesHostUnlessSetApart) {
    struct Case {
        const char* data;
        const char* token;
        const char* want;
    };
    // The derived address keeps scheme, host and port of the data services address and drops its
    // path, so /v1/services/ leaves no trace. A token address that is set wins and is used as it
    // stands. Without a usable host the answer is empty.
    const Case cases[] = {
        {"", "", ""},
        {"http://127.0.0.1:4321/services/", "", "http://127.0.0.1:4321/UserInfo/GetCorvaneAuthToken"},
        {"https://data.example/v1/services/", "", "https://data.example/UserInfo/GetCorvaneAuthToken"},
        {"https://data.example", "", "https://data.example/UserInfo/GetCorvaneAuthToken"},
        {"not a url", "", ""},
        {"http://127.0.0.1:4321/services/", "https://tokens.example/t", "https://tokens.example/t"},
    };
    for (const auto& c : cases) {
        // Both addresses are assigned for every row, so nothing is left over from the row before.
        Config::DATA_SERVICE_URL = c.data;
        Config::TOKEN_SERVICE_URL = c.token;
        EXPECT_EQ(Config::tokenRequestUrl(), c.want) << c.data << " " << c.token;
    }
}
