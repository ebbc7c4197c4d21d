#include "Game/Display/ui/UI_iOS_iPhone.h"

#include <algorithm>
#include <cmath>

#include "Defines.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Display/ui/HudBars.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Sounds/Sounds.h"
#include "Game/Utils/MathUtil.h"
#include "GameClassFactory.h"
#include "GameConfig.h"
#include "Global.h"
#include "QLocalization/ILocalizer.h"
#include "platform/gpu/Sprite.h"
#include "platform/gpu/TextField.h"
#include "platform/tween/Tween.h"

namespace qrx {

namespace gpu = platform::gpu;

namespace {
gpu::Sprite* hudLayer() { return Global::gameBoard ? Global::gameBoard->uiLayer().get() : nullptr; }

/// Puts a widget back into the HUD layer, which the scene empties at each round's end.
void putInHud(const std::shared_ptr<gpu::DisplayObject>& widget) {
    auto* layer = hudLayer();
    if (widget && layer && widget->parent() != layer) layer->addChild(widget);
}

double sceneScale() { return Defines::scaleXY > 0 ? Defines::scaleXY : 1; }
}  // namespace

UI_iOS_iPhone::UI_iOS_iPhone() {
    PROGRESS_BAR_MAX_WIDTH = 232 * Defines::Offset_Ratio;
    PROGRESS_BAR_MIN_WIDTH = 0;
    TimeProgressBar::MAX_WIDTH = PROGRESS_BAR_MAX_WIDTH;
    TimeProgressBar::MIN_WIDTH = PROGRESS_BAR_MIN_WIDTH;
    init();
    m_scoreDialogLayer = std::make_shared<platform::Sprite>();
    m_scoreDialogLayer->setName(SCORELAYER);
    addChild(m_scoreDialogLayer);
    m_achievementDialogLayer = std::make_shared<platform::Sprite>();
    m_achievementDialogLayer->setName(ACHIEVEMENTLAYER);
    addChild(m_achievementDialogLayer);
}

UI_iOS_iPhone::~UI_iOS_iPhone() = default;

void UI_iOS_iPhone::init() {
    if (m_initial) return;
    m_initial = true;
    auto& factory = GameClassFactory::getInstance();
    m_scoreBar = factory.createInstanceByName<ScoreBar>("ScoreBar");
    m_scoreBar->setY(4);
    m_scoreBar->setVisible(false);

    m_timeContainer = std::make_shared<gpu::Sprite>();
    m_timeContainer->setName("timeProgressBarContainer");
    m_timeBar = factory.createInstanceByName<TimeProgressBar>("TimeProgressBar");
    m_timeBar->init("time_bar_progress");
    m_timeContainer->addChild(m_timeBar);
    m_timeContainer->setVisible(false);
    resetTimeBar();

    const double size = 17 * Defines::Offset_Ratio;
    m_depthText = std::make_shared<gpu::TextField>(120 * Defines::Offset_Ratio, size * 1.4,
                                                   formatDepth(GameConfig::DirtRowsCount),
                                                   EmbeddedArt::NUMBER_FONT_NAME, size, 0xF8BC39);
    m_depthText->setHAlign("right");
    m_depthText->setVisible(false);
}

void UI_iOS_iPhone::registerGameEvents(GemBox& box) {
    m_boxConns.clear();
    m_boxConns += box.onDrilldownStart.add([this] { onDrillDown(); });
    m_boxConns += box.onTimeUpdate.add([this](int s) { onTimeUpdate(s); });
    m_boxConns += box.onScoreChange.add([this] { onScoreChange(); });
}

void UI_iOS_iPhone::initGameStart() {
    m_depthText->setText(formatDepth(GameConfig::DirtRowsCount));
    appearScoreBar();
    appearTimeBar();
}

void UI_iOS_iPhone::appearScoreBar() {
    m_scoreBar->setPauseUsable(false);
    putInHud(m_scoreBar);
    m_scoreBar->beAdded();
    m_scoreBar->setY(1);
    m_scoreBar->setX(8 * Defines::Offset_Ratio);
    m_scoreBar->setPauseUsable(true);
}

void UI_iOS_iPhone::disappearScoreBar() {
    m_scoreBar->setPauseUsable(false);
    m_scoreBar->setVisible(false);
}

void UI_iOS_iPhone::appearTimeBar() {
    if (!GameConfig::TIME_BAR_VISIBLE) return;
    putInHud(m_timeContainer);
    m_timeContainer->setVisible(true);
    m_timeContainer->setX((SIZE_NORMAL.x / sceneScale() - PROGRESS_BAR_MAX_WIDTH) / 2 - 20 * Defines::Offset_Ratio);
    m_timeContainer->setY(GameBoard::GridBoardEndY + GameBoard::TileSize * GameBoard::GridRows);
}

void UI_iOS_iPhone::disappearTimeBar() {
    m_timeContainer->setVisible(false);
    resetTimeBar();
}

void UI_iOS_iPhone::appearDrillDepth() {
    putInHud(m_depthText);
    m_depthText->setVisible(true);
    m_depthText->setX(SIZE_NORMAL.x / sceneScale() - m_depthText->width() - 8 * Defines::Offset_Ratio);
    m_depthText->setY(4);
}

void UI_iOS_iPhone::disappearDrillDepth() { m_depthText->setVisible(false); }

bool UI_iOS_iPhone::timeBarShown() const {
    return m_timeContainer->visible() && m_timeContainer->parent() && m_timeContainer->parent() == hudLayer();
}

void UI_iOS_iPhone::resetTimeBar() {
    const double length = GameConfig::TIME_LENGTH > 0 ? GameConfig::TIME_LENGTH : 1;
    const double ratio = std::min(GameConfig::TIME_START_LENGTH / length, 1.0);
    m_timeBar->update(PROGRESS_BAR_MIN_WIDTH + ratio * (PROGRESS_BAR_MAX_WIDTH - PROGRESS_BAR_MIN_WIDTH));
    m_timeBar->updateText(formatTimeLeft(static_cast<int>(GameConfig::TIME_START_LENGTH)));
}

void UI_iOS_iPhone::showReadyAnimation() {
    // The ready/go announcement ends by opening the board to the player's taps.
    Sounds::play(Sounds::NAME_SFX_READY_GO);
    GemBoxModel::setClickable(true);
}

void UI_iOS_iPhone::onScoreChange() {
    m_scoreBar->updateScoreTxt(MathUtil::number_format(static_cast<int32_t>(GemBoxModel::score())));
}

void UI_iOS_iPhone::onTimeUpdate(int seconds) {
    m_timeBar->updateText(formatTimeLeft(seconds));
    m_timeBar->updateTween(seconds);
}

void UI_iOS_iPhone::onDrillDown() {
    m_depthText->setText(formatDepth(GemBoxModel::drillDepth));
    const int d = GemBoxModel::drillDepth - GameConfig::DirtRowsCount;
    if (d < 6) return;
    const int s = static_cast<int>(GemBoxModel::score());
    const int gained = s - GemBoxModel::lastScoreForDrillDown;
    const double f = std::min(drillBonusK(d) * 0.1, 2.0);
    GemBoxModel::drillDownBonus = static_cast<int>(GemBoxModel::drillDownBonus + gained * f);
    GemBoxModel::lastScoreForDrillDown = s;
}

int UI_iOS_iPhone::drillBonusK(int d) { return static_cast<int>(std::lround((std::pow(1.02, d / 2.0) - 1) / 0.1)); }

std::string UI_iOS_iPhone::formatTimeLeft(int seconds) {
    seconds = std::max(seconds, 0);
    const int rest = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

int UI_iOS_iPhone::depthToMeter(int depth) { return (depth - GameConfig::DirtRowsCount) * 10; }

std::string UI_iOS_iPhone::formatDepth(int depth) {
    const int meters = depthToMeter(depth);
    if (Global::localizer) return Global::localizer->t("Main", "GAME_BOARD_DEPTH", {{"num", meters}});
    return std::to_string(meters) + " m";
}

void UI_iOS_iPhone::onGameStateChange(const std::string& state) {
    if (state == GameBoard::GAME_STARTED) {
        m_quitRound = false;
    } else if (state == GameBoard::GAME_OVER) {
        if (!m_quitRound) onGameOver();
    } else if (state == GameBoard::GAME_STOPPED) {
        onRoundStopped();
    }
}

void UI_iOS_iPhone::onGameOver() {
    m_result.earned = RoundRewards::fromBoard();
    m_result.bonus = GemBoxModel::drillDownBonus + GemBoxModel::specialGemBonus + GemBoxModel::powerUpBonus;
    // The friends dug up leave the player's stock; no thank-you popup exists yet.
    if (Global::player && !GemBoxModel::friendUidsToThank.empty())
        Global::player->useFriendInDirt(&GemBoxModel::friendUidsToThank);
    platform::Tween::delayedCall(1, [this] { resetGame(); });
}

void UI_iOS_iPhone::hideWidgets() {
    disappearScoreBar();
    disappearDrillDepth();
    disappearTimeBar();
}

void UI_iOS_iPhone::resetGame() {
    m_depthText->setText(formatDepth(GameConfig::DirtRowsCount));
    m_scoreBar->updateScoreTxt("0");
    m_scoreBar->updateGoldTxt("0");
    hideWidgets();
    // The controller grants the round's rewards itself (and stores its depth,
    // checks the level, counts the round), so no score dialog, missing or
    // closed early, can lose them.
    RoundRewards::grant(m_result.earned);
    platform::Tween::delayedCall(1, [] {
        if (Global::gameBoard) Global::gameBoard->raiseBGs();
    });
}

void UI_iOS_iPhone::goBack() {
    m_quitRound = true;
    resetTimeBar();
    m_depthText->setText(formatDepth(GameConfig::DirtRowsCount));
    hideWidgets();
    platform::Tween::delayedCall(1, [] {
        if (Global::gameBoard) Global::gameBoard->raiseBGs();
    });
}

void UI_iOS_iPhone::onRoundStopped() {
    // A round left from the pause panel has zeroed values: nothing of it is booked.
    m_lastStopQuit = m_quitRound || GemBoxModel::quitGameManual || GemBoxModel::restartGameManual;
    if (!m_lastStopQuit) {
        ++m_booked;
        ++Global::sessionRound;
    }
    m_quitRound = false;
    if (Global::gameBoard) Global::gameBoard->reset();
}

}  // namespace qrx
