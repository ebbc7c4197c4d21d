#include "Game/Display/ScreenClasses.h"

#include "Game/Display/Dialogs/RoundScreens.h"

#include "Game/Display/Dialogs/AppUpgrade/AppUpgradeBase.h"
#include "Game/Display/Dialogs/AppUpgrade/AppUpgradeDialogMobile.h"
#include "Game/Display/Dialogs/Ask/AskDialogClasses.h"
#include "Game/Display/Dialogs/BuyTime/BuyTimeDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/BuyTime/Web/BuyTimeWeb.h"
#include "Game/Display/Dialogs/Craft/CraftDialog.h"
#include "Game/Display/Dialogs/FB/FBLoginSuccessDialog.h"
#include "Game/Display/Dialogs/MFS/MFSDialogClasses.h"
#include "Game/Display/Dialogs/MSC/MSCPanel.h"
#include "Game/Display/Dialogs/NPS/NPSSurveyDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/PaidAward/PaidAwardDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/RateDialog/RatePromptDialog.h"
#include "Game/Display/Dialogs/RoundEndScreens.h"
#include "Game/Display/Dialogs/Shop/ShopDialogViralComponent.h"
#include "Game/Display/Dialogs/Shop/ShopDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/Shop/ShopListItem.h"
#include "Game/Display/Dialogs/Shop/Web/ShopDialog.h"
#include "Game/Display/Dialogs/SuperPowerUp/SuperPowerUpDialog.h"
#include "Game/Display/Dialogs/WebRewardClasses.h"
#include "Game/Display/Dialogs/WebRoundClasses.h"
#include "Game/Display/HomeClasses.h"
#include "Game/Display/HomeWeb/WebHomeClasses.h"
#include "Game/Display/LeaderBoard/ResultPageDialogMobile.h"
#include "Game/Display/LeaderBoard/ResultPageParts.h"
#include "Game/Display/LoadingDataDialog.h"
#include "Game/Display/Tip/ToolTipForTile.h"
#include "Game/Display/Tip/ToolTipManager.h"
#include "Game/Display/UIManager_Android.h"
#include "Game/Display/ui/SettingsPanel.h"
#include "Game/Guide/Dialogs/GuideDialogClasses.h"
#include "Game/Init/UIDialogsInit.h"
#include "Game/Managers/PopupManager_iOS_iPhone.h"
#include "config/ClassRegistry.h"
#include "norvo2/rad/RadClasses.h"
#include "platform/art/SymbolRegistry.h"

namespace qrx {

void registerScreenClasses(platform::SymbolRegistry& r) {
    // Registry, preloader and loading overlay.
    r.registerClass<LoadingDataDialog>("LoadingDataDialog");
    // Settings panel, rating and update prompts, inbox and survey panels, award dialogs.
    norvo2::registerDialogClass<SettingsPanel>(r, "SettingsPanel");
    norvo2::registerDialogClass<SettingsPanel_IPhone5>(r, "SettingsPanel_IPhone5");
    // The store panel, its cells (made with their data) and its strip.
    norvo2::registerDialogClass<ShopDialog_iOS_iPhone>(r, "ShopDialog_iOS_iPhone");
    norvo2::registerDialogClass<ShopDialog_IPhone5>(r, "ShopDialog_IPhone5");
    r.registerFactory(ShopListItem::SYMBOL, ShopListItem::fromArt);
    r.registerClass<ShopDialogViralComponent>(ShopDialogViralComponent::SYMBOL);
    norvo2::registerDialogClass<RatePromptDialog>(r, "RatePromptDialog");
    norvo2::registerDialogClass<FBLoginSuccessDialog>(r, "FBLoginSuccessDialog");
    r.registerFactory("FBLoginSuccessRewardItem", FBLoginSuccessRewardItem::fromArt);
    r.registerClass<AppUpgradeBase>("AppUpgradeBase");
    r.registerClass<AppUpgradeBtnOK>("AppUpgradeBtnOK");
    r.registerClass<AppUpgradeBtnLater>("AppUpgradeBtnLater");
    // The prompt is built in code over that art: the registry's instance is the shared one.
    r.registerFactory("AppUpgradeDialogMobile", []() -> std::shared_ptr<platform::DisplayObject> {
        return AppUpgradeDialogMobile::getSharedInstance();
    });
    // The weekly result page's parts (the page itself is built in code over them).
    r.registerClass<ResultPageBaseBoardMobile>("ResultPageBaseBoardMobile");
    r.registerClass<ResultPageTileTop3>("ResultPageTileTop3");
    r.registerClass<ResultPageBtnLater>("ResultPageBtnLater");
    r.registerClass<ResultPageBtnShare>("ResultPageBtnShare");
    r.registerFactory("ResultPageDialogMobile", []() -> std::shared_ptr<platform::DisplayObject> {
        return ResultPageDialogMobile::getSharedInstance();
    });
    r.registerClass<PaidAwardDialog_iOS_iPhone>("PaidAwardDialog_iOS_iPhone");
    norvo2::registerDialogClass<MSCPanel>(r, "MSCPanel");
    r.registerClass<NPSSurveyDialog_iOS_iPhone>("NPSSurveyDialog_iOS_iPhone");
    // Home page parts: resource bar, bottom bar, first screen, leaderboard.
    HomeClasses::registerArtClasses(r);
    // The dialogs after a round.
    registerRoundEndScreens(r);
    // The extra-time offers at time-up.
    registerBuyTimeDialogs(r);
    registerWebBuyTimeDialogs(r);
    // The browser store.
    registerWebShopDialogs(r);
    // Power-up selection with its parts, the pause panel with its strip.
    RoundScreens::registerClasses(r);
    // The browser round's selection, treasure drop-down and score dialog.
    registerWebRoundClasses(r);
    // The browser's level-up, after-round combo and daily bonus.
    registerWebRewardClasses(r);
    // The browser's crafting dialog with its rows and treasures.
    registerCraftClasses(r);
    // The super power-up entrance, picker and tip.
    registerSuperPowerUpClasses(r);
    // The browser home's controls, friends-in-dirt bar, aspiration panel and goal cards.
    registerWebHomeClasses(r);
    // The tutorial's tile tip and its rows; the tooltips' bodies.
    norvo2::registerDialogClass<ToolTipForTile>(r, "ToolTipForTile");
    r.registerClass<ToolTipForTileWithImage>("ToolTipForTileWithImage");
    r.registerClass<ToolTipForTileTextContainer>("ToolTipForTileTextContainer");
    ToolTipManager::registerClasses(r);
    // The tutorial's tips, lessons and social dialogs.
    registerGuideDialogArt(r);
    // The browser's friend selectors, wall and free-gift picker.
    registerMFSDialogArt(r);
    // The browser's ask, reminder and out-of-sync dialogs, and the selection's asks.
    registerAskDialogArt(r);
}

void registerDialogClasses(ClassRegistry& r) {
    using engine::InitializationAction;
    r.add<UIManager, UIManager>("UIManager");
    r.add<UIManager_Android, UIManager, UIManager_mobile, UIManager_iOS_iPhone>("UIManager_Android");
    r.add<UIDialogsInit, InitializationAction>("UIDialogsInit");
    r.add<UIDialogsInit_iOS_iPhone, InitializationAction, UIDialogsInit>("UIDialogsInit_iOS_iPhone");
    r.add<PopupManager, PopupManager>("PopupManager");
    r.add<PopupManager_iOS_iPhone, PopupManager>("PopupManager_iOS_iPhone");
    // Each tutorial step makes a new tip from its art.
    r.addFactory<ToolTipForTile, norvo2::QBaseDialog>("ToolTipForTile", [] { return ToolTipForTile::make(); });
    registerGuideDialogClasses(r);
}

}  // namespace qrx
