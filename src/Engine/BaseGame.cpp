/*
 * Starts the engine in two steps and then runs it from events. The constructor publishes the
 * options, the scheduler and the tile sizes in statics; reaching the stage leads through
 * onAddedToStage to initEngine, which reads those statics back, and then to the game's init. The
 * handlers subscribed on the way are held in m_stageConns. From then on each stage frame passes
 * through onEngineEnterFrame in a set order, while clicks and key presses stamp
 * GlobalEngine::lastInputTick.
 */
#include "Engine/BaseGame.h"

#include "platform/runtime/PageBridge.h"

#include "Engine/Config.h"
#include "Engine/Constants.h"
#include "Engine/Device/Capabilities.h"
#include "Engine/Display/DynamicIconQueue.h"
#include "Engine/Display/Viewport.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Init/CorvaneInit.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Interfaces/IEngineComponent.h"
#include "Engine/Managers/EasterEggManager.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/FreezeManager.h"
#include "Engine/Managers/InputManager.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Engine/Managers/ProcessManager.h"
#include "Engine/Managers/TelvikManager.h"
#include "Engine/Model/ModelManager.h"
#include "Engine/QEngineOptions.h"
#include "Engine/Transactions/TransactionManager.h"
#include "Engine/Utils/ServiceAddresses.h"
#include "platform/core/Singleton.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

namespace engine {

namespace {
std::optional<nlohmann::ordered_json>& loaderParameters() {
    static std::optional<nlohmann::ordered_json> p;
    // A process reset empties the value, so one run's parameters do not reach the next. The hook
    // is itself a static, registered on the first call of this function.
    static const platform::ProcessResetHook resetHook([] { loaderParameters().reset(); });
    return p;
}
bool isDesktopPlayer() { return Capabilities::current().playerType == "Desktop"; }
}  // namespace

void BaseGame::setLoaderParameters(std::optional<Json> p) { loaderParameters() = std::move(p); }

BaseGame::BaseGame(std::optional<Json> /*parameters_*/, std::shared_ptr<QEngineOptions> options) {
    // The browser plug-in would also grant scripting to the maker's domain
    // here; the installed runtime has no page to grant it to.
    if (isDesktopPlayer() || loaderParameters()) {
        // Nothing else in this class calls onAddedToStage. On a player other than Desktop the
        // loader parameters must therefore be set before construction; setting them later does not
        // attach the listener.
        m_addedConn = addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); });
    }
    // Null options become defaults, so initEngine can dereference engineOptions without a test.
    auto opts = options ? options : std::make_shared<QEngineOptions>();
    GlobalEngine::engineOptions = opts;
    GlobalEngine::initializationManager = std::make_shared<InitializationManager>();
    Constants::TILE_WIDTH = opts->tileWidth;
    Constants::TILE_HEIGHT = opts->tileHeight;
    Constants::TILE_SCALE = opts->tileScale;
}

BaseGame::~BaseGame() = default;

void BaseGame::onAddedToStage() {
    // Disconnecting first makes start-up a one-time step: leaving the stage and coming back would
    // otherwise run initEngine again and double its handlers.
    m_addedConn.disconnect();
    auto* st = stage();
    if (st && !isDesktopPlayer()) {
        st->setScaleMode(platform::StageScaleMode::NO_SCALE);
        st->setAlign(platform::StageAlign::TOP_LEFT);
    }
    // Parameters a subclass has set win over the loader's, even when they hold an empty JSON
    // object, because only an unset optional is filled.
    if (!parameters) parameters = loaderParameters();
    initEngine();
    init();
}

void BaseGame::initEngine() {
    auto* st = stage();
    auto& opts = *GlobalEngine::engineOptions;
    GlobalEngine::stage = st;
    if (st) {
        m_stageConns += st->addEventListener(
            platform::Event::ENTER_FRAME, [this](platform::Event& e) { onEngineEnterFrame(e); }, false,
            ENGINE_FRAME_PRIORITY);
    }
    if (opts.viewportClass) GlobalEngine::viewport = opts.viewportClass();
    // The flash var lookups further down depend on this call, so it has to come before them.
    GlobalEngine::parseFlashVars(parameters);
    ServiceAddresses::enforce();

    if (GlobalEngine::hasFlashVar("crossdomain_xml")) {
        // No cross-domain policy files on this runtime: loads are not sandboxed.
        GlobalEngine::log("Init", "cross-domain policy file not needed on this runtime");
    }
    const Json key = GlobalEngine::getFlashVar("telvikSessionKey");
    if (key.is_string() && opts.telvikManagerClass) {
        GlobalEngine::telvikManager = opts.telvikManagerClass(st, key.get<std::string>());
        GlobalEngine::telvikManager->gameDetailCallback([this] { return getDetailString(); });
        const Json dbg = GlobalEngine::getFlashVar("telvikDebug");
        // Only the text "true" counts; a JSON boolean true fails is_string and leaves the overlay
        // off.
        if (dbg.is_string() && dbg.get<std::string>() == "true")
            // On the stage itself: the screens are the stage's children here,
            // beside this root, so only there can the overlay come to the front.
            GlobalEngine::telvikManager->forceActivateDebugTracking(
                st ? static_cast<platform::DisplayObjectContainer*>(st) : this);
    }

    auto& mgr = *GlobalEngine::initializationManager;
    mgr.add(std::make_shared<CorvaneInit>());
    if (opts.modelInit) mgr.add(opts.modelInit());

    // The developer profiler overlay of debug mode is not offered.
    GlobalEngine::iconQueue = std::make_shared<DynamicIconQueue>();
    // The dialog gate and the freeze overlay behind it; freezing stays locked
    // in this edition, so a dialog leaves the game view live.
    PopupQueueManager::getInstance();
    FreezeManager::getInstance();

    if (st) {
        m_stageConns +=
            st->addEventListener(platform::Event::FULLSCREEN, [this](platform::Event&) { onFullScreenChanged(); });
        m_stageConns += st->addEventListener(
            platform::MouseEvent::CLICK, [this](platform::Event&) { onStageMouseClick(); }, false, INPUT_PRIORITY);
        m_stageConns += st->addEventListener(
            platform::KeyboardEvent::KEY_DOWN, [this](platform::Event& e) { onStageKeyDown(e); }, false,
            INPUT_PRIORITY);
    }
    // Errors come from a singleton, so this handler is attached even when there is no stage.
    m_stageConns +=
        ErrorManager::getInstance().addEventListener(platform::ErrorEvent::ERROR, [this](platform::Event& e) {
            if (auto* ee = dynamic_cast<platform::ErrorEvent*>(&e)) onError(*ee);
        });
    TransactionManager::initialize();
    // Components start after the flash vars, viewport and transactions are set up, in list order;
    // null entries are skipped.
    for (auto& c : opts.engineComponents)
        if (c) c->initialize();

    GlobalEngine::log("Init", "Base URL: " + Config::SERVICES_GATEWAY_PATH);
    std::string hosts;
    // The separator precedes each path but the first: paths a and b give "a, b".
    for (size_t i = 0; i < Config::ASSET_PATHS.size(); ++i) hosts += (i ? ", " : "") + Config::ASSET_PATHS[i];
    GlobalEngine::log("Init", "Asset URLs: " + hosts);
}

void BaseGame::onFullScreenChanged() {
    if (GlobalEngine::viewport) GlobalEngine::viewport->centerViewport();
}

void BaseGame::onStageMouseClick() { GlobalEngine::lastInputTick = static_cast<int64_t>(GlobalEngine::currentTime()); }

void BaseGame::onStageKeyDown(platform::Event& e) {
    GlobalEngine::lastInputTick = static_cast<int64_t>(GlobalEngine::currentTime());
    auto& opts = *GlobalEngine::engineOptions;
    // The option is called afresh on each key press and may return null, in which case the key is
    // only timed.
    if (opts.easterEggManager)
        if (auto* egg = opts.easterEggManager()) egg->processKeyStroke(e);
}

void BaseGame::onEngineEnterFrame(platform::Event& e) {
    // The phone build measures only for the developer overlay.
    const bool track =
        GlobalEngine::telvikManager && (!Config::IOS_MODE || GlobalEngine::telvikManager->debugTracking());
    if (track) GlobalEngine::telvikManager->preUpdate();
    // Timers advance first, ahead of the process loop, the model check and the game's own update.
    GlobalEngine::updateTimers();
    ProcessManager::instance().onFrame();
    ModelManager::getInstance().checkFrameUpdate();
    // Empty until start-up completes, and calling an empty std::function throws.
    if (gameUpdateFunction) gameUpdateFunction(e);
    // What the host page called since the last frame reaches the game here.
    platform::PageBridge::deliverPending();
    // Tested again because the work since preUpdate, such as the game's update, may have cleared
    // the manager. A manager that appears mid-frame gets no postUpdate without its preUpdate, as
    // track keeps its earlier value.
    if (track && GlobalEngine::telvikManager) GlobalEngine::telvikManager->postUpdate();
}

void BaseGame::disableAllInput() {
    // Off the stage this half is skipped, but InputManager is still switched; enableAllInput
    // mirrors both halves.
    if (auto* st = stage()) st->setMouseChildren(false);
    InputManager::getInstance().disableInput();
}

void BaseGame::enableAllInput() {
    if (auto* st = stage()) st->setMouseChildren(true);
    InputManager::getInstance().enableInput();
}

}  // namespace engine
