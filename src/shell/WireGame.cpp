#include "shell/WireGame.h"
#include "Engine/GlobalEngine.h"

#include "Engine/HostPage.h"
#include "Engine/LocalDB/ORMDelaySaveToDBQueue.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/StatsManager.h"
#include "Engine/Managers/TelvikManager.h"
#include "Engine/QEngineOptions.h"
#include "Engine/Transactions/SocialNetworkHooks.h"
#include "Game/Achievement/manager/AchievementManager.h"
#include "Game/Bundles/SoundBundle.h"
#include "Game/Classes/DAPI.h"
#include "Game/Classes/DailyBonus.h"
#include "Game/Classes/Effects/AwardTimeEffect.h"
#include "Game/Classes/Effects/SuperKalithCollectionEffect.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/GameBoard_iOS_iPhone.h"
#include "Game/Classes/GameBoard_mobile.h"
#include "Game/Classes/Player.h"
#include "Game/Classes/SceneRoundServices.h"
#include "Game/Classes/SceneRoundServices_Web.h"
#include "Game/Classes/SceneServices.h"
#include "Game/Classes/WeeklyPrize.h"
#include "Game/Core/StageEvents.h"
#include "Game/Display/Dialogs/AppUpgrade/AppUpgradeDialogMobile.h"
#include "Game/Display/Dialogs/Ask/AskDialogClasses.h"
#include "Game/Display/Dialogs/BuyTime/BuyTimeDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/BuyTime/Web/BuyTimeWeb.h"
#include "Game/Display/Dialogs/LevelUp/LevelUpDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/MFS/MFSDialogClasses.h"
#include "Game/Display/Dialogs/RoundScreens.h"
#include "Game/Display/Dialogs/Score/ScoreDialog.h"
#include "Game/Display/Dialogs/Score/ScoreDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/ScreenServices.h"
#include "Game/Display/Dialogs/WebRewardClasses.h"
#include "Game/Display/Dialogs/hud/HUD.h"
#include "Game/Display/Dialogs/hud/HUDTreasure.h"
#include "Game/Display/HomeClasses.h"
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "Game/Display/LeaderBoard/ResultPageDialogMobile.h"
#include "Game/Display/ScreenClasses.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/ui/FriendDrill.h"
#include "Game/Display/ui/SettingsPanel.h"
#include "Game/Display/ui/UI.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBoxClasses.h"
#include "Game/GemBox/component/ExtraTimeOffers.h"
#include "Game/GemBox/component/RoundServices.h"
#include "Game/Guide/GuideWiring.h"
#include "Game/Init/DelayedAssetsInit.h"
#include "Game/Init/LogicDisplayWiring.h"
#include "Game/Init/PlayerProfile.h"
#include "Game/Init/SceneClasses.h"
#include "Game/Init/StartupActionTable.h"
#include "Game/Init/StartupClasses.h"
#include "Game/Managers/AdScreen.h"
#include "Game/Managers/AppPage.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/GameTelvikManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/NativeDialog.h"
#include "Game/Managers/PhotoManager.h"
#include "Game/Managers/PurchaseSheet.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Managers/SavedData.h"
#include "Game/Managers/StatsTrackingManager.h"
#include "Game/Managers/TrackManager.h"
#include "Game/Managers/Viral/FriendListBuf.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "Game/Sounds/Sounds.h"
#include "Game/Test/WebDebug.h"
#include "Game/Utils/DelayedAssetLoader_mobile.h"
#include "QLocalization/QLoc.h"
#include "config/ClassRegistry.h"
#include "config/GameClassFactory.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/UrlTransform.h"
#include "corvane/client/Trace.h"
#include "norvo2/loaders/UILoader.h"
#include "platform/core/ErrorSink.h"
#include "platform/core/Hook.h"
#include "platform/core/HookReset.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "shell/Game.h"
#include "shell/GameClassFactory_Android.h"
#include "shell/GameClassFactory_Web.h"
#include "shell/GameEmbedsFactory.h"
#include "shell/Quarrix_mobile.h"
#include "telvik/TelvikTrackers.h"

namespace qrx {

namespace {

Player* player() { return Global::player.get(); }

/// What the phone shell reads of the player, the social layer and the scene.
void wireShell(const platform::WiringKey& key) {
    auto& h = Quarrix_mobile::hooks();
    h.playerUpdate.install(key, [] {
        if (auto* p = player()) p->update();
    });
    h.updateEnergyTimer.install(key, [] {
        if (auto* p = player()) p->updateEnergyTimer();
    });
    h.stopEnergyTimer.install(key, [] {
        if (auto* p = player()) p->stopEnergyTimer();
    });
    h.playerStats.install(key, [] {
        Quarrix_mobile::PlayerStats s;
        auto* p = player();
        if (!p) return s;
        s.kaliths = p->xp();
        s.coins = p->gold();
        s.energy = p->energy();
        s.cash = p->cash();
        s.treasure1 = p->collections.getCollectableCount("treasure1");
        s.level = p->level();
        auto& board = LeaderBoardManager::getInstance();
        s.score = board.myScore();
        s.rank = board.getMyRankByScore();
        return s;
    });
    h.playerOption.install(key, [](const std::string& option) {
        auto* p = player();
        return p && p->getOption(option);
    });
    h.socialLoggedIn.install(
        key, [] { return FacebookManager::getInstance().LoginState == FacebookManager::LoginState_Logon; });
    // Counted only once the friends who play were fetched since the login.
    h.appFriends.install(key, [] {
        const auto& social = FacebookManager::getInstance();
        if (social.LoginState != FacebookManager::LoginState_Logon ||
            social.InAppFriendsState != FacebookManager::FriendsState_Got)
            return std::optional<int>();
        return std::optional<int>(static_cast<int>(social.getFriendQids().size()));
    });
    h.userIsNew.install(key, [] { return GameModelManager::userIsNew(); });
    h.tutorialOver.install(key, [] { return ScreenServices::get().tutorialSection() == ScreenServices::SECTION_OVER; });
    h.showPauseDialog.install(key, [] {
        if (auto* board = dynamic_cast<GameBoard_iOS_iPhone*>(Global::gameBoard)) board->showPauseDialog();
    });
    GameBoard_mobile::phoneHooks().openPausePanel.install(
        key, [](const std::string& name) { RoundScreens::openPausePanel(name); });
}

/// The board's neighbours in the running game and the slots the scene and
/// the loaders call through.
void wireScene(const platform::WiringKey& key) {
    // The scene's effects, sounds and round flow; at time-up the store's
    // extra-time offers.
    BoardServices::install(key, std::make_shared<SceneServices>());
    RoundServices::install(key, std::make_shared<SceneRoundServices>());
    ExtraTimeOffers::install(key, std::make_shared<BuyTimeOffers_iOS_iPhone>());
    // The selection and pause panels' services are the game's own.
    ScreenServices::install(key, std::make_shared<ScreenServices>());
    // Texts on the scene come from the localiser.
    AwardTimeEffect::setTextSource(key, [](const std::string& text, int num) {
        QLocalization::LocMap values{{"num", QLocalization::LocValue(num)}};
        return QLocalization::QLoc::t("Main", text, &values);
    });
    // The phone scene runs the second phase once the first completes.
    GameBoard_mobile::deferredActions().install(key, [] {
        std::vector<std::shared_ptr<engine::InitializationAction>> out;
        for (const char* id : {"DelayedAssetsInit_delay", "EmbeddedArtInit_delay", "UIDialogsInit_delay"})
            if (auto a = StartupActionTable::make(id)) out.push_back(a);
        return out;
    });
    DelayedAssetLoader_mobile::onSoundBundle().install(
        key, [](const SoundBundle& b) { Sounds::initSoundAssets(Sounds::loadBundleFromDir(b.directory(), b.ids())); });
    // The scene's statistics rows and dialog counters go to the statistics reporter.
    auto& scene = GameBoard::hooks();
    scene.statsCount.install(key, [](const std::string& counter, const std::string& kingdom) {
        engine::StatsManager::getInstance().count(counter, kingdom);
    });
    scene.milestone.install(key, [](const std::string& name) { StatsTrackingManager::instance().Milestone(name); });
    scene.dialogCount.install(
        key, [](const std::string& counter, const std::string& kingdom, const std::string& phylum,
                const std::string& className) { DialogCount::count(counter, kingdom, phylum, className); });
    scene.trackCount.install(key,
                             [](const std::string& counter, const std::string& kingdom, const std::string& phylum) {
                                 TrackManager::getInstance().count(counter, kingdom, phylum);
                             });
    // The local database saves slowly during a round (1000 ms a row) and fast after it.
    scene.setSaveQueueInterval.install(key, [](int64_t ms) {
        auto& q = engine::ORMDelaySaveToDBQueue::getInstance();
        if (ms >= 1000)
            q.setWriteSpeedLow();
        else
            q.setWriteSpeedHigh();
    });
    // Test mode's check of last week's prize (it asks only a host page).
    scene.weeklyPrizeCheck.install(key, [] { WeeklyPrize::checkWeeklyPrize(); });
    // The landing on the home opens the host page's inbox overlay (a phone has no page).
    scene.landedOnHome.install(key, [] {
        if (!engine::HostPage::available() || !Global::game) return;
        platform::Event e(Game::EVENT_QSC_DISPLAY);
        Global::game->dispatchEvent(e);
    });
    // The HUD drops user actions while the browser's score dialog is up.
    HUD::scoreDialogShowing().install(key, [] { return ScoreDialog::blocking(); });
    // The configuration's "EnableConsoleLog" switches the page console.
    GameConfig::consoleLogSwitch().install(key, [](double n) { WebDebug::setConfig(n); });
}

/// The classes the factory names, the phone's class table and the URL
/// transform it names, the embeds table's power-up bundle; the game's part
/// of the engine root's options.
void wireClasses(const platform::WiringKey& key, WireEdition edition) {
    auto& registry = ClassRegistry::instance();
    registerBoardClasses(registry);
    registerSceneClasses(registry);
    HomeClasses::install(registry);
    registerStartupClasses(registry);
    registerDialogClasses(registry);
    // The first table installed wins: the phone's is the Android one.
    if (edition == WireEdition::Web) {
        registerWebClasses(registry);
        GameClassFactory::setInstance<GameClassFactory_Web>();
        installWebRewardHooks(key);
    } else {
        GameClassFactory::setInstance<GameClassFactory_Android>();
    }
    Global::urlTransform = GameClassFactory::getInstance().createInstanceByName<UrlTransform>("UrlTransform");
    // The screen's power-up icons come from the embeds table of the screen class.
    GameEmbedsFactory::installBundleMaker(key);
    Game::wiring().engineOptions.install(key, [](engine::QEngineOptions& o) {
        o.modelInit = [] { return StartupActionTable::make("ModelInit"); };
        // Made only when the launch parameters carry a session key (never on the phone).
        o.telvikManagerClass = [](platform::Stage* stage, const std::string& sessionKey) {
            return std::make_shared<GameTelvikManager>(stage, sessionKey);
        };
    });
    // The frame trackers keep the telemetry manager's time.
    telvik::TelvikTrackerBase::clock().install(key, [] { return engine::TelvikManager::now(); });
}

/// What the platform cannot hand to a caller goes to the error reporter;
/// the board takes the stage's frames (after the engine root's, which runs
/// at a higher priority) and the presses no classic object took.
void wireStage(const platform::WiringKey& key, platform::Stage* stage) {
    platform::ErrorSink::handler().install(key, [](const std::string& where, const std::string& message) {
        engine::ErrorManager::addError(where + ": " + message);
    });
    static platform::ConnectionBag stageConns;
    stageConns.clear();
    if (!stage) return;
    stageConns += stage->addEventListener(platform::Event::ENTER_FRAME,
                                          [](platform::Event&) { StageEvents::frame().dispatch(); });
    // Only a press that no classic object took (a dialog, a HUD button)
    // falls through to the board under them.
    stageConns += stage->addEventListener(platform::MouseEvent::MOUSE_DOWN, [stage](platform::Event& e) {
        auto* m = dynamic_cast<platform::MouseEvent*>(&e);
        if (m && e.target() == stage) StageEvents::press().dispatch(m->stageX, m->stageY);
    });
}

/// The social side: the settings panel's photo comes from the photo manager.
void wireSocial(const platform::WiringKey& key) {
    SettingsPanel::hooks().photo.install(
        key, [](const std::string& qid) { return PhotoManager::getInstance().getPhotoData(qid); });
    // The super gem's cut-scene counts each gem when its last fragment lands.
    SuperKalithCollectionEffect_iOS_iPhone::setAchievementCheck(
        key, [] { AchievementManager::getInstance().checkSuperKalith(); });
}

/// The loaders, the friend lists and pictures, and the application's own page.
void wireLoading(const platform::WiringKey& key, WireEdition edition) {
    // Shared packages' imports resolve through the dialog manager once its font step starts.
    norvo2::UILoader::sharedAssetUrlConverter().install(
        key, [](const std::string& name) { return UIManager::convertSharedAssetUrl(name); });
    // A redirect to the application's own page is this game: it restarts in-process.
    AppPage::restart().install(key, [] { Game::wiring().restartApplication(); });
    // A page's friend lists come from the game server's filter; without one, from the social session.
    FriendListBuf::source().install(key, [](const std::string& type, FriendListBuf::Callback done) {
        const auto source =
            engine::HostPage::available() ? FriendListBuf::serverSource() : FriendListBuf::phoneSource();
        source(type, std::move(done));
    });
    // The chosen super power-up flies from the entrance panel's icon (the browser's console places it).
    UI_iOS_iPhone::superPowerEntranceIcon().install(key, [] { return UI_iOS_iPhone::lastEntranceIcon(); });
    // The phone's friend pictures come from its photo cache; the browser loads them by address.
    if (edition == WireEdition::Phone)
        FriendDrill_iOS_iPhone::photoByQid().install(
            key, [](const std::string& qid) { return PhotoManager::getInstance().getPhotoData(qid); });
    else
        platform::unhook(FriendDrill_iOS_iPhone::photoByQid());
}

/// The screens' parts that the managers below them call: the update,
/// result-page and call-to-action prompts, the friend selector and the home page's friend
/// buttons, the selection's asks; on the phone, the simulated device's
/// alert, purchase sheet and ad.
void wireScreens(const platform::WiringKey& key, WireEdition edition) {
    // The update check shows its prompt once the prompt's art is in, the
    // weekly result its page over the leaderboard (in this order: the home
    // page asks them in the order they joined).
    AppUpgradeDialogMobile::installPrompt(key);
    ResultPageDialogMobile::installPrompt(key);
    LeaderBoardDialogMobile::installPrompt(key);
    installFriendDialogOpener(key);
    installSelectionAsks(key);
    if (edition == WireEdition::Phone) {
        NativeDialog::installScreen(key);
        PurchaseSheet::installScreen(key);
        AdScreen::installScreen(key);
    }
}

/// The sound and music switches are the player's options, on both editions.
void wireSoundOptions(const platform::WiringKey& key) {
    Sounds::optionSource().install(
        key, [](const std::string& name) { return Global::player && Global::player->getOption(name); });
}

/// The network client's traces go to the engine's log (they flow only in its corvane mode).
void wireTraces(const platform::WiringKey& key) {
    corvane::Trace::sink().install(key, [](const std::string& line) { engine::GlobalEngine::log("Corvane", line); });
}

/// The start-up actions' makers that read the configuration they wait for.
void wireStartupMakers(const platform::WiringKey& key) {
    DelayedAssetsInit::loaderFactory().install(key, [] {
        return GameClassFactory::getInstance().createInstanceByName<DelayedAssetLoader>("DelayedAssetLoader");
    });
}

/// The round-end dialogs' neighbours (the phone score dialog's screens and
/// managers, the level-up share's post and name) and the telemetry the
/// screens count to.
void wireDialogNeighbours(const platform::WiringKey& key) {
    ScoreDialog_iOS_iPhone::installHooks(key);
    LevelUpDialog_iOS_iPhone::installSocialHooks(key);
    TrackHooks::installTrackManager(key);
}

/// Slots this pass leaves on their stand-in, made here so the walk sees
/// them (docs/standins.md says why each stays).
void touchStandIns() {
    (void)engine::ErrorManager::loggedInUserId();
    (void)engine::SocialNetworkHooks::sendRequest();
    (void)DelayedAssetLoader::onPowerupPackage();
    (void)DelayedAssetLoader::onSoundPackage();
    (void)DelayedAssetLoader::isNewPlayer();
    (void)DelayedAssetLoader_mobile::onPowerupBundle();
    (void)DailyBonus::showDialog();
    (void)FreeGiftAnnounce::dialogShown();
    (void)FreeGiftAnnounce::showDialog();
    (void)FriendDrill_iOS_iPhone::photoByQid();
    (void)RequestBase::transport();
    // The executable installs these after the pass (wireApplication).
    (void)Game::wiring();
}

}  // namespace

/// The wiring pass: the one holder of the key that fills a slot.
class WiringPass {
public:
    static void run(platform::Stage* stage, WireEdition edition);
    static void unwireBoard();
    static void wireErrorReporter() { engine::ErrorManager::installPlatformReporter(platform::WiringKey()); }
    static void wireApplication(std::function<void()> restart, std::function<void()> exit) {
        const platform::WiringKey key;
        Game::wiring().restartApplication.install(key, std::move(restart));
        Game::wiring().exitApplication.install(key, std::move(exit));
    }
};

void wireGame(platform::Stage* stage, WireEdition edition) { WiringPass::run(stage, edition); }

void unwireBoard() { WiringPass::unwireBoard(); }

void wireErrorReporter() { WiringPass::wireErrorReporter(); }

void wireApplication(std::function<void()> restart, std::function<void()> exit) {
    WiringPass::wireApplication(std::move(restart), std::move(exit));
}

void WiringPass::unwireBoard() {
    const platform::WiringKey key;
    BoardServices::install(key, nullptr);
    RoundServices::install(key, nullptr);
    ExtraTimeOffers::install(key, nullptr);
    platform::unhook(platform::ErrorSink::handler());
    platform::unhook(DelayedAssetLoader_mobile::onSoundBundle());
}

void WiringPass::run(platform::Stage* stage, WireEdition edition) {
    const platform::WiringKey key;
    wireClasses(key, edition);
    // The saved data first: the root's start-up asks for the model manager.
    SavedData::install(key);
    PlayerProfile::install(key);
    wireShell(key);
    wireScene(key);
    if (edition == WireEdition::Web) {
        // The browser's challenger comes from the page's table, and its own offers show at time-up.
        RoundServices::install(key, std::make_shared<SceneRoundServices_Web>());
        ExtraTimeOffers::install(key, std::make_shared<BuyTimeOffers_Web>());
        // The treasure drop-down's buy buttons open the store; short cash opens the page's payment frame.
        HUDTreasureItem::openStore().install(
            key, [](const std::string& source, const std::string& tab) { UI::showShopDialog(source, tab); });
        HUD::showAddGoldAndCashDialog().install(key, [](int kind) { Global::showAddGoldAndCashDialog(kind); });
        // After a round the browser's score dialog hands over to the selector rolls (a page's).
        ScoreDialog::hooks().gameOverSelector.install(key, [] {
            if (engine::HostPage::available() && Global::mfsManager)
                Global::mfsManager->conditionallyShowingMFSDialogOnGameOver();
        });
        // The page's week table tells the player model of its best: a list re-checks it, a reset clears it.
        auto& table = DAPI::webHooks();
        table.recheckBestScore.install(key, [](bool listHadRows) {
            if (Global::player) Global::player->updateAndSyncScore(listHadRows);
        });
        table.resetBestScore.install(key, [] {
            if (Global::player) Global::player->resetLeaderboard();
        });
    } else {
        // Made here so the walk sees them: a phone has no store behind the
        // drop-down and no selector rolls after its score dialog.
        (void)HUDTreasureItem::openStore();
        (void)ScoreDialog::hooks();
    }
    wireSocial(key);
    wireLoading(key, edition);
    wireScreens(key, edition);
    touchStandIns();
    wireStartupMakers(key);
    wireSoundOptions(key);
    wireTraces(key);
    wireDialogNeighbours(key);
    UI_iOS_iPhone::installScoreDialogHooks(key);
    HomeClasses::wire(key);
    GuideWiring::wire(key);
    wireLogicDisplay(key);
    RoundScreens::install(stage);
    wireStage(key, stage);
}

std::vector<std::string> wiringStandIns() { return platform::HookRegistry::standIns(); }

}  // namespace qrx
