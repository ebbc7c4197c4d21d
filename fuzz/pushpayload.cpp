// A push the app was opened from: the native side's payload text, as the
// push manager reads it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Game/Managers/PushNotificationManager.h"
#include "platform/codec/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto payload = platform::Json::parseOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
    if (payload.is_discarded()) return 0;
    auto& m = qrx::PushNotificationManager::getInstance();
    m.onPushNotification(payload);
    if (payload.is_object() && payload.contains("t")) {
        const auto& t = payload["t"];
        (void)m.categoryOf(t.is_string() ? t.get<std::string>() : t.dump());
    }
    return 0;
}
