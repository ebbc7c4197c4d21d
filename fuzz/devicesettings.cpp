// A settings file of the simulated phone: read as the start-up reads it,
// held to the defaults' shape, and then asked what the game asks of it.
// Every answer comes without an exception escaping.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/Json.h"
#include "platform/native/ExtensionRegistry.h"
#include "vek/SimulatedDeviceSide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Json = vek::SimulatedDeviceSide::Json;
    using OJ = nlohmann::ordered_json;
    const auto over =
        platform::Json::parseOrDiscarded<Json>(std::string_view(reinterpret_cast<const char*>(data), size));
    if (over.is_discarded()) return 0;
    vek::SimulatedDeviceSide side(vek::SimulatedDeviceSide::checked(over, "fuzzed settings"));
    const platform::NativeLink nowhere;
    const std::vector<std::pair<const char*, std::vector<OJ>>> asks = {
        {"misocial_connectToSN", {"k1", "1", "app", "null"}},
        {"misocial_connectToSN", {"k2", "24", "app", "null"}},
        {"misocial_getUserInfo", {"k3"}},
        {"misocial_getPaginatedAppUsingFriendsOnSN", {"k4", "1", 0, 49}},
        {"misocial_getNonAppUsingFriendsOnSN", {"k5", "1"}},
        {"misocial_sendRequestToFriends", {"k6", "[\"10000002\"]", "1", "m", "d", "{}"}},
        {"misocial_getUserSession", {"1"}},
        {"misocial_initializeWithQliveAppId", {"app"}},
        {"networkinfo_isReachable", {}},
        {"misc_showDialog", {"k7", "t", "m", "[\"ok\"]"}},
    };
    for (const auto& [fn, args] : asks) {
        try {
            (void)side.call(nowhere, fn, args);
        } catch (const platform::ExtensionCallError&) {
            // A native function the simulated phone does not know: as a phone answers it.
        }
    }
    return 0;
}
