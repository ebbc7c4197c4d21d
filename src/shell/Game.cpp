/*
 * Carries the application from its launch parameters through start-up into play, and afterwards
 * watches over saves. Control passes from init, which fills the registries and queues the start-up
 * actions, to startInitManager, which runs them, and from there by events to onAllInitComplete and
 * setupGameboardAndStart. Much of the state is shared through Global, so the constructor publishes
 * pointers there that the destructor takes back. Host page callbacks enter from the side and
 * mostly forward to managers. Save results arrive in onModelManagerSaved, which retries or, after
 * repeated failures, ends the session through onGameOOS.
 */
#include "shell/Game.h"

#include "Engine/Utils/LaunchFlag.h"
#include "shell/WireGame.h"

#include <any>
#include <cmath>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/HostPage.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/FreezeManager.h"
#include "Engine/Managers/IdleTaskQueue.h"
#include "Engine/Managers/StatsManager.h"
#include "Engine/Managers/SurveyIdleTask.h"
#include "Engine/Managers/TelvikManager.h"
#include "Engine/Model/ModelEvent.h"
#include "Engine/Model/ModelManager.h"
#include "Engine/QEngineOptions.h"
#include "Engine/Utils/LaunchParamCheck.h"
#include "Game/Bundles/SoundBundle.h"
#include "Game/Classes/AssetEmbeds.h"
#include "Game/Classes/DAPI.h"
#include "Game/Classes/DailyBonus.h"
#include "Game/Classes/Effects/AwardTimeEffect.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/GameBoard_mobile.h"
#include "Game/Classes/GameFpsTracker.h"
#include "Game/Classes/SceneRoundServices.h"
#include "Game/Classes/SceneServices.h"
#include "Game/Classes/WeeklyPrize.h"
#include "Game/Core/StageEvents.h"
#include "Game/Display/Dialogs/Score/ScoreDialog.h"
#include "Game/Display/McHome.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/GameEvent.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/component/ExtraTimeOffers.h"
#include "Game/GemBox/component/RoundServices.h"
#include "Game/Guide/Guide.h"
#include "Game/Init/StartupActionTable.h"
#include "Game/Managers/AppPage.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/GameCorvaneManager.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/NativeDialogManager.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/StatsTrackingManager.h"
#include "Game/Managers/Viral/FriendListBuf.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "Game/Managers/Viral/ViralManager.h"
#include "Game/Models/UserData.h"
#include "Game/Sounds/SoundManager.h"
#include "Game/Sounds/Sounds.h"
#include "Game/Test/WebDebug.h"
#include "Game/Utils/DelayedAssetLoader_mobile.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/GameClassFactory.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "corvane/client/ErrorCodes.h"

#include "Engine/Model/BaseModel.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/ErrorSink.h"
#include "platform/core/Text.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/io/SharedObject.h"
#include "platform/net/NetworkPump.h"
#include "platform/runtime/RunLoop.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
using Json = nlohmann::ordered_json;

// The steps form one counter group. GameStarted comes before Interactive when this object sits
// directly on the stage, because onAllInitComplete then starts the board before it counts its own
// last step.
void countStep(const std::string& what) { engine::StatsManager::getInstance().count("loadingSteps", what); }

/// Runs before the engine root's constructor: the game's part of its options.
std::shared_ptr<engine::QEngineOptions> prepare(std::shared_ptr<engine::QEngineOptions> options) {
    // This is evaluated as an argument of the base constructor, so no member of Game exists yet
    // and nothing here may depend on one.
    engine::Config::loadDeveloperSettingsFromEnvironment();
    countStep("AppLoaded");
    // A caller's options object is changed in place by the hook below; a null one is replaced by
    // defaults, so the base class receives an object either way.
    auto opts = options ? options : std::make_shared<engine::QEngineOptions>();
    Game::wiring().engineOptions(*opts);
    return opts;
}

// Strings come back without the quotes that dump would add. Other values take their JSON spelling,
// so a boolean true and the string "true" both give true and pass the IS_QLIVE test; null gives an
// empty string.
std::string text(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    return v.dump();
}
}  // namespace

void Game::endLoop() {
    // Without a current loop this does nothing, so it can serve as the default for both the
    // restart and the exit hook.
    if (auto* loop = platform::RunLoop::current()) loop->quit();
}

Game::Wiring& Game::wiring() {
    static Wiring w;
    // Registered once, on the first call. Its lambda assigns a fresh Wiring, which puts the
    // default hooks back, so whatever was installed before a reset has to be installed again.
    static const platform::ProcessResetHook hook([] { wiring() = Wiring(); });
    return w;
}

Game::Game(std::optional<Json> params, std::shared_ptr<engine::QEngineOptions> options)
    : engine::BaseGame(params, prepare(std::move(options))) {
    // Published before the managers are made, so code that runs in their constructors can already
    // find the game.
    Global::game = this;
    // Both editions make the selector manager and the feed publisher.
    Global::mfsManager = std::make_shared<MFSManager>();
    Global::viralManager = std::make_shared<ViralManager>();
    if (engine::HostPage::available()) MFSManager::registerPageCallbacks();
    // Browser edition: the page times the load; a phone has no page.
    (void)engine::GlobalEngine::callExternal("recordLoadTime", Json::array({"loadapp"}));
    // The seams this root relies on were installed by wireGame before it
    // was made; its end takes the board's neighbours down again.
}

// The body runs before the members are destroyed, so the GPU layer still exists while the board is
// unwired and the frame and press listeners are removed. The three timers cleared here capture
// this and must not fire afterwards; the other two started in onQscDisplay capture nothing and are
// left to run.
Game::~Game() {
    if (m_qscFallback) platform::clearTimeout(m_qscFallback);
    if (m_retryTimer) platform::clearTimeout(m_retryTimer);
    if (m_postLoadTimer) platform::clearTimeout(m_postLoadTimer);
    // Cleared only while it still points here, so that a Game made later keeps its own entry.
    if (Global::game == this) Global::game = nullptr;
    if (m_gpuLayer && Global::gameGpuLayer == m_gpuLayer.get()) Global::gameGpuLayer = nullptr;
    unwireBoard();
    StageEvents::frame().removeAll();
    StageEvents::press().removeAll();
}

void Game::init() {
    auto* st = stage();
    if (st) {
        st->setScaleMode(platform::StageScaleMode::NO_SCALE);
        st->setAlign(platform::StageAlign::TOP_LEFT);
        st->setFrameRate(60);
    }
    // May be null. Later uses of Global::stage in this class test it first.
    Global::stage = st;
    // The board's presses are in design units: the screen class is known by now.
    StageEvents::scaleXY() = Defines::scaleXY;
    // Has to come before startInitManager: the hardware_ac parameter may set Global::gameMode, and
    // the call below passes -1 to keep a mode that is set, or 0 when it is still empty.
    readLaunchParameters();
    registerStartupActions();
    // The GPU package's detector would test the device here; this runtime
    // renders in software, which is what the detector answers (0).
    startInitManager(Global::gameMode.empty() ? 0 : -1);
}

// Copies recognised parameters into Global, the engine's registries and the shared start-up
// arguments. Defaults are written first, so an absent or refused value leaves a usable one in
// place.
void Game::readLaunchParameters() {
    auto& args = StartupActionTable::arguments();
    args.localeUrl = engine::Config::BASE_PATH.empty() ? "en_US.xml" : engine::Config::BASE_PATH + "/en_US.xml";
    args.assetIndex = "assetIndex";
    const Json p = parameters ? *parameters : Json::object();
    // Each key is tested before it is read, because operator[] on a const JSON object has
    // undefined behaviour for a missing key. Parameters that are not an object count as having no
    // keys.
    auto has = [&p](const char* k) { return p.is_object() && p.contains(k); };
    using engine::LaunchParamCheck;
    // The key's presence is enough here, as with forceUncached below; the value is not read. The
    // local_debug flag, by contrast, is judged by its value.
    if (has("testMode")) Global::testMode = true;
    if (has("local_debug")) Global::localDebug = engine::LaunchFlag::countsAsTrue(p["local_debug"]);
    if (has("IS_QLIVE") && text(p["IS_QLIVE"]) == "true") Global::IS_QLIVE = true;
    if (has("assetPrefix")) {
        // Outside input: a prefix must stay inside the asset root.
        if (auto ok = LaunchParamCheck::checkedRelativePath(text(p["assetPrefix"])))
            Global::assetPrefix = *ok;
        else
            engine::GlobalEngine::warning("Game", "assetPrefix refused: " + text(p["assetPrefix"]));
    }
    if (has("particlePrefix")) {
        if (auto ok = LaunchParamCheck::checkedRelativePath(text(p["particlePrefix"])))
            Global::particlePrefix = *ok;
        else
            engine::GlobalEngine::warning("Game", "particlePrefix refused: " + text(p["particlePrefix"]));
    }
    if (has("localization_url")) {
        if (auto ok = LaunchParamCheck::checkedAssetAddress(text(p["localization_url"])))
            args.localeUrl = *ok;
        else
            engine::GlobalEngine::warning("Game", "localization_url refused: " + text(p["localization_url"]));
    }
    // Negative rates become 0 and fractions are cut off, so -3 gives 0 and 2.9 gives 2. With 0.0
    // as the first argument, std::max also turns a NaN into 0.
    if (has("perf_tracking_rate"))
        Global::perfTrackingRate =
            static_cast<uint32_t>(std::max(0.0, engine::ModelValue::toReal(p["perf_tracking_rate"])));
    // Ignored when assets are unhashed. A refused address leaves the default index name in place,
    // without the warning the other addresses give.
    if (has("assetIndex_url") && !Global::unhashedAssets()) {
        if (auto ok = LaunchParamCheck::checkedAssetAddress(text(p["assetIndex_url"]))) args.assetIndex = *ok;
    }
    // A ratio that is not finite is dropped and the tracker keeps the value it had.
    if (has("game_fps_track_ratio")) {
        const double ratio = engine::ModelValue::toReal(p["game_fps_track_ratio"]);
        if (std::isfinite(ratio)) GameFpsTracker::trackRatio = ratio;
    }
    if (has("forceUncached")) Global::forceUncached = true;
    if (has("flashRevision")) Global::versionPrefix = "v" + text(p["flashRevision"]) + "/";
    if (has("serverTime") && std::isfinite(engine::ModelValue::toReal(p["serverTime"]))) {
        engine::GlobalEngine::setInitCurrentTime();
        // The phone's launch set carries the device clock: the first reply of
        // the server must still be able to correct it.
        engine::GlobalEngine::setInternalServerTime(engine::ModelValue::toReal(p["serverTime"]),
                                                    engine::GlobalEngine::ServerTimeSource::LaunchParameter);
    }
    if (has("preferredLocale")) {
        const std::string loc = text(p["preferredLocale"]);
        if (LaunchParamCheck::isShippedLocale(loc))
            Global::preferredLocale = loc;
        else
            engine::GlobalEngine::warning("Game", "preferredLocale refused: " + loc);
    }
    // The package the relative URLs load from: locale files under
    // "assets/", the embedded art and sounds under the asset prefix.
    const auto root = platform::NetworkPump::getInstance().baseDirectory();
    // Only an empty root is filled in, so a root that was set earlier wins over the one derived
    // from the base directory.
    if (args.localePackageRoot.empty()) args.localePackageRoot = (root / "assets").string();
    // Uses Global::assetPrefix, so it must stay below the assetPrefix check above; moved up, it
    // would build the path from the old prefix.
    if (AssetEmbeds::embeddedRoot.empty()) AssetEmbeds::embeddedRoot = (root / Global::assetPrefix / "assets").string();
    // The sense is opposite to the mode argument of startInitManager: here 0 selects hardware and
    // any other whole number software, while there 0 selects software. The value is truncated
    // first, so 0.5 counts as 0.
    if (has("hardware_ac"))
        Global::gameMode = static_cast<int>(engine::ModelValue::toReal(p["hardware_ac"])) == 0
                               ? Global::GAME_MODE_HARDWARE
                               : Global::GAME_MODE_SOFTWARE;
    m_skipSocialNetwork = has("skipFacebook") && engine::LaunchFlag::equalsOne(p["skipFacebook"]);
    args.skipSocialNetwork = m_skipSocialNetwork;
}

// Needs the initialization manager to exist already. An id the table cannot make is reported and
// skipped, and the remaining actions are still added; nothing runs until startInitManager executes
// the manager.
void Game::registerStartupActions() {
    auto& mgr = *engine::GlobalEngine::initializationManager;
    for (const char* id :
         {"ContentInit", "LocalizationInit", "SocialNetworkInit", "FriendsInit", "GlobalsInit", "ExperimentsInit",
          "GameConfigInit", "EmbeddedArtInit", "UIDialogsInit", "DelayedAssetsInit", "RendererInit"}) {
        if (auto a = StartupActionTable::make(id))
            mgr.add(a);
        else
            engine::ErrorManager::addError("No start-up action for " + std::string(id));
    }
}

void Game::startInitManager(int mode) {
    if (mode != -1) Global::gameMode = mode == 0 ? Global::GAME_MODE_SOFTWARE : Global::GAME_MODE_HARDWARE;
    // The total counts progress events, not bytes. It has to match the number of dispatchProgress
    // calls during start-up, or setupGameboardAndStart warns when the count goes past it.
    _pro_bytesTotal = PROGRESS_TOTAL;
    countStep("InitStarted");
    auto& mgr = *engine::GlobalEngine::initializationManager;
    // Both listeners are connected before execute, so an action that finishes during that call is
    // still counted and completion is not missed.
    m_progressConn =
        mgr.addEventListener(platform::ProgressEvent::PROGRESS, [this](platform::Event& e) { onInitProgress(e); });
    m_completeConn =
        mgr.addEventListener(platform::Event::COMPLETE, [this](platform::Event& e) { onAllInitComplete(e); });
    mgr.execute();
    // Errors are sent at once from here on. The server-call back-off does
    // not follow this switch (its pauses stay 2, 4, 8 and 16 s).
    engine::Config::DEBUG_MODE = true;
    engine::Config::TRACE_DEFAULT_LEVEL = engine::GlobalEngine::LEVEL_INFO;
    // The way into the board when this object is not a direct child of the stage;
    // onAllInitComplete makes the call itself when it is.
    m_gameboardConn = addEventListener(EVENT_INIT_GAMEBOARD, [this](platform::Event&) { setupGameboardAndStart(); });
    m_savedConn = engine::ModelManager::getInstance().addEventListener(
        engine::ModelSaveEvent::MODEL_SAVE, [this](platform::Event& e) {
            // An event of another class under the same name is ignored rather than read as a save
            // result.
            if (auto* save = dynamic_cast<engine::ModelSaveEvent*>(&e)) onModelManagerSaved(save->success, save->code);
        });
    // The tutorial director runs on the stage's frame, as the board does.
    if (Global::stage)
        m_frameConn =
            Global::stage->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { updateGuide(); });
}

// The event carries the count before it is raised, so the first one reads 0 of 48. With 47 events
// from the manager and the one sent by onAllInitComplete, the last reads 47 of 48 and the counter
// ends at exactly 48, which raises no warning.
void Game::dispatchProgress() {
    platform::ProgressEvent e(platform::ProgressEvent::PROGRESS, _pro_bytesLoaded, _pro_bytesTotal);
    ++_pro_bytesLoaded;
    dispatchEvent(e);
}

void Game::onInitProgress(platform::Event&) { dispatchProgress(); }

void Game::updateGuide() {
    if (Global::guide) Global::guide->update();
}

void Game::onAllInitComplete(platform::Event&) {
    // Must be dropped here, because setupGameboardAndStart executes the same manager again for the
    // delayed actions, and a second COMPLETE would run this whole handler once more.
    m_completeConn.disconnect();
    countStep("AllInitCompleted");
    // The game's frame work from the end of start-up on: the round's frame-rate tracker.
    gameUpdateFunction = [](platform::Event&) { GameFpsTracker::track(); };
    // Optional, so it is tested before use.
    if (engine::GlobalEngine::telvikManager) engine::GlobalEngine::telvikManager->telvikInteractive();
    dispatchProgress();
    _initialized = true;
    // The host page's callbacks; a phone has no host page.
    if (engine::HostPage::available()) {
        // A failure while talking to the page is counted and start-up goes on; the game can be
        // played without these callbacks.
        try {
            registerPageCallbacks();
        } catch (const std::exception&) {
            engine::StatsManager::getInstance().count("errors", "external_interface_threw_error");
        }
    } else {
        engine::StatsManager::getInstance().count("errors", "external_interface_not_supported");
    }
    // Connected before COMPLETE is dispatched, so a listener that answers by sending QSC_DISPLAY
    // at once is heard.
    m_qscConn = addEventListener(EVENT_QSC_DISPLAY, [this](platform::Event&) { onQscDisplay(); });
    platform::Event done(platform::Event::COMPLETE);
    dispatchEvent(done);
    // Embedded in another parent, the game waits for INIT_GAMEBOARD instead.
    if (stage() && parent() == stage()) setupGameboardAndStart();
    if (engine::HostPage::available() && Global::stage)
        m_loadQueueConn = Global::stage->addEventListener("loadqueueempty", [this](platform::Event&) {
            // The handler drops its own connection, so loadcomplete is recorded for the first
            // empty queue only.
            m_loadQueueConn = platform::ScopedConnection();
            (void)engine::GlobalEngine::callExternal("recordLoadTime", Json::array({"loadcomplete"}));
        });
    (void)engine::GlobalEngine::callExternal("recordLoadTime", Json::array({"interactive"}));
    countStep("Interactive");
    if (engine::HostPage::available()) {
        WebDebug::jslog(Json::array({"Loading----------All init completed."}));
        (void)engine::GlobalEngine::callExternal("onAllInitComplete", Json::array());
    }
}

// Does nothing unless the corvane launch variable is present. It is called for handleFeed and
// goodsGranted and whenever the inbox closes, so it may run several times in a session.
void Game::processPageDeltas() {
    // The back-end glue collects what the page granted (gifts, purchases).
    if (engine::GlobalEngine::hasFlashVar("corvane")) GameCorvaneManager::getInstance().processDeltaBlobs();
}

std::string Game::feedDurationBucket(double ms) {
    // Whole tens of seconds, with a negative span counted as 0. An opening of 12500 ms gives 1 and
    // the label "20 seconds"; 69999 ms gives 6 and "70 seconds"; 70000 ms gives 7 and falls into
    // ">1 minute". Each numbered label is thus the upper end of its span, not included.
    const auto tens = static_cast<long long>(std::max(0.0, ms) / 10000);
    if (tens > 6) return ">1 minute";
    return std::to_string(tens + 1) + "0 seconds";
}

// Relies on logShowFeedDialog having set _feedOpenTime. An absent or non-string result is counted
// as Feed_Close, kept apart from Feed_Unknown, which means a string that is not recognised.
void Game::logCloseFeedDialog(const std::optional<std::string>& result) {
    const std::string bucket = feedDurationBucket(engine::GlobalEngine::currentTime() - _feedOpenTime);
    std::string what = "Feed_Close";
    if (result) {
        if (*result == "posted")
            what = "Feed_Published";
        else if (*result == "closed")
            what = "Feed_Closed";
        else if (*result == "skipped")
            what = "Feed_Skipped";
        else
            what = "Feed_Unknown";
    }
    engine::StatsManager::getInstance().count("world_action", what, bucket);
    // Thaws whatever the result was, so an unexpected answer from the page cannot leave the game
    // frozen.
    engine::FreezeManager::getInstance().thaw();
}

void Game::onQscDisplay() {
    // One display per run: later QSC_DISPLAY events find no listener.
    m_qscConn.disconnect();
    Global::isQSCOpened = true;
    platform::setTimeout(
        [] {
            // Without a host page the whole step is skipped, the daily bonus and the landing roll
            // included.
            if (!engine::HostPage::available()) return;
            (void)engine::GlobalEngine::callExternal("displayInbox", Json::array({true}));
            // A new day's bonus is granted now; its dialog waits behind the inbox.
            DailyBonus::updateDailyBonusData();
            // The landing roll; its popup waits until the inbox closes.
            if (Global::mfsManager) Global::mfsManager->conditionallyShowingMFSDialogOnEnterGame();
        },
        1000);
    // Gives the page until one second after the displayInbox request to report qscOpened, which
    // cancels this timer. Without that report the inbox is taken as closed, so the landing popups
    // are not held back for good.
    m_qscFallback = platform::setTimeout(
        [this] {
            // Cleared before the call, so that neither qscOpened nor the destructor later clears
            // the id of a timer that has already fired.
            m_qscFallback = 0;
            onQscClosed();
        },
        2000);
    // Independent of the inbox. The fallback above and a later close make the same check, so
    // checkWeeklyPrize has to bear repeated calls.
    platform::setTimeout([] { WeeklyPrize::checkWeeklyPrize(); }, 2000);
}

// Can run twice for one inbox, by the fallback and by the page's own qscClosed, so each step must
// stand repetition. The landing popup is asked for only while the home page is showing.
void Game::onQscClosed() {
    Global::isQSCOpened = false;
    processPageDeltas();
    WeeklyPrize::checkWeeklyPrize();
    if (Global::ui && Global::ui->homePage() && Global::ui->homePage()->isShown())
        PopupManager::getInstance().show(PopupManager::LANDING_SCREEN_FIRST);
}

void Game::registerPageCallbacks() {
    using engine::HostPage;
    // Hides the file's text helper on purpose of strictness: an argument that is missing or not a
    // string gives nullopt instead of being converted.
    auto text = [](const Json& args, size_t i) -> std::optional<std::string> {
        if (!args.is_array() || args.size() <= i || !args[i].is_string()) return std::nullopt;
        return args[i].get<std::string>();
    };
    // A missing argument becomes a JSON null, which then fails the type tests in the handlers.
    auto arg = [](const Json& args, size_t i) { return args.is_array() && args.size() > i ? args[i] : Json(); };
    auto processDeltas = [](const Json&) { processPageDeltas(); };
    DAPI::registerPageCallbacks();
    HostPage::addCallback("logShowFeedDialog", [this](const Json&) {
        _feedOpenTime = engine::GlobalEngine::currentTime();
        engine::StatsManager::getInstance().count("world_action", "Feed_Open");
    });
    HostPage::addCallback("logCloseFeedDialog", [this, text](const Json& args) { logCloseFeedDialog(text(args, 0)); });
    // Only a JSON boolean true counts as granted; 1 or the string "true" counts as refused. The
    // social network is told in both cases, the milestone only on a grant.
    HostPage::addCallback("permissionDialogClosed", [arg](const Json& args) {
        const bool granted = arg(args, 0).is_boolean() && arg(args, 0).get<bool>();
        if (auto& sn = engine::GlobalEngine::socialNetwork) sn->onPermissionDialogClosed(granted);
        if (granted) StatsTrackingManager::instance().Milestone("installed_app");
    });
    HostPage::addCallback("onStreamPublished", [](const Json&) {});
    // The survey is queued as an idle task instead of being opened from inside the callback; an
    // empty or non-string address queues nothing.
    HostPage::addCallback("setSurveyUrl", [text](const Json& args) {
        if (auto url = text(args, 0); url && !url->empty())
            engine::IdleTaskQueue::getInstance().addTask(std::make_shared<engine::SurveyIdleTask>(*url));
    });
    HostPage::addCallback("updateQyParams", [arg](const Json& args) {
        const Json set = arg(args, 0);
        // Both keys must be there. A partial set is ignored as a whole, so the current parameters
        // are not replaced by half of a new pair.
        if (set.is_object() && set.contains("qyAuthHash") && set.contains("qySig"))
            engine::GlobalEngine::setQyParams(set);
    });
    // Cancelling the fallback leaves the page's qscClosed as the signal that ends the inbox.
    HostPage::addCallback("qscOpened", [this](const Json&) {
        if (m_qscFallback) platform::clearTimeout(m_qscFallback);
        m_qscFallback = 0;
        Global::isQSCOpened = true;
    });
    HostPage::addCallback("qscClosed", [this](const Json&) {
        // The fallback is only forgotten: it may still run once.
        m_qscFallback = 0;
        onQscClosed();
    });
    HostPage::addCallback("handleFeed", processDeltas);
    HostPage::addCallback("goodsGranted", processDeltas);
    HostPage::addCallback("enableAllInput", [](const Json&) {
        if (Global::ui) {
            platform::Event e(GameEvent::ENABLE_ALL_INPUT);
            Global::ui->dispatchEvent(e);
        }
    });
    // Answers with a string in each case: no stage or no picture gives an empty one.
    HostPage::addAnsweringCallback("exportScreenshot", [](const Json&) -> Json {
        if (!Global::stage) return "";
        return engine::FreezeManager::getInstance().exportScreenshot().value_or("");
    });
    // Also false when there is no board, which is why the handlers below test Global::gameBoard
    // separately: they need a board that exists and is not in a round.
    auto roundRunning = [] { return Global::gameBoard && Global::gameBoard->GameState() == GameBoard::GAME_STARTED; };
    // The answer tells the page whether the popup was asked for. The two invitations to add
    // friends or currency apply the same condition but drop the request silently.
    HostPage::addAnsweringCallback("sendGift", [roundRunning](const Json&) -> Json {
        if (!Global::gameBoard || roundRunning()) return false;
        PopupManager::getInstance().showUserInvokedPopup(PopupManager::USER_SEND_GIFT);
        return true;
    });
    HostPage::addCallback("showInvite", [roundRunning](const Json&) {
        if (Global::gameBoard && !roundRunning())
            PopupManager::getInstance().showUserInvokedPopup(PopupManager::USER_ADD_FRIEND);
    });
    HostPage::addCallback("showAddCashAndGold", [roundRunning](const Json&) {
        if (Global::gameBoard && !roundRunning())
            PopupManager::getInstance().showUserInvokedPopup(PopupManager::USER_ADD_COINS_AND_CASH);
    });
    // "onRequestSendComplete": by the request data's handler, to the selector manager.
    MFSManager::registerPageCallbacks();
    HostPage::addCallback("stopSoundAndMusic", [](const Json&) {
        SoundManager::mute();
        Sounds::stopAnyLoopingSounds();
    });
    HostPage::addCallback("resumeSoundAndMusic", [](const Json&) {
        SoundManager::unmute();
        Sounds::setSoundManagerMusic();
        Sounds::setSoundManagerSFX();
    });
    WebDebug::hookCLI();
}

// Reached from onAllInitComplete or from INIT_GAMEBOARD. The layer and the second loading phase
// are made on the first call; a later call finds m_gpuLayer set and only starts it.
void Game::setupGameboardAndStart() {
    if (_pro_bytesLoaded > _pro_bytesTotal)
        engine::GlobalEngine::warning(
            "Game",
            "***************Error: _progressEvent.bytesTotal is wrong, please correct it according to assets "
            "count.************** " +
                std::to_string(_pro_bytesLoaded) + "/" + std::to_string(_pro_bytesTotal));
    m_gameboardConn.disconnect();
    countStep("GameStarted");
    // Disconnected before the delayed actions run, so their progress does not push the start-up
    // count past its total.
    m_progressConn.disconnect();
    if (!m_gpuLayer) {
        // The second phase: the delayed art, the deferred texture sets and the
        // remaining dialog art load behind the home page.
        if (auto& mgr = engine::GlobalEngine::initializationManager) {
            // The manager that ran the start-up actions is used again. An id without an action is
            // passed over here without an error.
            for (const char* id : {"DelayedAssetsInit_delay", "EmbeddedArtInit_delay", "UIDialogsInit_delay"})
                if (auto a = StartupActionTable::make(id)) mgr->add(a);
            mgr->execute();
        }
        // The browser edition: the board scene's layer at the HUD's size.
        m_gpuLayer = std::make_unique<platform::gpu::GpuLayer>(
            [] {
                // The board is created by name through the class factory, so the layer depends on
                // what is registered as "GameBoard" and not on a fixed class.
                return GameClassFactory::getInstance().createInstanceByName<platform::gpu::DisplayObject>("GameBoard");
            },
            static_cast<int>(UI::SIZE_NORMAL.x), static_cast<int>(UI::SIZE_NORMAL.y));
        // A plain pointer to an object this class owns; the destructor clears it before the layer
        // goes.
        Global::gameGpuLayer = m_gpuLayer.get();
        m_gpuLayer->stage().setColor(0x1A120C);
        m_gpuLayer->multitouchEnabled = false;
        m_gpuLayer->setHandleLostContext(true);
        m_gpuLayer->simulateMultitouch = false;
        m_gpuLayer->enableErrorChecking = false;
        if (Global::uiManager && !m_postLoadTimer)
            m_postLoadTimer = platform::setTimeout(
                [this] {
                    m_postLoadTimer = 0;
                    // Tested again because the UI manager may be gone by the time the 15 seconds
                    // have passed.
                    if (Global::uiManager) Global::uiManager->startPostLoading();
                },
                15000);
    }
    if (m_gpuLayer) m_gpuLayer->start();
}

void Game::scheduleSaveRetry(int64_t ms) {
    // One pending retry at a time: results arriving meanwhile add none.
    if (m_retryTimer) return;
    m_retryTimer = platform::setTimeout(
        [this] {
            // Cleared before saving: if the result comes back during saveBlobsNow,
            // onModelManagerSaved must be able to schedule the next retry, which a non-zero id
            // would block.
            m_retryTimer = 0;
            ++m_retriesFired;
            engine::ModelManager::getInstance().saveBlobsNow();
        },
        ms);
}

// Sorts failures into three kinds, each with its own counter: refused local writes, code 1, and
// everything else. Only the last kind can lead to the out-of-sync stop. A success resets all
// three, while a failure of one kind leaves the other counters as they are.
void Game::onModelManagerSaved(bool success, int code) {
    // Out of sync, the session's saves are lost: no more retries.
    if (Global::oosTriggered) return;
    if (success) {
        _consecutiveFailedSaves = 0;
        m_code1Retries = 0;
        m_localWriteRetries = 0;
        return;
    }
    if (code == corvane::ErrorCodes::IO_ERROR) {
        // The device refused the write: no conflict with the service, so no
        // out-of-sync stop (a restart would meet the same disk). Play goes on
        // from memory; the failure is reported once and the blob is written
        // again after growing pauses.
        if (m_localWriteRetries == 0) {
            engine::ErrorManager::addError("The saved data could not be written on this device; retrying");
            engine::StatsManager::getInstance().count("errors", "transactions", "local_write", std::to_string(code));
        }
        if (m_retryTimer) return;
        // The pause doubles from 2 s: 2, 4, 8 and so on up to 256 s for the eighth retry. The
        // ninth would be 512 s and is cut to the 300 s limit. These retries have no end, so the
        // shift is held at 10 to keep it from growing beyond the width of the integer.
        const int64_t wait = std::min(RETRY_LOCAL_MAX_MS, RETRY_OTHER_MS << std::min(m_localWriteRetries, 10));
        ++m_localWriteRetries;
        // Does not go through scheduleSaveRetry, because this retry has to mark the blob again and
        // not merely ask for a save.
        m_retryTimer = platform::setTimeout(
            [this] {
                m_retryTimer = 0;
                ++m_retriesFired;
                // The failed save took the blob off the dirty list: mark it again.
                GameModelManager::forceSaveUserBlob();
            },
            wait);
        return;
    }
    if (code == 1) {
        if (m_code1Retries >= MAX_CODE1_RETRIES) return;
        // The first 23 failures since the last success each ask for a retry after 5 s. The 24th
        // reports the error and asks for none, and later ones return at the test above until a
        // save succeeds and resets the counter.
        if (++m_code1Retries == MAX_CODE1_RETRIES) {
            engine::ErrorManager::addError("Saving keeps failing (code 1); retries stop until a save succeeds");
            return;
        }
        scheduleSaveRetry(RETRY_CODE1_MS);
        return;
    }
    ++_consecutiveFailedSaves;
    // The first two failures ask for a retry after 2 s; the third without a success in between
    // ends the session.
    if (_consecutiveFailedSaves == 1 || _consecutiveFailedSaves == 2) {
        scheduleSaveRetry(RETRY_OTHER_MS);
    } else if (_consecutiveFailedSaves == 3) {
        engine::StatsManager::getInstance().count("errors", "transactions", "OOS", std::to_string(code));
        onGameOOS();
    }
}

void Game::onGameOOS() {
    if (Global::oosTriggered) return;
    // Set before anything else is touched, so a save result or a second call arriving during the
    // shutdown returns at once.
    Global::oosTriggered = true;
    if (!engine::Config::IOS_MODE) (void)engine::GlobalEngine::callExternal("disableAllTabs", Json::array());
    // A pending retry would try to save a session that has already been given up.
    if (m_retryTimer) {
        platform::clearTimeout(m_retryTimer);
        m_retryTimer = 0;
    }
    // The mark goes into local storage and is flushed at once, because the notice below leads to a
    // restart that memory does not survive.
    if (auto so = platform::SharedObject::getLocal(OOS_SYMBOL)) {
        so->data["isOOS"] = true;
        (void)so->flush();
    }
    // An exception while the board is being stopped is logged and goes no further, so the notice
    // after the block is still shown.
    try {
        GameBoard* board = Global::gameBoard;
        if (board && board->GameState() == GameBoard::GAME_STARTED)
            DialogCount::count(DialogCount::C_GAME, DialogCount::K_ERROR, DialogCount::D_OOS);
        if (board && board->gemBox()) {
            // Stops the board and then locks its time and its input, so the round cannot go on
            // behind the notice.
            board->gemBox()->stop();
            GemBoxModel::setTimeLocked(true);
            GemBoxModel::setClickable(false);
        }
        Sounds::stopAnyLoopingSounds();
    } catch (const std::exception& ex) {
        engine::GlobalEngine::warning("Game", std::string("OOSDialog showDialogError ") + ex.what());
    }
    showOOSNotice();
}

void Game::showOOSNotice() {
    // No popup is asked for while the notice is up.
    PopupManager::getInstance().pushState(PopupManager::QUIET);
    // The browser shows its own notice at once, whose OK reloads the game's
    // page; a phone never loads that art.
    if (!engine::Config::IOS_MODE && platform::ArtLibrary::getInstance().hasDefinition("OOSDialog")) {
        // Returns with the quiet state still pushed; on this path no popState follows, since the
        // page is reloaded.
        PopupManager::getInstance().oldShowDialog("OOSDialog", false, {});
        return;
    }
    // A native notice says what happened and restarts the game, whose next
    // start gives back what the lost session spent; its close gives the mode back.
    auto restart = [] {
        // Undoes the pushState above before the restart is requested.
        PopupManager::getInstance().popState();
        // AppPage::restart() returns a callable, and the second pair of parentheses runs it.
        AppPage::restart()();
    };
    // However the notice goes (its button, the system, its time-out), the game restarts.
    auto& dialogs = NativeDialogManager::getInstance();
    // The handlers are set before the dialog is shown, so a close that comes at once already finds
    // them.
    dialogs.setHandler(restart, restart);
    dialogs.showOneButtonDialog(QLocalization::QLoc::t("Dialogs", "OOS_Title"),
                                QLocalization::QLoc::t("Dialogs", "OOS_Content"),
                                QLocalization::QLoc::t("Dialogs", "RestartButton"));
}

}  // namespace qrx
