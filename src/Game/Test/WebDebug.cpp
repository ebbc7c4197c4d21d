#include "Game/Test/WebDebug.h"

#include "Engine/GlobalEngine.h"
#include "platform/core/Singleton.h"

namespace qrx {

std::string& WebDebug::CFG() {
    static std::string cfg = CFG_ON;
    static const platform::ProcessResetHook hook([] { CFG() = CFG_ON; });
    return cfg;
}

std::optional<WebDebug::Json> WebDebug::jslog(const Json& value) {
    if (CFG() != CFG_ON) return std::nullopt;
    auto r = engine::GlobalEngine::callExternal("console.log", Json::array({value}));
    if (!r) return std::nullopt;
    return r.value();
}

void WebDebug::setConfig(double n) {
    if (n == 1) CFG() = CFG_ON;
}

}  // namespace qrx
