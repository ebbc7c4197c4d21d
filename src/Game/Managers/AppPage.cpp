#include "Game/Managers/AppPage.h"

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Game/Managers/ExternalLink.h"
#include "platform/core/HookReset.h"
#include "platform/core/Singleton.h"

namespace qrx {

platform::Hook<void()>& AppPage::restart() {
    static platform::Hook<void()> f{
        "AppPage.restart",
        [] { engine::GlobalEngine::warning("AppPage", "no restart installed for the application's page"); }};
    static const platform::ProcessResetHook reset([] { platform::unhook(restart()); });
    return f;
}

void AppPage::redirect(const std::string& path) {
    if (path.empty()) {
        restart()();
        return;
    }
    // Not the game itself: the address goes to the browser, checked, as one argument.
    (void)ExternalLink::open(engine::Config::SN_APP_URL + path);
}

}  // namespace qrx
