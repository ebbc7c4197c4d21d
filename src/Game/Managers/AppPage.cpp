#include "Game/Managers/AppPage.h"

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Game/Managers/ExternalLink.h"
#include "platform/core/Singleton.h"

namespace qrx {

std::function<void()>& AppPage::restart() {
    static std::function<void()> f;
    static const platform::ProcessResetHook reset([] { restart() = nullptr; });
    return f;
}

void AppPage::redirect(const std::string& path) {
    if (path.empty()) {
        if (auto r = restart())
            r();
        else
            engine::GlobalEngine::warning("AppPage", "no restart installed for the application's page");
        return;
    }
    // Not the game itself: the address goes to the browser, checked, as one argument.
    (void)ExternalLink::open(engine::Config::SN_APP_URL + path);
}

}  // namespace qrx
