// The update check's reply from the mobile service, kept in the data
// client's rows on a scratch folder, and the prompt it may lead to.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Game/Managers/AppUpgradeManager.h"
#include "MobileServiceSetUp.h"
#include "platform/codec/Json.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setUpMobileService("/tmp/qrx-fuzz-upgrade-XXXXXX");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto reply = platform::Json::parseOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
    if (reply.is_discarded()) return 0;
    auto& m = qrx::AppUpgradeManager::getInstance();
    if (m.processCheckUpgradeResponse(reply) && m.showPromptIfDue()) m.onOK();
    return 0;
}
