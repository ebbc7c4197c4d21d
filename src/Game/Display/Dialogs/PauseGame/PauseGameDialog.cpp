/*
 * Runs the pause panel and the three ways out of it. show opens it and sets m_open, which lets the
 * first button action or close through and turns later ones away. Resume lifts the pause and
 * closes; Restart and Quit each set their own flag in GemBoxModel and share leaveCurrentGame,
 * which clears the round, navigates back and closes last. close takes down only the panel, so the
 * state of the round must be settled by whoever calls it.
 */
#include "Game/Display/Dialogs/PauseGame/PauseGameDialog.h"

#include "Engine/LocalDB/ORMDelaySaveToDBQueue.h"
#include "Engine/Utils/FlashPlayerUtils.h"
#include "Game/Classes/Effects/EffectManager.h"
#include "Game/Classes/Effects/EffectPool.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Display/Dialogs/PauseGame/PauseGameLoginFBViralComponent.h"
#include "Game/Display/Dialogs/ScreenServices.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/Guide/Guide.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Sounds/SoundManager.h"
#include "Game/Sounds/Sounds.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/gpu/Sprite.h"
#include "platform/tween/Tween.h"

namespace qrx {

using QLocalization::QLoc;

PauseGameDialog::PauseGameDialog() {
    declareMember("resumeBtn", resumeBtn);
    declareMember("restartBtn", restartBtn);
    declareMember("quitBtn", quitBtn);
    declareMember("tip", tip);
    setVisible(false);
}

PauseGameDialog::~PauseGameDialog() = default;

std::string PauseGameDialog::getTitleString() { return QLoc::t("Dialogs", "PauseGameTitle"); }

void PauseGameDialog::initDisplay() {
    QBaseDialog::initDisplay();
    if (titleTxt) titleTxt->setText(getTitleString());
    if (resumeBtn) {
        resumeBtn->setText(QLoc::t("Dialogs", "ResumeGame"));
        // The callbacks use this, so their connections are kept in m_buttons, a member of the
        // panel.
        m_buttons += resumeBtn->addReleaseOnce([this] { onResumeGame(); });
    }
    if (restartBtn) {
        restartBtn->setText(QLoc::t("Dialogs", "RestartGame"));
        m_buttons += restartBtn->addReleaseOnce([this] { onReStartGame(); });
    }
    if (quitBtn) {
        quitBtn->setText(QLoc::t("Dialogs", "QuitGame"));
        m_buttons += quitBtn->addReleaseOnce([this] { onQuitGame(); });
    }
}

void PauseGameDialog::count(const std::string& action) {
    // Only the Logon state counts as a Facebook user; every other login state is reported as
    // anonymous.
    const bool on = FacebookManager::getInstance().LoginState == FacebookManager::LoginState_Logon;
    ScreenServices::get().count("game_play", "pause_panel", on ? "facebook_user" : "anonymous_user", action);
}

void PauseGameDialog::show() {
    if (tip) tip->show();
    count("view");
    if (tip) tip->changeTheTip();
    if (Global::stage)
        if (auto layer = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
                Global::stage->getChildByName(UI::DIALOG_LAYER_NAME)))
            layer->addChild(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()));
    doLayout();
    setVisible(true);
    setMouseEnabled(true);
    setMouseChildren(true);
    m_open = true;
    // Effects stay muted until close calls setSoundManagerSFX. Loops that are already playing are
    // stopped separately on the next line.
    SoundManager::mute();
    Sounds::stopAnyLoopingSounds();
    ScreenServices::get().showBannerAd();
    // The delayed database writes run at high speed while the board stands still; onResumeGame
    // lowers the speed again before play goes on.
    engine::ORMDelaySaveToDBQueue::getInstance().setWriteSpeedHigh();
}

void PauseGameDialog::close() {
    if (!m_open) return;
    // Cleared before the rest, so a call that comes back here while the panel is being taken down
    // returns at the test above.
    m_open = false;
    if (tip) tip->close();
    ScreenServices::get().hideBannerAd();
    setVisible(false);
    setMouseEnabled(false);
    setMouseChildren(false);
    if (parent()) parent()->removeChild(this);
    Sounds::setSoundManagerSFX();
    QBaseDialog::close();
}

void PauseGameDialog::onResumeGame() {
    if (!m_open) return;
    count("resume");
    // The pause is lifted here and not in close, because close also ends the Restart and Quit
    // paths, where the old round must not start moving again.
    GemBoxModel::pauseGame = false;
    platform::Tween::resumeAll();
    engine::ORMDelaySaveToDBQueue::getInstance().setWriteSpeedLow();
    close();
}

void PauseGameDialog::onReStartGame() {
    if (!m_open) return;
    count("restart");
    // Set before leaveCurrentGame, so the flag is already in place when that method calls goBack.
    GemBoxModel::restartGameManual = true;
    leaveCurrentGame();
}

void PauseGameDialog::onQuitGame() {
    if (!m_open) return;
    count("quit");
    GemBoxModel::quitGameManual = true;
    leaveCurrentGame();
}

void PauseGameDialog::leaveCurrentGame() {
    // The score has to be handed over before setScore(0) below, or the check would see 0.
    ScreenServices::get().checkScoreQuit(GemBoxModel::score());
    GemBoxState::inHurrah = false;
    GemBoxState::inGameOver = true;
    GemBoxModel::setScore(0);
    // The bonuses and the depth are static state of GemBoxModel and outlive the round, so they are
    // cleared along with the score.
    GemBoxModel::drillDownBonus = 0;
    GemBoxModel::specialGemBonus = 0;
    GemBoxModel::powerUpBonus = 0;
    GemBoxModel::drillDepth = 0;
    Sounds::stopAnyLoopingSounds();
    EffectManager::removeAllEffect();
    if (Global::guide) Global::guide->cleanUp();
    if (auto* scene = Global::gameBoard) {
        scene->effectLayer()->removeChildren();
        scene->uiLayer()->removeChildren();
        scene->particleLayer()->removeChildren();
        // Made after the pause, so it runs although the round's own tweens stay frozen.
        std::weak_ptr<GemBox> box = scene->gemBox();
        // The layers are emptied at once but the box is disposed of one second later. Only a weak
        // pointer is kept, so a box that is gone by then is skipped, and the entityDisposed test
        // prevents a second dispose.
        platform::Tween::delayedCall(1, [box] {
            if (auto b = box.lock())
                if (!b->entityDisposed()) b->dispose();
        });
    }
    engine::FlashPlayerUtils::forceGarbageCollection();
    EffectPool::getInstance().cleanup();
    ParticlePool::getInstance().cleanup();
    // Going back is done only where the current UI is a UI_iOS_iPhone; with another type, or none,
    // the cast gives null and just the panel closes.
    if (auto* ui = dynamic_cast<UI_iOS_iPhone*>(Global::ui.get())) ui->goBack();
    // Comes last, so m_open stays true and panelOpen keeps reporting the panel as up during the
    // whole clean-up.
    close();
}

}  // namespace qrx
