#include "Game/Managers/FBConnectionIncentiveManager.h"

#include <cmath>

#include "Engine/GlobalEngine.h"
#include "Game/Classes/Player.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/TrackManager.h"
#include "config/Global.h"
#include "platform/core/Text.h"

namespace qrx {

FBConnectionIncentiveManager& FBConnectionIncentiveManager::instance() {
    static FBConnectionIncentiveManager m;
    return m;
}

bool FBConnectionIncentiveManager::hasLoginedFacebook() const {
    return Global::player && Global::player->getStringOption(HAS_LOGINED_KEY) == "true";
}

void FBConnectionIncentiveManager::recordLoginFacebook() {
    if (!Global::player) return;
    Global::player->setStringOption(HAS_LOGINED_KEY, "true");
    GameModelManager::forceSaveUserBlob();
}

void FBConnectionIncentiveManager::setPromoTime() {
    if (!Global::player) return;
    Global::player->setStringOption(PROMO_TIME_KEY,
                                    std::to_string(static_cast<int64_t>(engine::GlobalEngine::getTimer())));
}

bool FBConnectionIncentiveManager::checkoutPopUpPromoDialog() const {
    if (!Global::player) return false;
    if (FacebookManager::getInstance().LoginState == FacebookManager::LoginState_Logon) return false;
    if (hasLoginedFacebook()) return false;
    const double last = platform::toNumber(Global::player->getStringOption(PROMO_TIME_KEY));
    const double now = engine::GlobalEngine::getTimer();
    return std::isnan(last) || now - last >= static_cast<double>(PROMO_INTERVAL_MS);
}

void FBConnectionIncentiveManager::recordCounter(const std::string& source, bool triggered, bool incentivised) {
    if (!triggered) return;
    TrackManager::getInstance().count("facebook_login", source, incentivised ? "incentived" : "unincentived");
}

}  // namespace qrx
