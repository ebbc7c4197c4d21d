#include "Game/Classes/PlayRound.h"

#include "ClassRegistry.h"
#include "Defines.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Classes/RoundRewards.h"
#include "Game/Core/StageEvents.h"
#include "Game/Display/Dialogs/Score/ScoreDialog_iOS_iPhone.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/GameEvent.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Models/UserData.h"
#include "Game/Sounds/Sounds.h"
#include "Global.h"
#include "ScreenClass.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"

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

std::unique_ptr<PlayRound> PlayRound::start(platform::Stage& stage, const Options& options) {
    std::unique_ptr<PlayRound> pr(new PlayRound());
    pr->m_options = options;
    pr->m_conns += stage.addEventListener(platform::Event::ENTER_FRAME, [self = pr.get()](platform::Event&) {
        // The phone scene builds once the start-up actions complete.
        if (!self->m_ready && self->scene() && self->scene()->built()) {
            self->m_ready = true;
            self->onSceneReady();
        }
        if (self->m_waitForScore) self->pressOkWhenOffered();
    });
    return pr;
}

PlayRound::~PlayRound() = default;

GameBoard* PlayRound::scene() const { return Global::gameBoard; }

void PlayRound::onSceneReady() {
    auto* board = scene();
    if (!board) return;
    m_state = board->addEventListener(GameEvent::GAME_STATE_CHANGE, [this](platform::Event&) {
        auto* b = scene();
        if (!b) return;
        // The HUD controller ends the round (the way back, rewards, the
        // bookkeeping); the next round starts a while after the stop.
        if (b->GameState() == GameBoard::GAME_OVER) {
            // The first-time tutorial would end here and mark the player as
            // no longer new; without it a new player's start would put the
            // starting values back on every launch.
            if (auto* blob = Player::blob(); blob && blob->is_new) {
                blob->setIsNew(false);
                if (Global::player) Global::player->triggerSave();
            }
        } else if (b->GameState() == GameBoard::GAME_STOPPED) {
            if (m_options.rounds == 0 || m_started < m_options.rounds) m_waitForScore = true;
        }
    });
    beginRound();
}

void PlayRound::pressOkWhenOffered() {
    // The score dialog's OK, as a player presses it once it is offered.
    auto dialog = ScoreDialog_iOS_iPhone::shownInstance();
    if (dialog) {
        if (dialog->step() != ScoreDialog_iOS_iPhone::Step::WaitingForOk || !dialog->close_btn ||
            !dialog->close_btn->enabled())
            return;
        dialog->close_btn->click();
    }
    m_waitForScore = false;
    platform::Tween::delayedCall(m_options.pause, [this] { beginRound(); });
}

void PlayRound::beginRound() {
    auto* b = scene();
    if (!b) return;
    ++m_started;
    // What power-up selection takes before a round. The loop plays on when
    // the energy runs out, as there is no screen yet to wait on.
    RoundRewards::startRound();
    b->setGameState(GameBoard::GAME_STARTED);
    b->startGame();
}

}  // namespace qrx
