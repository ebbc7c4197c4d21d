#include "Game/Classes/PlayRound.h"

#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Achievement/AchievementController.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Core/StageEvents.h"
#include "Game/Display/Dialogs/Popup/PopupDialog.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectionDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpUnlock/PowerUpUnlock_iOS_iPhone.h"
#include "Game/Display/Dialogs/RoundScreens.h"
#include "Game/Display/Dialogs/Score/ScoreDialog_iOS_iPhone.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/HomeScreen_iOS_iPhone.h"
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/GameEvent.h"
#include "Game/Models/UserData.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "config/ScreenClass.h"
#include "platform/display/Stage.h"
#include "platform/time/Scheduler.h"

namespace qrx {

void PlayRound::prepare() {
    // The phone HUD registers itself with the scene's classes.
}

void PlayRound::setScreenFacts(int w, int h) {
    Defines::fullScreenWidth = static_cast<uint32_t>(std::min(w, h));
    Defines::fullScreenHeight = static_cast<uint32_t>(std::max(w, h));
    ScreenClass::of(w, h).apply();
    StageEvents::scaleXY() = Defines::scaleXY;
    // The entry class, when on the stage, has named the device already.
    if (Defines::deviceType.empty()) Defines::deviceType = "Android";
}

void PlayRound::tap(platform::Stage& stage, const platform::DisplayObject& button) {
    auto box = button.getBounds(&stage);
    const double x = box.x + box.width / 2, y = box.y + box.height / 2;
    stage.injectPointer(platform::Stage::Pointer::Move, x, y);
    stage.injectPointer(platform::Stage::Pointer::Down, x, y);
    stage.injectPointer(platform::Stage::Pointer::Up, x, y);
}

std::unique_ptr<PlayRound> PlayRound::start(platform::Stage& stage, const Options& options) {
    std::unique_ptr<PlayRound> pr(new PlayRound());
    pr->m_stage = &stage;
    pr->m_options = options;
    pr->m_conns +=
        stage.addEventListener(platform::Event::ENTER_FRAME, [self = pr.get()](platform::Event&) { self->onFrame(); });
    return pr;
}

PlayRound::~PlayRound() = default;

GameBoard* PlayRound::scene() const { return Global::gameBoard; }

namespace {
/// Whether the player could tap `o` now: on the stage, drawn, and taking
/// input along its whole parent chain.
bool touchable(const platform::DisplayObject& o) {
    if (!o.stage() || !o.visible()) return false;
    for (const platform::DisplayObjectContainer* c = o.parent(); c; c = c->parent())
        if (!c->visible() || !c->mouseChildren()) return false;
    return true;
}

/// The button an unattended player presses next, by screen: a popup's close
/// button (the popups after a round) or the unlock popup's OK, the score
/// dialog's OK once offered, the selection's Play, the leaderboard's Play,
/// the first screen's "later".
const platform::DisplayObject* nextButton(bool& isSelectionPlay) {
    isSelectionPlay = false;
    // The achievement panel pays each waiting award, then lets the player close it.
    if (auto& ach = AchievementController::getInstance(); ach.hasView() && !ach.busy()) {
        const auto& view = ach.view();
        for (const auto& b : {view->collectButton(), view->closeButton()})
            if (view->x() == 0 && touchable(*view) && touchable(*b) && b->mouseEnabled()) return b.get();
    }
    if (auto* popup = dynamic_cast<PopupDialog*>(engine::PopupQueueManager::getInstance().getActiveDialog().get());
        popup && popup->close_Btn && touchable(*popup->close_Btn))
        return popup->close_Btn.get();
    if (auto unlock = PowerUpUnlock_iOS_iPhone::shownInstance();
        unlock && unlock->okButton && touchable(*unlock->okButton))
        return unlock->okButton.get();
    if (auto score = ScoreDialog_iOS_iPhone::shownInstance();
        score && score->step() == ScoreDialog_iOS_iPhone::Step::WaitingForOk && score->close_btn &&
        score->close_btn->enabled() && touchable(*score->close_btn))
        return score->close_btn.get();
    if (auto d = RoundScreens::selectionDialog(); d && d->playBtn && !d->playing() && touchable(*d->playBtn)) {
        isSelectionPlay = true;
        return d->playBtn.get();
    }
    auto* home = McHome_iOS_iPhone::installed();
    if (!home) return nullptr;
    if (home->uiState() == McHome_iOS_iPhone::UI_STATE_LEADERBOARD)
        if (auto board = LeaderBoardDialogMobile::getSharedInstance();
            board && board->btnPlay && touchable(*board->btnPlay))
            return board->btnPlay.get();
    if (auto& find = HomeParts::get().homeScreen)
        if (auto screen = find(); screen && screen->laterBtn && touchable(*screen->laterBtn))
            return screen->laterBtn.get();
    return nullptr;
}
}  // namespace

void PlayRound::onFrame() {
    // The phone scene builds once the start-up actions complete.
    if (!m_ready && scene() && scene()->built()) {
        m_ready = true;
        onSceneReady();
    }
    if (!m_ready || !m_options.autoplay || !scene() || scene()->GameState() == GameBoard::GAME_STARTED) return;
    bool isPlay = false;
    const platform::DisplayObject* button = nextButton(isPlay);
    if (isPlay && m_options.rounds > 0 && m_presses >= m_options.rounds) button = nullptr;
    if (button != m_waitingOn) {
        m_waitingOn = button;
        m_readySince = platform::getTimer();
    }
    if (!button) return;
    if (static_cast<double>(platform::getTimer() - m_readySince) < m_options.pause * 1000) return;
    m_waitingOn = nullptr;
    if (isPlay) ++m_presses;
    tap(*m_stage, *button);
}

void PlayRound::onSceneReady() {
    auto* board = scene();
    if (!board) return;
    m_state = board->addEventListener(GameEvent::GAME_STATE_CHANGE, [this](platform::Event&) {
        auto* b = scene();
        if (!b) return;
        if (b->GameState() == GameBoard::GAME_STARTED) {
            ++m_started;
        } else if (b->GameState() == GameBoard::GAME_OVER) {
            // The first-time tutorial would end here and mark the player as
            // no longer new; without it a new player's start would put the
            // starting values back on every launch.
            if (auto* blob = Player::blob(); blob && blob->is_new) {
                blob->setIsNew(false);
                if (Global::player) Global::player->triggerSave();
            }
        }
    });
}

}  // namespace qrx
