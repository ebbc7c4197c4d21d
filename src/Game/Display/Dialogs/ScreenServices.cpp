/*
 * Forwards what dialogs ask for to the singletons that do the work: achievements, tracking, ads,
 * Facebook, the login incentive and direct purchase. It keeps no state of its own. The calls about
 * the home page and its resource bar look both up afresh each time, so they follow whichever home
 * page is installed at that moment. Without one they do nothing, except flyEnergyTo, which still
 * runs its callback after a delay so that the caller's flow continues.
 */
#include "Game/Display/Dialogs/ScreenServices.h"

#include "Game/Achievement/manager/AchievementManager.h"
#include "Game/Guide/Guide.h"

#include "Game/Display/Dialogs/hud/HUD_iOS_iPhone.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/AdManager.h"
#include "Game/Managers/DirectPurchaseManager.h"
#include "Game/Managers/FBConnectionIncentiveManager.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/TrackManager.h"
#include "config/Global.h"
#include "config/PowerUpValueObject.h"
#include "platform/tween/Tween.h"

namespace qrx {

void ScreenServices::checkEnergyExhaust() { AchievementManager::getInstance().checkEnergyExhaust(); }
void ScreenServices::checkScoreQuit(double score) { AchievementManager::getInstance().checkScoreQuit(score); }

namespace {
McHome_iOS_iPhone* home() { return McHome_iOS_iPhone::installed(); }
// Gives a borrowed pointer that is null when no home page is installed or its HUD is not there.
// Callers test it and do not keep it beyond the call.
HUD_iOS_iPhone* bar() {
    auto* h = home();
    return h ? h->hud().get() : nullptr;
}
}  // namespace

void ScreenServices::count(const std::string& counter, const std::string& kingdom, const std::string& phylum,
                           const std::string& cls, const std::string& family, const std::string& genus, int value) {
    TrackManager::getInstance().count(counter, kingdom, phylum, cls, family, genus, value);
}

void ScreenServices::economy(const std::string& currency, double amount, const std::string& flow,
                             const std::string& kingdom, const std::string& phylum) {
    // The cast drops the fraction, so an amount of 12.9 is tracked as 12 and -12.9 as -12.
    TrackManager::getInstance().economy(currency, static_cast<int64_t>(amount), flow, kingdom, phylum);
}

void ScreenServices::showBannerAd() { AdManager::getInstance().showBannerAd(); }
void ScreenServices::hideBannerAd() { AdManager::getInstance().hideBannerAd(); }

void ScreenServices::barPreview(const std::string& currency, int amount, bool add) {
    auto* b = bar();
    if (!b) return;
    // Gold has its own text field method without a currency argument; another currency is passed
    // on by name for the treasure method to pick the figure.
    if (currency == PowerUpValueObject::MONEY_TYPE_GOLD)
        b->changeGoldTextFieldManual(amount, add);
    else
        b->changeTreasureTextFieldManual(currency, amount, add);
}

void ScreenServices::lackOfProperty(const std::string& currency) {
    auto* b = bar();
    if (!b) return;
    // A currency outside these three, gold included, matches no branch and gives no warning.
    if (currency == "energy")
        b->lackofPropertyWarning(HUD_iOS_iPhone::LACK_OF_ENERGY);
    else if (currency == PowerUpValueObject::MONEY_TYPE_TREATURE1)
        b->lackofPropertyWarning(HUD_iOS_iPhone::LACK_OF_GREEN);
    else if (currency == PowerUpValueObject::MONEY_TYPE_TREATURE2)
        b->lackofPropertyWarning(HUD_iOS_iPhone::LACK_OF_BLUE);
}

// The callback moves into exactly one of the two paths, so it is handed on once, either to the bar
// or to the timer.
void ScreenServices::flyEnergyTo(platform::Point target, Done done) {
    if (auto* b = bar()) {
        b->flyEnergyToPostion(target, std::move(done));
        return;
    }
    // No bar to fly from: the same pause before the round goes on.
    platform::Tween::delayedCall(0.4, [done = std::move(done)] {
        // An empty std::function throws when called, so a caller that passes no callback needs
        // this test.
        if (done) done();
    });
}

void ScreenServices::enableHomePageInput(bool on) {
    auto* h = home();
    if (!h) return;
    if (on)
        h->enableAllPartCanBeClick();
    else
        h->enableSomePartCanBeClick(nullptr);
}

void ScreenServices::refreshHomeBar() {
    if (auto* h = home()) h->refreshHUDAutomatically(true);
}

void ScreenServices::login() { FacebookManager::getInstance().login(); }

bool ScreenServices::hasLoginedFacebook() { return FBConnectionIncentiveManager::instance().hasLoginedFacebook(); }

void ScreenServices::recordLoginCounter(const std::string& source, bool triggered, bool incentived) {
    FBConnectionIncentiveManager::instance().recordCounter(source, triggered, incentived);
}

int ScreenServices::tutorialSection() { return Guide_iOS_iPhone::curSection; }

}  // namespace qrx

namespace qrx {

void ScreenServices::directPurchase(const std::string& kind, int count, Done onSuccess, Done onFail) {
    DirectPurchaseManager::getInstance().showDialog(kind, count, std::move(onSuccess), std::move(onFail));
}

}  // namespace qrx
