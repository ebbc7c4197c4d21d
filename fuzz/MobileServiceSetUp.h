#pragma once
// What the fuzz targets of the mobile web service's replies set up once: a
// scratch data folder, the data client, and screens and links that lead nowhere.
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/CorvaneInit.h"
#include "Engine/Utils/Utilities.h"
#include "Game/Managers/AppUpgradeManager.h"
#include "config/Defines.h"
#include "platform/io/File.h"
#include "support/TestWiring.h"

/// `folder` is a mkdtemp template ("/tmp/qrx-fuzz-NAME-XXXXXX").
inline void setUpMobileService(std::string folder) {
    if (!::mkdtemp(folder.data())) std::abort();
    platform::File::setStorageRoot(folder);
    qrx::Defines::appVersion = "v1.1.3";
    engine::GlobalEngine::parseFlashVars(nlohmann::json{{"corvane", "1"}, {"app_url", "https://127.0.0.1/"}});
    engine::CorvaneInit().execute();
    auto& s = qrx::AppUpgradeManager::screens();
    const auto key = qrxtest::wiringKey();
    s.leaderboardVisible.install(key, [] { return true; });
    s.show.install(key, [](const std::string&, const std::string&) { return true; });
    s.close.install(key, [] {});
    // A link a reply names is handed to nobody.
    engine::Utilities::navigateHandler = [](const std::string&, const std::string&) {};
}
