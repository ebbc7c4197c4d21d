#include "Engine/HostPage.h"

#include <map>

#include "Engine/GlobalEngine.h"
#include "platform/core/Singleton.h"

namespace engine {

namespace {
std::map<std::string, HostPage::Callback>& callbacks() {
    static std::map<std::string, HostPage::Callback> m;
    static const platform::ProcessResetHook hook([] { callbacks().clear(); });
    return m;
}
}  // namespace

bool HostPage::available() { return static_cast<bool>(GlobalEngine::externalCallArgsHandler); }

void HostPage::addCallback(const std::string& name, Callback fn) {
    if (!available()) return;
    callbacks()[name] = std::move(fn);
}

bool HostPage::invoke(const std::string& name, const Json& args) {
    const auto it = callbacks().find(name);
    if (it == callbacks().end() || !it->second) return false;
    const Callback fn = it->second;  // a callback may register again
    fn(args);
    return true;
}

}  // namespace engine
