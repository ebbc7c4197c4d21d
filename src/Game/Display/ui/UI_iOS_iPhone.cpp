#include "Game/Display/ui/UI_iOS_iPhone.h"

#include "Game/Achievement/manager/AchievementManager.h"
#include "Game/Display/Dialogs/Popup/PopupThankFriends_iOS_iPhone.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "Engine/Managers/ErrorManager.h"
#include "Game/Classes/Effects/EffectUtil.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/GameFpsTracker.h"
#include "Game/Classes/Player.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/ui/FriendDrill.h"
#include "Game/Display/ui/FriendsInDirtBar.h"
#include "Game/Display/ui/HudBars.h"
#include "Game/Display/ui/SuperPowerUpBar.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/TileType.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/StatsTrackingManager.h"
#include "Game/Managers/TrackManager.h"
#include "Game/Sounds/Sounds.h"
#include "QLocalization/ILocalizer.h"
#include "config/ClassRegistry.h"
#include "config/Defines.h"
#include "config/GameClassFactory.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/MathUtil.h"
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

/// The power-ups whose uses the round's end reports; the friend gem and the
/// red bomb are not among them.
const std::string* const ROUND_END_POWER_UPS[] = {&TileType::CROSS_NOVA, &TileType::STAR_FALL, &TileType::SHUFFLE,
                                                  &TileType::FIREBALL, &TileType::COLOR_SPLATTER};
}  // namespace

UI_iOS_iPhone::UI_iOS_iPhone() {
    PROGRESS_BAR_MAX_WIDTH = 232 * Defines::Offset_Ratio;
    PROGRESS_BAR_MIN_WIDTH = 0;
    POWER_UP_PROGRESS_WIDTH = static_cast<int>(60 * Defines::Offset_Ratio);
    TimeProgressBar::MAX_WIDTH = PROGRESS_BAR_MAX_WIDTH;
    TimeProgressBar::MIN_WIDTH = PROGRESS_BAR_MIN_WIDTH;
    init();
    // The home page lies under the score and achievement layers.
    {
        const auto& factory = GameClassFactory::getInstance();
        const auto cls = factory.classNameOf("McHome");
        if (!cls.empty() && ClassRegistry::instance().has(cls))
            setHomePage(factory.createInstanceByName<McHome>("McHome"));
    }
    m_scoreDialogLayer = std::make_shared<platform::Sprite>();
    m_scoreDialogLayer->setName(SCORELAYER);
    addChild(m_scoreDialogLayer);
    m_achievementDialogLayer = std::make_shared<platform::Sprite>();
    m_achievementDialogLayer->setName(ACHIEVEMENTLAYER);
    addChild(m_achievementDialogLayer);
}

UI_iOS_iPhone::~UI_iOS_iPhone() = default;

void UI_iOS_iPhone::init() {
    if (!m_initial) {
        m_initial = true;
        auto& factory = GameClassFactory::getInstance();
        // The browser's bar is the one its half of the controller places and drives.
        m_scoreBar = browserRound() ? webScoreBar() : factory.createInstanceByName<ScoreBar>("ScoreBar");
        m_scoreBar->setY(4);
        m_scoreBar->setVisible(false);
        createTimeBar();
        setPowerUpUI();

        const double size = 17 * Defines::Offset_Ratio;
        m_depthText = std::make_shared<gpu::TextField>(120 * Defines::Offset_Ratio, size * 1.4,
                                                       formatDepth(GameConfig::DirtRowsCount),
                                                       EmbeddedArt::NUMBER_FONT_NAME, size, 0xF8BC39);
        m_depthText->setHAlign("right");
        m_depthText->setTouchable(false);
        m_depthText->setVisible(false);
        setFriendsInDirtBar();
        m_superPowerUpBar = std::make_shared<SuperPowerUpBar>();
    }
    // A cloud merge may bring the free drill taken on another device.
    if (!m_syncListened) {
        m_syncListened = true;
        m_conns += PlayerManager::getInstance().addEventListener(
            PlayerEvent::SYNC_SUCCESS, [this](platform::Event&) { updateImpulseBuyButton(); });
    }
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
    appearPowerUpBarUI();
    appearTimeBar();
    putInHud(m_friendsInDirtBar);
    m_friendsInDirtBar->show();
}

void UI_iOS_iPhone::appearScoreBar() {
    if (browserRound()) {
        appearWebScoreBar();
        return;
    }
    m_scoreBar->setPauseUsable(false);
    putInHud(m_scoreBar);
    m_scoreBar->beAdded();
    m_scoreBar->setY(1);
    m_scoreBar->setVisible(true);
    // The pause button becomes usable once the bar is in place.
    platform::TweenVars v;
    v.onComplete = [bar = std::weak_ptr<ScoreBar>(m_scoreBar)] {
        if (auto b = bar.lock()) b->setPauseUsable(true);
    };
    fx::tween(m_scoreBar, 0.3, {fx::Y(m_scoreBar.get(), 1)}, v);
}

void UI_iOS_iPhone::disappearScoreBar() {
    m_scoreBar->setPauseUsable(false);
    if (browserRound())
        disappearWebScoreBar();
    else
        m_scoreBar->setVisible(false);
}

void UI_iOS_iPhone::appearTimeBar() {
    if (!GameConfig::TIME_BAR_VISIBLE) return;
    setImpulseCaption();
    putInHud(m_timeContainer);
    m_timeContainer->setVisible(true);
    m_timeContainer->setX(0);
    // The bar sparkles once it is in place.
    platform::TweenVars v;
    v.onComplete = [bar = std::weak_ptr<TimeProgressBar>(m_timeBar)] {
        if (auto b = bar.lock()) b->addEffect();
    };
    // The browser's board fills the stage's height: its bar drops in over
    // the band above the grid; the phone's rises under the grid.
    const bool web = browserRound();
    if (web) {
        // It ends before the score bar's column.
        m_timeContainer->setScaleX(1);
        m_timeContainer->setScaleY(1);
        const double room = SIZE_NORMAL.x - WEB_SCORE_BAR_FROM_RIGHT - 2, w = m_timeContainer->width();
        const double fit = w > room ? room / w : 1;
        m_timeContainer->setScaleX(fit);
        m_timeContainer->setScaleY(fit);
    }
    m_timeContainer->setY(web ? -2 * m_timeContainer->height() : SIZE_NORMAL.y / sceneScale());
    const double rest = web ? WEB_TIME_BAR_Y : GameBoard::GridBoardEndY + GameBoard::TileSize * GameBoard::GridRows;
    fx::tween(m_timeContainer, 0.3, {fx::Y(m_timeContainer.get(), rest)}, v);
}

void UI_iOS_iPhone::disappearTimeBar() {
    disableImpulseButton();
    m_timeBar->hideProgressEffect();
    platform::TweenVars v;
    v.ease = platform::Ease::quadIn;
    v.onComplete = [this] {
        m_timeContainer->setVisible(false);
        resetTimeBar();
    };
    const double away = browserRound() ? -2 * m_timeContainer->height() : SIZE_NORMAL.y / sceneScale();
    fx::tween(m_timeContainer, 0.3, {fx::Y(m_timeContainer.get(), away)}, v);
}

void UI_iOS_iPhone::appearDrillDepth() {
    // The number font is registered by the dialog start-up, after the HUD is built.
    m_depthText->setFontName(EmbeddedArt::NUMBER_FONT_NAME);
    putInHud(m_depthText);
    m_depthText->setVisible(true);
    if (browserRound()) {
        // The browser's slides in from the right to beside the board's dirt band.
        m_depthText->setHAlign("left");
        m_depthText->setY(WEB_DEPTH_TEXT_Y);
        m_depthText->setX(WEB_DEPTH_TEXT_AWAY_X);
        fx::tween(m_depthText, 0.3, {fx::X(m_depthText.get(), WEB_DEPTH_TEXT_X)});
        return;
    }
    // Right-aligned, off the right edge, sliding in over the second-lowest grid row.
    m_depthText->setY(GameBoard::GridBoardEndY + GameBoard::TileSize * (GameBoard::GridRows - 2));
    m_depthText->setX(SIZE_NORMAL.x / sceneScale() + 50 * Defines::Offset_Ratio);
    fx::tween(
        m_depthText, 0.3,
        {fx::X(m_depthText.get(), SIZE_NORMAL.x / sceneScale() - m_depthText->width() - 8 * Defines::Offset_Ratio)});
}

void UI_iOS_iPhone::disappearDrillDepth() {
    platform::TweenVars v;
    v.ease = platform::Ease::quadIn;
    v.onComplete = [this] { m_depthText->setVisible(false); };
    const double away =
        browserRound() ? WEB_DEPTH_TEXT_AWAY_X : SIZE_NORMAL.x / sceneScale() + 50 * Defines::Offset_Ratio;
    fx::tween(m_depthText, 0.3, {fx::X(m_depthText.get(), away)}, v);
}

bool UI_iOS_iPhone::timeBarShown() const {
    return m_timeContainer->visible() && m_timeContainer->parent() && m_timeContainer->parent() == hudLayer();
}

void UI_iOS_iPhone::resetTimeBar() {
    const double length = GameConfig::TIME_LENGTH > 0 ? GameConfig::TIME_LENGTH : 1;
    const double ratio = std::min(GameConfig::TIME_START_LENGTH / length, 1.0);
    m_timeBar->update(PROGRESS_BAR_MIN_WIDTH + ratio * (PROGRESS_BAR_MAX_WIDTH - PROGRESS_BAR_MIN_WIDTH));
    m_timeBar->updateText(formatTimeLeft(static_cast<int>(GameConfig::TIME_START_LENGTH)));
}

void UI_iOS_iPhone::onScoreChange() {
    // The phone bar formats the score itself, at most once per drawn frame.
    if (auto* phone = dynamic_cast<ScoreBar_iOS_iPhone*>(m_scoreBar.get()))
        phone->markScoreDirty();
    else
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
        // No popup is asked for while the round runs.
        PopupManager::getInstance().pushState(PopupManager::QUIET);
        GameFpsTracker::start();
        StatsTrackingManager::instance().recordMusicAndSoundStatusPerRound();
        m_quitRound = false;
        // The home page's parts leave while a round runs, and no round runs
        // under the first screen.
        if (auto* home = dynamic_cast<McHome_iOS_iPhone*>(homePage().get())) home->leaveForRound();
        m_impulseTimes = 0;
        m_impulseSuccessTimes = 0;
        AchievementManager::getInstance().startRound();
    } else if (state == GameBoard::GAME_OVER) {
        // The round's low frame rate; a round without a press reports 0.
        GameFpsTracker::stop();
        TrackManager::getInstance().perf(TrackManager::VEKTrackPerfMetricFPS, GameFpsTracker::avrFPS, "game_average");
        if (!m_quitRound) onGameOver();
    } else if (state == GameBoard::GAME_STOPPED) {
        PopupManager::getInstance().popState();  // before the round's popups are scheduled
        onRoundStopped();
    }
}

void UI_iOS_iPhone::onGameOver() {
    // Everything the stop reports is taken now: the board's disposal comes first.
    m_result = Outcome{};
    m_result.earned = RoundRewards::fromBoard();
    m_result.bonus = GemBoxModel::drillDownBonus + GemBoxModel::specialGemBonus + GemBoxModel::powerUpBonus;
    m_result.secondsPlayed = GemBoxModel::timeTotal - GemBoxModel::timeLeft;
    m_result.rushes = GemBoxModel::rushModeTimesCount;
    m_result.powerUpsPicked = GemBoxModel::choicePowerUps ? static_cast<int>(GemBoxModel::choicePowerUps->size()) : 0;
    m_result.friendsDugUp = static_cast<int>(GemBoxModel::friendUidsToThank.size());
    for (const std::string* type : ROUND_END_POWER_UPS)
        if (const int n = GemBoxModel::getPowerUpUseCount(*type); n > 0) m_result.powerUpUses[*type] = n;
    // A configured NPC friend is not thanked and was never in the stock: it is
    // only marked as seen. The real friends dug up leave the player's stock.
    m_thank_friends.clear();
    for (const auto& id : GemBoxModel::friendUidsToThank) {
        if (const SocialFIDNPCRecord* npc = GameConfig::getSocialFIDNPC(id)) {
            if (Global::player && !npc->seenFlag.empty()) Global::player->setSeenFlag(npc->seenFlag, true);
            continue;
        }
        m_thank_friends.push_back(id);
    }
    if (Global::player && !m_thank_friends.empty()) Global::player->useFriendInDirt(&m_thank_friends);
    // The round goes on to its grant once: 1 s after the thank-you popup has
    // closed, or 1 s from now when there is nobody to thank or no popup to be had.
    auto resetLater = [this, done = std::make_shared<bool>(false)] {
        if (*done) return;
        *done = true;
        platform::Tween::delayedCall(1, [this] { resetGame(); });
    };
    // The browser thanks the friends in the combo after the round.
    if (!browserRound() && PopupThankFriends_iOS_iPhone::showFor(m_thank_friends, resetLater))
        AchievementManager::getInstance().checkFIDUseRound(static_cast<uint32_t>(m_thank_friends.size()));
    else
        resetLater();
}

void UI_iOS_iPhone::hideWidgets() {
    disappearScoreBar();
    disappearDrillDepth();
    disappearTimeBar();
    disappearPowerUpBarUI();
    m_friendsInDirtBar->hide();
    m_superPowerUpBar->hide();
    if (m_friendDrill) m_friendDrill->hide();
}

void UI_iOS_iPhone::resetGame() {
    m_depthText->setText(formatDepth(GameConfig::DirtRowsCount));
    m_scoreBar->updateScoreTxt("0");
    m_scoreBar->updateGoldTxt("0");
    m_scoreBar->hideScoreMultiplerNotification();
    hideWidgets();
    appearScoreBoard();
    platform::Tween::delayedCall(1, [] {
        if (Global::gameBoard) Global::gameBoard->raiseBGs();
    });
}

void UI_iOS_iPhone::goBack() {
    m_quitRound = true;
    // Icons still flying in from the selection go with the round.
    for (auto& icon : m_orders)
        if (icon->parent()) icon->removeFromParent();
    m_orders.clear();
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
        checkRoundAchievements();
        try {
            bookLeaderboard(m_result.total());
        } catch (const std::exception& e) {
            // The local database refused the score rows (disk full, file held
            // elsewhere): the round still ends and its popups still come.
            engine::ErrorManager::addError(std::string("UI_iOS_iPhone.onRoundStopped: booking the round failed: ") +
                                           e.what());
        }
        ++m_booked;
        ++Global::sessionRound;
    }
    m_quitRound = false;
    if (Global::gameBoard) Global::gameBoard->reset();
    // The popups the round earned, then the home page's score state.
    if (!m_lastStopQuit) afterRoundBooked();
}

void UI_iOS_iPhone::checkRoundAchievements() {
    auto& a = AchievementManager::getInstance();
    const int ft = depthToMeter(m_result.earned.depth);
    const auto& chosen = GemBoxModel::choicePowerUps;
    const size_t picked = chosen ? chosen->size() : 0;
    a.checkDrill(ft);
    if (picked == 0) a.checkDrillNoPU(ft);
    if (picked == 1 && chosen->front() == "ScrambleBomb") a.checkShuffleDrill(ft);
    a.checkDrillRound(ft);
    if (picked == 3) a.checkAllPowerupRound();
    a.checkVorsherRound();
    a.checkSuperKalithRound();
    a.checkShuffleRoundUse();
    a.endRound();
}

// ---- friends-in-dirt bar ----------------------------------------------------------

void UI_iOS_iPhone::setFriendsInDirtBar() {
    m_friendsInDirtBar = std::make_shared<FriendsInDirtBar>();
    putInHud(m_friendsInDirtBar);
}

std::optional<platform::Point> UI_iOS_iPhone::friendIconCentre(const std::string& uid) const {
    auto holder = m_friendsInDirtBar ? m_friendsInDirtBar->getFriendIconByQid(uid) : nullptr;
    if (!holder || !holder->stage()) return std::nullopt;
    const auto b = holder->getBounds(nullptr);
    return platform::Point{b.x + b.width / 2, b.y + b.height / 2};
}

void UI_iOS_iPhone::flyFriendIcon(const std::string& uid, platform::Point to, double cellSize) {
    auto* board = Global::gameBoard;
    auto holder = m_friendsInDirtBar ? m_friendsInDirtBar->getFriendIconByQid(uid) : nullptr;
    const auto from = friendIconCentre(uid);
    if (!board || !board->effectLayer() || !holder || !from) return;
    auto& layer = *board->effectLayer();
    const double w0 = holder->width() / holder->scaleX(), h0 = holder->height() / holder->scaleY();
    if (w0 <= 0 || h0 <= 0) return;
    // Into the effect layer at the same place, turning about its centre.
    holder->removeFromParent();
    holder->alignPivotCenter();
    const auto start = layer.globalToLocal(gpu::Point{from->x, from->y});
    holder->setPosition(start.x, start.y);
    layer.addChild(holder);
    const auto end = layer.globalToLocal(gpu::Point{to.x, to.y});
    const auto edge = layer.globalToLocal(gpu::Point{to.x + cellSize, to.y});
    const double cell = std::abs(edge.x - end.x);
    platform::TweenVars grow;
    grow.ease = platform::Ease::backOut;
    fx::tween(holder, 0.2, {fx::ScaleX(holder.get(), (w0 + 20) / w0), fx::ScaleY(holder.get(), (h0 + 20) / h0)}, grow);
    platform::TweenVars fly;
    fly.delay = 0.2;
    fly.overwrite = false;
    fly.onComplete = [weak = std::weak_ptr<gpu::Sprite>(holder)] {
        if (auto h = weak.lock()) h->removeFromParent(true);
    };
    fx::tween(holder, 0.3,
              {fx::X(holder.get(), end.x), fx::Y(holder.get(), end.y), fx::ScaleX(holder.get(), cell / w0),
               fx::ScaleY(holder.get(), cell / h0)},
              fly);
}

void UI_iOS_iPhone::removeFriendItemByQid(const std::string& uid) {
    if (m_friendsInDirtBar) m_friendsInDirtBar->removeFriendItemByQid(uid);
}

void UI_iOS_iPhone::showNextFriendInDirtDepth() {
    if (m_friendsInDirtBar) m_friendsInDirtBar->showNextFriendInDirtDepth();
}

}  // namespace qrx
