/*
 * Connects the home screens to the rest of the game by name and by hook, so that the play scene,
 * dialogs, settings and loading overlay need not know the home page's classes. Two functions fill
 * registries from which classes are later made by name, and wire installs callbacks into hooks
 * owned by other classes. Most page callbacks look up the current home page at the moment they run
 * and do nothing if there is none.
 */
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
#include "Game/Display/McHome.h"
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

// Asked again on each hook call and not stored, so the hooks can be installed before the page
// exists. It can return null, which callers have to handle.
McHome_iOS_iPhone* home() { return McHome_iOS_iPhone::installed(); }

}  // namespace

// The strings are lookup keys, so renaming a C++ class must leave them as they are. The two
// leaderboard classes also register further classes of their own here.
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
    // Both home screens go through the same make template of HomeScreen_iOS_iPhone; only the type
    // being built differs.
    r.registerFactory("HomeScreen_iOS_IPhone5", [] { return HomeScreen_iOS_iPhone::make<HomeScreen_iOS_IPhone5>(); });
}

void HomeClasses::install(ClassRegistry& registry) {
    // One test guards both home page names, so they have to be added together. It makes a second
    // call to install harmless, and LeaderBoard3 has its own test for the same reason.
    if (!registry.has("McHome_Android")) {
        registry.add<McHome_Android, McHome>("McHome_Android");
        registry.add<McHome_iOS_iPhone, McHome>("McHome_iOS_iPhone");
    }
    // The browser edition's side-panel leaderboard (only its table names it).
    if (!registry.has("LeaderBoard3"))
        registry.addFactory<LeaderBoard3, platform::Sprite, platform::DisplayObjectContainer, platform::DisplayObject>(
            "LeaderBoard3", [] { return LeaderBoard3::makeByFactory(); });
}

// Each hook gets a small function that forwards to a manager or to the home page. Those capture
// nothing, so the order of the installs does not affect what they do.
void HomeClasses::wire(const platform::WiringKey& key) {
    auto& h = GameBoard_mobile::phoneHooks();
    h.hideBanner.install(key, [] { AdManager::getInstance().hideBannerAd(); });
    h.homePageInitMC.install(key, [] {
        auto* p = home();
        if (!p) return;
        // Runs before the state is examined, so the test below sees the state that initMC leaves.
        p->initMC();
        // Without a score dialog to lead back from, the round's end comes
        // back to the leaderboard.
        if (p->uiState() == McHome_iOS_iPhone::UI_STATE_SCOREDIALOG && !McHome_iOS_iPhone::scoreDialog().showing())
            p->setUIState(McHome_iOS_iPhone::UI_STATE_LEADERBOARD, true);
    });
    // The loading overlay and the modal lock act on the home page's parts.
    auto& input = LoadingViewManager::homePageInput();
    input.disableAll.install(key, [] {
        if (auto* p = home()) p->enableSomePartCanBeClick(nullptr);
    });
    input.enableAll.install(key, [] {
        if (auto* p = home()) p->enableAllPartCanBeClick();
    });
    // Passes on a null page as it is, so whoever calls this hook has to expect null.
    DialogUtil::homePage().install(key, []() -> platform::DisplayObjectContainer* { return home(); });
    // The settings panel's login part drives the social session.
    auto& settings = SettingsPanel::hooks();
    settings.login.install(key, [] { FacebookManager::getInstance().login(); });
    settings.logout.install(key, [] { FacebookManager::getInstance().logout(); });
    // Login state is answered by the incentive manager, while login and logout themselves go to
    // FacebookManager.
    settings.hasLoginedFacebook.install(key,
                                        [] { return FBConnectionIncentiveManager::instance().hasLoginedFacebook(); });
    settings.soundSwitched.install(key, [] { AchievementManager::getInstance().checkSoundSwitch(); });
    // The achievement panel is built and laid out, hidden, after the first board frame or at its first showing.
    h.addAchievementsView.install(key, [] { AchievementController::getInstance().addViewToStageAfterBoard(); });
    // State and reset flag go to the page unchanged; without a page the request is dropped and not
    // kept for later.
    h.homePageState.install(key, [](const std::string& state, bool reset) {
        if (auto* p = home()) p->setUIState(state, reset);
    });
    h.homePageMouse.install(key, [](bool on) {
        // Only switching on has an effect. A call with false is ignored here; disabling goes
        // through the disableAll hook above.
        if (auto* p = home(); p && on) p->enableAllPartCanBeClick();
    });
    h.socialPromotionDue.install(key,
                                 [] { return FBConnectionIncentiveManager::instance().checkoutPopUpPromoDialog(); });
    // The browser's side panel: its covers' cooldowns, and the week's end
    // through the home page (which restarts the table and the tab).
    auto& panel = LeaderBoard3::hooks();
    // The cooldown hooks take the leaderboard's own functions directly, as they need no page
    // lookup.
    panel.coverCanSendOrCollect.install(key, LeaderBoard3::coverCooldownReady);
    panel.coverCheckTimeout.install(key, LeaderBoard3::coverCooldownCheck);
    // The result tells the panel whether the reset took place: false without a UI or a home page,
    // true once the page has been told. This one looks the page up through Global::ui and not
    // through home().
    panel.resetLeaderboard.install(key, [] {
        if (!Global::ui || !Global::ui->homePage()) return false;
        Global::ui->homePage()->resetLeaderboard();
        return true;
    });
    // The string argument is not used. Both the finder and the screen it returns may be empty, and
    // then nothing is shown.
    h.showHomeScreen.install(key, [](const std::string&) {
        if (auto& find = HomeParts::get().homeScreen)
            if (auto screen = find()) screen->show();
    });
}

}  // namespace qrx
