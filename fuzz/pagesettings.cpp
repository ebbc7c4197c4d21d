// A settings file of the simulated host page, taken over the seed as the
// start-up takes it, and then asked what the game asks of the page (the
// payment grant aside: it would post to the address the file names).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Game/Managers/SimulatedHostPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Page = qrx::SimulatedHostPage;
    using Json = Page::Json;
    Json settings = Page::defaultSettings();
    for (auto& [k, v] :
         Page::checkedSettings(std::string_view(reinterpret_cast<const char*>(data), size), "fuzzed").items())
        settings[k] = v;
    Page page(settings, nullptr);
    (void)page.launchParameters();
    for (const char* name : {"getUserInfo", "getFriendData", "getAppFriendIds", "getExperiments", "Q.auth.getAuthToken",
                             "showStreamPermissions", "navigator.userAgent"})
        (void)page.call(name, Json::array());
    (void)page.call("queryLeaderboard", Json::array({"weekly"}));
    (void)page.call("requestSend", Json::array({Json::array({"20001"}), "t", "m", Json::object(), "d"}));
    (void)page.call("determinePermission", Json::array({Json{{"title", "x"}}}));
    (void)page.pressDeveloperKey("updateQyParams");
    (void)page.pressDeveloperKey("setSurveyUrl");
    return 0;
}
