/*
 * Decides when to offer the social login again and records that it happened. The facts live in the
 * player's string options, with the last offer time also cached in m_lastTime. Without a player
 * nothing is stored in the options and no dialog is offered.
 */
#include "Game/Managers/FBConnectionIncentiveManager.h"

#include <cmath>

#include "Game/Classes/Player.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/TrackManager.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
double nowMs() { return static_cast<double>(platform::Scheduler::current().clock().epochMs()); }
}  // namespace

FBConnectionIncentiveManager& FBConnectionIncentiveManager::instance() {
    static FBConnectionIncentiveManager m;
    // The reset assigns a fresh object in place, which drops the cached time while references to
    // the instance stay valid.
    static const platform::ProcessResetHook hook([] { m = FBConnectionIncentiveManager(); });
    return m;
}

bool FBConnectionIncentiveManager::hasLoginedFacebook() const {
    return Global::player && Global::player->getStringOption(HAS_LOGINED_KEY) == "true";
}

void FBConnectionIncentiveManager::recordLoginFacebook() {
    if (!Global::player) return;
    Global::recordHasLogin = true;
    Global::player->setStringOption(HAS_LOGINED_KEY, "true");
    GameModelManager::forceSaveUserBlob();
}

double FBConnectionIncentiveManager::lastTime() const {
    // The cache is filled only when a player exists. Before that the answer is 0 and m_lastTime
    // stays empty, so a later call still reads the option.
    if (!m_lastTime && Global::player) {
        const std::string option = Global::player->getStringOption(PROMO_TIME_KEY);
        const std::string_view text = platform::trimBlanks(option);
        // A missing, blank or non-numeric option ends up as 0, which reads as an offer made in
        // 1970 and so long due.
        const double v = text.empty() ? NAN : platform::toNumber(text);
        m_lastTime = std::isfinite(v) ? v : 0;
    }
    return m_lastTime.value_or(0);
}

void FBConnectionIncentiveManager::setPromoTime() {
    const double now = nowMs();
    // The cache changes together with the option, since lastTime() does not read the option again
    // once it holds a value.
    m_lastTime = now;
    if (Global::player) Global::player->setStringOption(PROMO_TIME_KEY, std::to_string(static_cast<int64_t>(now)));
}

bool FBConnectionIncentiveManager::checkoutPopUpPromoDialog() const {
    if (!Global::player) return false;
    if (FacebookManager::getInstance().LoginState == FacebookManager::LoginState_Logon) return false;
    if (hasLoginedFacebook()) return false;
    // The interval is 604,800,000 ms, and an age of exactly that much already counts as due.
    return nowMs() - lastTime() >= static_cast<double>(PROMO_INTERVAL_MS);
}

void FBConnectionIncentiveManager::recordCounter(const std::string& source, bool triggered, bool incentivised) {
    if (!triggered) return;
    TrackManager::getInstance().count("facebook_login", source, incentivised ? "incentived" : "unincentived");
}

}  // namespace qrx
