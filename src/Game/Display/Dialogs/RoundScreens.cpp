/*
 * Registers the selection and pause screens, opens them and starts rounds. It also stands in for
 * the home page while that is missing: install() waits for the game scene, showSelection() opens
 * the power-up choice, its Play leads to startRound(), and the end of the round brings the
 * selection back. The listeners and the flags for one-time steps live in one shared State, which a
 * process reset replaces.
 */
#include "Game/Display/Dialogs/RoundScreens.h"

#include "Game/Classes/GameBoard.h"
#include "Game/Classes/GameBoard_iOS_iPhone.h"
#include "Game/Classes/GameBoard_mobile.h"
#include "Game/Display/Dialogs/PauseGame/PauseGameDialog.h"
#include "Game/Display/Dialogs/PauseGame/PauseGameLgoinFBTipEmptyContaner.h"
#include "Game/Display/Dialogs/PauseGame/PauseGameLoginFBViralComponent.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpItemExplain_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpItem_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectedLock_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelected_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectionDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpTipContainer_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpUnlockTipContainer_iOS_iPhone.h"
#include "Game/Display/Dialogs/ScreenServices.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/ui/UI.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/Events/GameEvent.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Sounds/Sounds.h"
#include "config/GameClassFactory.h"
#include "config/Global.h"
#include "norvo2/rad/RadClasses.h"
#include "platform/art/SymbolRegistry.h"
#include "platform/core/Connection.h"
#include "platform/core/Singleton.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"

namespace qrx {

namespace {
// The connections are scoped, so replacing the State also removes its listeners. `sceneReady`
// marks that the wait for the scene is over, `selectionWired` that the selection has its
// callbacks.
struct State {
    platform::ScopedConnection frames, roundState;
    bool sceneReady = false;
    bool selectionWired = false;
};
State& st() {
    static State s;
    // Registered on the first call of st(). The hook assigns a fresh State, so both flags are
    // false again and install() can start over.
    static const platform::ProcessResetHook reset([] { st() = State(); });
    return s;
}

/// Until the dialog registry hands the home page its parts, the home page
/// cannot lead into a round: the stand-in does.
bool homePageMissing() { return !Global::ui || !Global::ui->hasHomePage() || !HomeParts::get().dialog; }

/// The stand-in's parent for the selection: the game root, else the stage.
platform::DisplayObjectContainer* selectionParent() {
    // A child of that name that is no container fails the cast and falls through to the stage.
    // Without a stage the result is null, which showSelection() checks.
    if (Global::stage)
        if (auto root = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
                Global::stage->getChildByName(UI::MAIN_LAYER_NAME)))
            return root.get();
    return Global::stage;
}
}  // namespace

// Dialogs go through registerDialogClass, the parts inside them through registerClass. The strings
// are the names the art uses, so odd spellings such as "PauseGameLgoinFBTipEmptyContaner" must
// stay as they are.
void RoundScreens::registerClasses(platform::SymbolRegistry& r) {
    norvo2::registerDialogClass<PowerUpSelectionDialog_iOS_iPhone>(r, "PowerUpSelectionDialog_iOS_iPhone");
    norvo2::registerDialogClass<PauseGameDialog>(r, "PauseGameDialog");
    norvo2::registerDialogClass<PauseGameDialog_IPhone5>(r, "PauseGameDialog_IPhone5");
    r.registerClass<PowerUpItem_iOS_iPhone>("PowerUpItem_iOS_iPhone");
    r.registerClass<PowerUpItemExplain_iOS_iPhone>("PowerUpItemExplain_iOS_iPhone");
    r.registerClass<PowerUpSelected_iOS_iPhone>("PowerUpSelected_iOS_iPhone");
    r.registerClass<PowerUpSelectedLock_iOS_iPhone>("PowerUpSelectedLock_iOS_iPhone");
    r.registerClass<PowerUpTipContainer_iOS_iPhone>("PowerUpTipContainer_iOS_iPhone");
    r.registerClass<PowerUpUnlockTipContainer_iOS_iPhone>("PowerUpUnlockTipContainer_iOS_iPhone");
    r.registerClass<PauseGameLoginFBViralComponent>("PauseGameLoginFBViralComponent");
    r.registerClass<PauseGameLgoinFBTipEmptyContaner>("PauseGameLgoinFBTipEmptyContaner");
}

std::shared_ptr<PowerUpSelectionDialog_iOS_iPhone> RoundScreens::selectionDialog() {
    return UIManager::getInstance().getSingleDialogAs<PowerUpSelectionDialog_iOS_iPhone>("PowerUpSelectionDialog");
}

std::shared_ptr<PauseGameDialog> RoundScreens::pauseDialog(const std::string& factoryName) {
    // The factory may choose another class for the device, such as PauseGameDialog_IPhone5.
    // Without a factory, or when it has no class for the name, the plain PauseGameDialog is used.
    std::string cls = GameClassFactory::hasInstance() ? GameClassFactory::getInstance().classNameOf(factoryName) : "";
    if (cls.empty()) cls = "PauseGameDialog";
    return UIManager::getInstance().getSingleDialogAs<PauseGameDialog>(cls);
}

void RoundScreens::openPausePanel(const std::string& factoryName) {
    if (auto d = pauseDialog(factoryName)) d->show();
}

void RoundScreens::startRound(const std::vector<std::string>& picks) {
    Sounds::play(Sounds::NAME_UI_PLAY_BUTTON_SOUND);
    GemBoxModel::setClickable(false);
    // Empty entries stand for unfilled picks and are dropped: {"FireBall", "", "Super"} becomes
    // {"FireBall", "Super"}. With no picks at all the list is empty but not null.
    auto chosen = std::make_shared<std::vector<std::string>>();
    for (const auto& p : picks)
        if (!p.empty()) chosen->push_back(p);
    // Set before startGame(), so the board finds this round's picks when it starts.
    GemBoxModel::choicePowerUps = chosen;
    if (Global::gameBoard) Global::gameBoard->startGame();
}

void RoundScreens::showSelection() {
    auto d = selectionDialog();
    if (!d) return;
    auto& s = st();
    // The callbacks are set on the first call only; later calls just place and show the dialog.
    if (!s.selectionWired) {
        s.selectionWired = true;
        d->setName("power_up_selection");
        // With no leaderboard to return to, X leads straight back to the selection.
        const auto round = PowerUpSelectionDialog_iOS_iPhone::roundStart(startRound);
        // `play` and `icons` come from the same roundStart(startRound) result, so Play ends in
        // startRound(). The third callback calls showSelection() again after a delay of 0.6; by
        // then the wiring is done and is skipped.
        d->setCallbacks(
            round.play, nullptr, [] { platform::Tween::delayedCall(0.6, [] { showSelection(); }); }, round.icons);
    }
    // The parent can differ between calls, as the game root may appear after the stage was used.
    // The dialog is moved just when the parent changed, since adding it again would alter its
    // depth.
    if (auto* parent = selectionParent(); parent && d->parent() != parent) parent->addChild(d);
    // Makes a repeated call harmless while the selection is open: it is not shown a second time.
    if (!d->visible()) d->show();
}

void RoundScreens::install(platform::Stage* stage) {
    if (!stage) return;
    auto& s = st();
    // Checks on each frame, because the scene is built over time. Assigning the connection
    // replaces the one from an earlier install().
    s.frames = stage->addEventListener(platform::Event::ENTER_FRAME, [](platform::Event&) {
        auto& state = st();
        // The cast also gives null when there is no board yet, so one test covers a missing board
        // and one of another kind.
        auto* scene = dynamic_cast<GameBoard_mobile*>(Global::gameBoard);
        if (state.sceneReady || !scene || !scene->built() || !scene->isDelayInitCompleted) return;
        state.sceneReady = true;
        // The wait is over, so the frame listener goes; the state listener below takes its place.
        state.frames.disconnect();
        state.roundState = scene->addEventListener(GameEvent::GAME_STATE_CHANGE, [](platform::Event&) {
            auto* b = Global::gameBoard;
            // Until the home page and the score dialog lead back, the way back
            // from a round ends at the selection.
            if (b && b->GameState() == GameBoard::GAME_STOPPED && homePageMissing()) showSelection();
        });
        // The first selection is opened directly, since no round has ended yet that could bring it
        // through the state listener.
        if (homePageMissing()) showSelection();
    });
}

}  // namespace qrx
