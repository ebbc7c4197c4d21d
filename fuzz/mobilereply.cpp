// A reply body of the mobile web service, handed to the three handlers the
// game gives its requests: the update check, the support link and the data
// client's token. Each ends in its completion or its error callback, once.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Game/Managers/AppUpgradeManager.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/ExternalLink.h"
#include "MobileServiceSetUp.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setUpMobileService("/tmp/qrx-fuzz-mobile-XXXXXX");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    using Json = qrx::BaseMobileRequest::Json;
    int ends = 0;
    auto count = [&ends] { ++ends; };
    qrx::BaseMobileRequest::create(
        [&](const Json& r) {
            ++ends;
            qrx::AppUpgradeManager::getInstance().processCheckUpgradeResponse(r);
        },
        count)
        ->onReply(body);
    qrx::BaseMobileRequest::create(
        [&](const Json& r) {
            ++ends;
            if (!r.is_object()) return;
            auto it = r.find("url");
            if (it != r.end() && it->is_string()) qrx::ExternalLink::openFromServer(it->get<std::string>());
        },
        count)
        ->onReply(body);
    qrx::BaseMobileRequest::create(
        [&](const Json& r) {
            ++ends;
            if (r.is_object() && r.contains("authtoken") && r["authtoken"].is_string())
                (void)r["authtoken"].get<std::string>();
        },
        count)
        ->onReply(body);
    if (ends != 3) __builtin_trap();
    return 0;
}
