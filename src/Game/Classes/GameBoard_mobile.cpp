#include "Game/Classes/GameBoard_mobile.h"

#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationAction.h"
#include "Engine/Init/InitializationManager.h"
#include "Game/Achievement/AchievementController.h"
#include "Game/Classes/HudView.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"

namespace qrx {

namespace {
struct MobileSlots {
    platform::Hook<std::vector<std::shared_ptr<engine::InitializationAction>>()> deferred{
        "GameBoard_mobile.deferredActions",
        [] { return std::vector<std::shared_ptr<engine::InitializationAction>>(); }};
    GameBoard_mobile::PhoneHooks hooks;
};
MobileSlots& slots() {
    static MobileSlots s;
    static const platform::ProcessResetHook resetHook([] { slots() = MobileSlots(); });
    return s;
}
}  // namespace

platform::Hook<std::vector<std::shared_ptr<engine::InitializationAction>>()>& GameBoard_mobile::deferredActions() {
    return slots().deferred;
}

GameBoard_mobile::PhoneHooks& GameBoard_mobile::phoneHooks() { return slots().hooks; }

GameBoard_mobile::GameBoard_mobile(Configure configure) : GameBoard(Deferred{}) {
    if (configure) configure();
    init();
}

GameBoard_mobile::~GameBoard_mobile() = default;

void GameBoard_mobile::init() {
    auto mgr = engine::GlobalEngine::initializationManager;
    // Without a start-up scheduler there is nothing to wait for.
    if (!mgr) {
        onStartupComplete();
        return;
    }
    m_initConn = mgr->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { onStartupComplete(); });
}

void GameBoard_mobile::onStartupComplete() {
    if (built()) return;
    m_initConn.disconnect();
    auto mgr = engine::GlobalEngine::initializationManager;
    if (mgr) {
        for (auto& a : deferredActions()()) mgr->add(a);
        m_waitingDeferred = true;
        m_initConn =
            mgr->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { onDeferredComplete(); });
        mgr->execute();
    }
    init_Ex();
    // No deferred action left to wait for (or the scheduler reports its
    // completion only once): the phase is over now.
    if (!mgr || mgr->haveAllCompleted()) onDeferredComplete();
}

void GameBoard_mobile::onDeferredComplete() {
    if (isDelayInitCompleted) return;
    m_initConn.disconnect();
    m_waitingDeferred = false;
    isDelayInitCompleted = true;
    if (isNeedStartGame) {
        isNeedStartGame = false;
        GameBoard::startGame();
    }
}

void GameBoard_mobile::init_Ex() {
    GameBoard::init();
    if (Global::stage) {
        for (const char* n : {HudView::DIALOG_LAYER_NAME, HudView::EFFECT_LAYER_NAME, HudView::TOP_LAYER_NAME}) {
            auto layer = std::make_shared<platform::Sprite>();
            layer->setName(n);
            Global::stage->addChild(layer);
        }
    }
    auto& h = phoneHooks();
    h.addAchievementsView();
    if (!hooks().userIsNew() && Global::ui && Global::ui->hasHomePage()) {
        const bool promote = h.socialPromotionDue();
        // A returning player sees the leaderboard first, also behind the login
        // promotion; waiting awards come at the next visit.
        AchievementController::getInstance().skipDisplay = true;
        if (promote) h.showHomeScreen(Defines::is_IPhone5 ? "HomeScreen_IPhone" : "HomeScreen");
        h.homePageInitMC();
        h.homePageState("LEADERBOARD", true);
        if (!promote) {
            // The first entry used the skip up: the second must not open the panel either.
            AchievementController::getInstance().skipDisplay = true;
            h.homePageState("LEADERBOARD", true);
        }
    }
    // A new player's way in is the tutorial's: its skip step, sent by "TutorialStart".
}

void GameBoard_mobile::startGame() {
    phoneHooks().hideBanner();
    if (isDelayInitCompleted) {
        GameBoard::startGame();
    } else {
        isNeedStartGame = true;
    }
}

}  // namespace qrx
