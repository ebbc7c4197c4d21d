// A settings file of the simulated host page, taken over the seed as the
// start-up takes it, and then asked what the game asks of the page (the
// payment grant aside: it would post to the address the file names).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "Game/Managers/SimulatedHostPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Page = qrx::SimulatedHostPage;
    using Json = Page::Json;
    Json settings = Page::defaultSettings();
    // Kept in a local: a range over a temporary's items() outlives it.
    const Json checked = Page::checkedSettings(std::string_view(reinterpret_cast<const char*>(data), size), "fuzzed");
    for (const auto& [k, v] : checked.items()) settings[k] = v;
    Page page(settings, nullptr);
    (void)page.launchParameters();
    // A page told to throw for a function throws, as the page's script would;
    // the bridge makes that the call's failure.
    auto call = [&page](const char* name, const Json& args) {
        try {
            (void)page.call(name, args);
        } catch (const std::exception&) {
        }
    };
    for (const char* name : {"getUserInfo", "getFriendData", "getAppFriendIds", "getExperiments", "Q.auth.getAuthToken",
                             "showStreamPermissions", "navigator.userAgent"})
        call(name, Json::array());
    call("queryLeaderboard", Json::array({"weekly"}));
    call("requestSend", Json::array({Json::array({"20001"}), "t", "m", Json::object(), "d"}));
    call("determinePermission", Json::array({Json{{"title", "x"}}}));
    (void)page.pressDeveloperKey("updateQyParams");
    (void)page.pressDeveloperKey("setSurveyUrl");
    return 0;
}
