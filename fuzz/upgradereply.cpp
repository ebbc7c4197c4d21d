// The update check's reply from the mobile service, kept in the data
// client's rows on a scratch folder, and the prompt it may lead to.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/CorvaneInit.h"
#include "Engine/Utils/Utilities.h"
#include "Game/Managers/AppUpgradeManager.h"
#include "config/Defines.h"
#include "platform/io/File.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char dir[] = "/tmp/qrx-fuzz-upgrade-XXXXXX";
    if (!::mkdtemp(dir)) std::abort();
    platform::File::setStorageRoot(dir);
    qrx::Defines::appVersion = "v1.1.3";
    engine::GlobalEngine::parseFlashVars(nlohmann::json{{"corvane", "1"}, {"app_url", "https://127.0.0.1/"}});
    engine::CorvaneInit().execute();
    auto& s = qrx::AppUpgradeManager::screens();
    s.leaderboardVisible = [] { return true; };
    s.show = [](const std::string&, const std::string&) { return true; };
    s.close = [] {};
    // A link the reply names is handed to nobody.
    engine::Utilities::navigateHandler = [](const std::string&, const std::string&) {};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto reply =
        nlohmann::json::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
    if (reply.is_discarded()) return 0;
    auto& m = qrx::AppUpgradeManager::getInstance();
    if (m.processCheckUpgradeResponse(reply) && m.showPromptIfDue()) m.onOK();
    return 0;
}
