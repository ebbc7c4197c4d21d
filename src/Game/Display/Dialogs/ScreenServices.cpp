#include "Game/Display/Dialogs/ScreenServices.h"

#include "Game/Classes/Player.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/TrackManager.h"
#include "Global.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tween.h"

namespace qrx {

void ScreenServices::count(const std::string& counter, const std::string& kingdom, const std::string& phylum,
                           const std::string& cls, const std::string& family, const std::string& genus, int value) {
    TrackManager::getInstance().count(counter, kingdom, phylum, cls, family, genus, value);
}

void ScreenServices::economy(const std::string& currency, double amount, const std::string& flow,
                             const std::string& kingdom, const std::string& phylum) {
    TrackManager::getInstance().economy(currency, static_cast<int64_t>(amount), flow, kingdom, phylum);
}

void ScreenServices::flyEnergyTo(platform::Point /*target*/, Done done) {
    platform::Tween::delayedCall(0.4, [done = std::move(done)] {
        if (done) done();
    });
}

void ScreenServices::login() {
    auto& fb = FacebookManager::getInstance();
    if (fb.LoginState != FacebookManager::LoginState_Logout) return;
    fb.setLoginState(FacebookManager::LoginState_Loging, FacebookEvent::PreLogin);
    // No social network to answer: the attempt fails on the next turn, as a
    // refused login would.
    platform::setTimeout(
        [] {
            auto& m = FacebookManager::getInstance();
            if (m.LoginState == FacebookManager::LoginState_Loging)
                m.setLoginState(FacebookManager::LoginState_Logout, FacebookEvent::LoginFailed);
        },
        0);
}

bool ScreenServices::hasLoginedFacebook() {
    return Global::player && Player::record() && Global::player->getStringOption("mobile_hasloginedFB") == "true";
}

}  // namespace qrx
