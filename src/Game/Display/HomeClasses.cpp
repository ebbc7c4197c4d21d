#include "Game/Display/HomeClasses.h"

#include "Game/Achievement/AchievementController.h"
#include "Game/Achievement/manager/AchievementManager.h"
#include "Game/Classes/GameBoard_mobile.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Display/Dialogs/hud/HUD_iOS_iPhone.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/HomeScreen_iOS_iPhone.h"
#include "Game/Display/LeaderBoard/LeaderBoardAnonymousAddOn.h"
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "Game/Display/LeaderBoard/LeaderBoardMsgCenter.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3.h"
#include "Game/Display/McHome_Android.h"
#include "Game/Display/ui/HUDBelowDialog.h"
#include "Game/Display/ui/SettingsPanel.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/AdManager.h"
#include "Game/Managers/FBConnectionIncentiveManager.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LoadingViewManager.h"
#include "config/ClassRegistry.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "norvo2/rad/RadClasses.h"
#include "platform/art/SymbolRegistry.h"

namespace qrx {

namespace {

McHome_iOS_iPhone* home() { return McHome_iOS_iPhone::installed(); }

}  // namespace

void HomeClasses::registerArtClasses(platform::SymbolRegistry& r) {
    norvo2::registerDialogClass<HUD>(r, "HUD");
    norvo2::registerDialogClass<HUD_iOS_iPhone>(r, "HUD_iOS_iPhone");
    norvo2::registerDialogClass<HUDBelowDialog>(r, "HUDBelowDialog");
    norvo2::registerDialogClass<LeaderBoardDialogMobile>(r, "LeaderBoardDialogMobile");
    r.registerClass<LeaderBoardMsgCenter>("LeaderBoardMsgCenter");
    r.registerClass<LeaderBoardAnonymousAddOn>("LeaderBoardAnonymousAddOn");
    LeaderBoardDialogMobile::registerArtClasses(r);
    LeaderBoard3::registerArtClasses(r);
    r.registerFactory("HomeScreen_iOS_iPhone", [] { return HomeScreen_iOS_iPhone::make<HomeScreen_iOS_iPhone>(); });
    r.registerFactory("HomeScreen_iOS_IPhone5", [] { return HomeScreen_iOS_iPhone::make<HomeScreen_iOS_IPhone5>(); });
}

void HomeClasses::install(ClassRegistry& registry) {
    if (!registry.has("McHome_Android")) {
        registry.add<McHome_Android, McHome>("McHome_Android");
        registry.add<McHome_iOS_iPhone, McHome>("McHome_iOS_iPhone");
    }
    // The browser edition's side-panel leaderboard (only its table names it).
    if (!registry.has("LeaderBoard3"))
        registry.addFactory<LeaderBoard3, platform::Sprite, platform::DisplayObjectContainer, platform::DisplayObject>(
            "LeaderBoard3", [] { return LeaderBoard3::makeByFactory(); });
}

void HomeClasses::wire() {
    auto& h = GameBoard_mobile::phoneHooks();
    h.hideBanner = [] { AdManager::getInstance().hideBannerAd(); };
    h.homePageInitMC = [] {
        auto* p = home();
        if (!p) return;
        p->initMC();
        // Without a score dialog to lead back from, the round's end comes
        // back to the leaderboard.
        if (p->uiState() == McHome_iOS_iPhone::UI_STATE_SCOREDIALOG && !McHome_iOS_iPhone::scoreDialog().showing())
            p->setUIState(McHome_iOS_iPhone::UI_STATE_LEADERBOARD, true);
    };
    // The loading overlay and the modal lock act on the home page's parts.
    LoadingViewManager::homePageInput() = {[] {
                                               if (auto* p = home()) p->enableSomePartCanBeClick(nullptr);
                                           },
                                           [] {
                                               if (auto* p = home()) p->enableAllPartCanBeClick();
                                           }};
    DialogUtil::homePage() = []() -> platform::DisplayObjectContainer* { return home(); };
    // The settings panel's login part drives the social session.
    auto& settings = SettingsPanel::hooks();
    settings.login = [] { FacebookManager::getInstance().login(); };
    settings.logout = [] { FacebookManager::getInstance().logout(); };
    settings.hasLoginedFacebook = [] { return FBConnectionIncentiveManager::instance().hasLoginedFacebook(); };
    settings.soundSwitched = [] { AchievementManager::getInstance().checkSoundSwitch(); };
    // The achievement panel is built and laid out, hidden, before its first showing.
    h.addAchievementsView = [] { AchievementController::getInstance().addViewToStage(); };
    h.homePageState = [](const std::string& state, bool reset) {
        if (auto* p = home()) p->setUIState(state, reset);
    };
    h.homePageMouse = [](bool on) {
        if (auto* p = home(); p && on) p->enableAllPartCanBeClick();
    };
    h.socialPromotionDue = [] { return FBConnectionIncentiveManager::instance().checkoutPopUpPromoDialog(); };
    h.showHomeScreen = [](const std::string&) {
        if (auto& find = HomeParts::get().homeScreen)
            if (auto screen = find()) screen->show();
    };
}

}  // namespace qrx
