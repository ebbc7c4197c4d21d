/*
 * Builds the layered scene around a round of play, scrolls its backgrounds at different speeds and
 * drives the board between its stopped, started and over states. init stacks the layers, makes the
 * HUD and the guide and rests the scenery at its start position; startGame then makes a GemBox
 * with its view and tweens everything into place. During play setDirtY moves the scenery, adds
 * pieces as it runs out and hides those off screen. raiseBGs tweens the scenery back and ends in
 * stopGame. The background layer is flattened once it comes to rest, so code that changes it has
 * to flatten or unflatten it as well.
 */
#include "Game/Classes/GameBoard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "Engine/GlobalEngine.h"
#include "Game/Classes/BoardView.h"
#include "Game/Classes/CollectionPanel.h"
#include "Game/Classes/Effects/EffectManager.h"
#include "Game/Classes/Effects/EffectPool.h"
#include "Game/Classes/Effects/EffectUtil.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/HudView.h"
#include "Game/Core/BoardNode.h"
#include "Game/Events/GameEvent.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/Test/PlugIn.h"
#include "config/Defines.h"
#include "config/GameClassFactory.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/Rndm.h"
#include "platform/core/Singleton.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Juggler.h"
#include "platform/gpu/ParticleSystem.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tween.h"

namespace qrx {

namespace gpu = platform::gpu;

namespace {
std::map<std::string, std::string>& powerupClasses() {
    static std::map<std::string, std::string> m;
    return m;
}
struct HookSlot {
    SceneHooks hooks;
};
// The first call also registers the reset hook, which empties both the hooks and the power-up map.
// The slot is assigned in place, so a reference obtained from hooks() stays valid across a reset.
HookSlot& hookSlot() {
    static HookSlot s;
    static const platform::ProcessResetHook resetHook([] {
        hookSlot() = HookSlot();
        powerupClasses().clear();
    });
    return s;
}
double uiWidth() { return HudView::SIZE_NORMAL.x; }
// Falls back to 1 for an unset or negative scale, because addRockRow divides by it.
double scale() { return Defines::scaleXY > 0 ? Defines::scaleXY : 1; }
void setStageFrameRate(double fps) {
    if (Global::stage) Global::stage->setFrameRate(fps);
}
}  // namespace

SceneHooks& GameBoard::hooks() { return hookSlot().hooks; }

const std::vector<std::string>& GameBoard::powerupAssetNames() {
    static const std::vector<std::string> names = {
        "PowerUpBarBorder",      "PowerUpBarBackground",  "PowerUpIconDarkblue",
        "PowerUpIconPurple",     "PowerUpIconYellow",     "PowerUpIconGreen",
        "PowerUpIconOrange",     "PowerUpProgressYellow", "PowerUpProgressDarkblue",
        "PowerUpProgressPurple", "PowerUpProgressGreen",  "PowerUpProgressOrange",
        "Select3x3Class",        "SelectAdd5sClass",      "SelectClear3ColsClass",
        "SelectDyeClass",        "SelectFreeze5sClass",   "SelectOneColClass",
        "SelectOneRowClass",     "SelectScrambleClass",   "RainbowIcon",
        "NuclearIcon",           "SplatterIcon",          "FireBallIcon"};
    return names;
}

// An empty string means the name has no entry, or that the bundle supplied an empty one; callers
// cannot tell the two apart.
std::string GameBoard::powerupAsset(const std::string& name) {
    auto it = powerupClasses().find(name);
    return it == powerupClasses().end() ? std::string() : it->second;
}

// Asks `bundle` for each known name and stores the answer only when it returns true. Names it
// declines keep the entry of an earlier call, and a null `bundle` changes nothing.
void GameBoard::initPowerupAssets(const std::function<bool(const std::string&, std::string&)>& bundle) {
    // Called for its side effect: it makes sure the reset hook that clears the map exists before
    // the map is filled.
    hookSlot();
    for (const auto& n : powerupAssetNames()) {
        std::string cls;
        if (bundle && bundle(n, cls)) powerupClasses()[n] = cls;
    }
}

// Restores the shared layout numbers only. Layers already placed stay where they are until reset,
// setDirtY or a tween reads the numbers again.
void GameBoard::resetLayout() {
    TileSize = 40;
    GridCols = 10;
    GridRows = 12;
    GridBoardInitY = 286;
    GridBoardEndX = 71;
    GridBoardEndY = 120;
    EnvBgLongInitY = 0;
    EnvBgLongEndY = -200;
    EnvBgKalithInitX = 0;
    EnvBgKalithInitY = 73;
    EnvBgBoxInitX = 141;
    EnvBgBoxInitY = 229;
    EnvBgMidInitY = 505;
    EnvBgMidEndY = -68;
    EnvBgCloseInitY = 595;
    EnvBgCloseEndY = -110;
    EnvBgLongMoveRatio = 0.068;
    EnvBgMidMoveRatio = 0.813;
    EnvBgCloseMoveRatio = 1;
    HudView::SIZE_NORMAL = HudView::Size{};
}

// The board is already published in Global::gameBoard when init runs, so whatever init creates can
// find it there.
GameBoard::GameBoard() : GameBoard(Deferred{}) { init(); }

GameBoard::GameBoard(Deferred) { Global::gameBoard = this; }

// The dispose timer's callback holds a raw `this`, so it must be cancelled here. The global is
// cleared only if it still points to this board, which leaves a newer board's registration alone.
GameBoard::~GameBoard() {
    if (m_disposeTimer) platform::clearTimeout(m_disposeTimer);
    if (Global::gameBoard == this) Global::gameBoard = nullptr;
}

// A miss is logged for optional pieces too. With `required` false the result can be null and the
// caller has to check it.
std::shared_ptr<gpu::Image> GameBoard::bgImage(const std::string& logicalName, bool required) {
    auto img = EmbeddedArt::getGpuAssetInstance(GameConfig::getTextureName(logicalName));
    if (!img) {
        engine::GlobalEngine::log("GameBoard", "--------GameBoard init error----------" + logicalName);
        // The far image and the middle top piece are required; stand in with
        // an empty piece so the layers keep their geometry.
        if (required) img = std::make_shared<gpu::Image>(gpu::Texture::fromColor(1, 1, 0));
    }
    return img;
}

void GameBoard::init() {
    _bgLayer = std::make_shared<gpu::Sprite>();
    _gridLayer = std::make_shared<gpu::Sprite>();
    _uiLayer = std::make_shared<gpu::Sprite>();
    _effectLayer = std::make_shared<gpu::Sprite>();
    _particleLayer = std::make_shared<gpu::Sprite>();
    // The effect and particle layers lie above the grid and the UI, so they are made untouchable
    // to keep them from catching touches meant for those.
    _bgLayer->setTouchable(false);
    _effectLayer->setTouchable(false);
    _particleLayer->setTouchable(false);
    addChild(_bgLayer);
    addChild(_gridLayer);
    addChild(_uiLayer);
    addChild(_effectLayer);
    addChild(_particleLayer);
    _gridLayer->setPosition(GridBoardEndX, GridBoardInitY);

    _longBgContainer = std::make_shared<gpu::Sprite>();
    _longBg = bgImage("EnvBgLong");
    _longBg->setY(EnvBgLongInitY);
    _bgKalith = bgImage("EnvBgKalith", false);
    if (_bgKalith) _bgKalith->setPosition(EnvBgKalithInitX, EnvBgKalithInitY);
    _bgBox = bgImage("EnvBgBox", false);
    if (_bgBox) _bgBox->setPosition(EnvBgBoxInitX, EnvBgBoxInitY);
    _longBgContainer->addChild(_longBg);
    if (_bgKalith) _longBgContainer->addChild(_bgKalith);
    if (_bgBox) _longBgContainer->addChild(_bgBox);

    auto midTop = bgImage("EnvBgMidTop");
    _bgContents.push_back(midTop);
    // Kept apart from the layer's own height, which grows as pieces are added; setDirtY measures
    // its refill limit from this first piece.
    _minBgTopHeight = midTop->height();
    _midBg = std::make_shared<gpu::Sprite>();
    _midBg->setY(EnvBgMidInitY);
    _midBg->addChild(midTop);

    _layerIndex = 0;
    _closeBg = std::make_shared<gpu::Sprite>();
    // The first row is added untracked: it sets _closeBgTopHeight and stays out of _bgContents, so
    // hideOffScreen does not touch it. Without a record 0 the close layer starts empty.
    if (const auto* rock = GameConfig::getLayerRock(0)) {
        _layerRepeat = rock->repeat;
        _closeBg->setY(EnvBgCloseInitY);
        addRockRow(rock, 0, false);
    }
    _bgLayer->addChild(_longBgContainer);
    _bgLayer->addChild(_midBg);
    _bgLayer->addChild(_closeBg);
    _bgLayer->setName("bgLayer");
    _gridLayer->setName("gridLayer");
    _uiLayer->setName("uiLayer");
    _effectLayer->setName("effectLayer");
    _particleLayer->setName("particleLayer");

    hooks().installDebugKeys();
    // Assigned directly, not through setGameState, so neither the HUD nor any listener is told of
    // a change while the board is still being built.
    _gameState = GAME_STOPPED;

    auto& factory = GameClassFactory::getInstance();
    Global::ui = factory.createInstanceByName<HudView>("UI");
    if (Global::stage && Global::ui) {
        Global::ui->setName("UI");
        Global::stage->addChild(Global::ui);
        // The GPU layer's overlay (the tutorial's mask, tips and arrows, the
        // tile tips) lies over the HUD and the home page, under the dialog layers.
        if (Global::gameGpuLayer) {
            auto overlay = Global::gameGpuLayer->nativeOverlay();
            Global::stage->addChildAt(overlay, Global::stage->getChildIndex(Global::ui.get()) + 1);
        }
    }
    _collectionPanel = factory.createInstanceByName<CollectionPanel>("CollectionPanel");
    if (_collectionPanel) {
        // Parks the panel with its left edge on the HUD's right edge, just out of view.
        _collectionPanel->setPosition(HudView::SIZE_NORMAL.x,
                                      HudView::SIZE_NORMAL.y - _collectionPanel->kalithHeight());
        addChild(_collectionPanel);
    }
    hooks().makeGuide();

    // A new player's round is repeatable: the seed is applied now and also kept in m_roundSeed, so
    // startGame can apply it again after other code has drawn random numbers in between.
    if (hooks().blobIsNew()) {
        Rndm::sSetSeed(TUTORIAL_SEED);
        m_roundSeed = TUTORIAL_SEED;
        hooks().guideTrigger("TutorialStart");
        Global::startIdle = false;
        userIsNew = true;
    } else {
        Rndm::sSetSeed(1025921153u);
        userIsNew = false;
        if (GameConfig::ENABLE_ASPIRATION_DIALOG) setKalithVisible(false);
    }
    reset();
    if (!userIsNew && Global::ui && Global::ui->hasHomePage()) {
        Global::ui->showHomePage();
        if (Global::testMode) platform::setTimeout([] { hooks().weeklyPrizeCheck(); }, 1000);
        hooks().landedOnHome();
    }
    hooks().statsCount("loadingSteps", "GameBoardCreated");
    m_built = true;
}

// `entryPtr` must point to a LayerRockRecord; it is cast unchecked and must not be null. With
// `track` the two pieces join _bgContents and are hidden when off screen.
void GameBoard::addRockRow(const void* entryPtr, double y, bool track) {
    const auto* rock = static_cast<const LayerRockRecord*>(entryPtr);
    auto left = EmbeddedArt::getGpuAssetInstance(rock->leftLayer);
    auto right = EmbeddedArt::getGpuAssetInstance(rock->rightLayer);
    if (!left) left = std::make_shared<gpu::Image>(gpu::Texture::fromColor(1, 1, 0));
    if (!right) right = std::make_shared<gpu::Image>(gpu::Texture::fromColor(1, 1, 0));
    if (!track) _closeBgTopHeight = left->height();
    left->setPosition(0, y);
    // Puts the right piece's far edge on the HUD's right edge, in layer units. With a HUD 800
    // wide, scale 2 and a piece 200 wide, x is (800 - 400) / 2 = 200, so the piece ends at 400,
    // which is 800 once scaled.
    right->setPosition((uiWidth() - right->width() * scale()) / scale(), y);
    _closeBg->addChild(left);
    _closeBg->addChild(right);
    if (track) {
        _bgContents.push_back(left);
        _bgContents.push_back(right);
    }
}

// Setting the current state again does nothing, so the start and end work runs once per change.
// The state is stored first, then the board's own work runs, then the HUD is told, and the event's
// listeners come last.
void GameBoard::setGameState(const std::string& state) {
    if (state == _gameState) return;
    _gameState = state;
    if (state == GAME_STARTED)
        onStarted();
    else if (state == GAME_OVER)
        onOver();
    if (Global::ui) Global::ui->onGameStateChange(state);
    GameEvent e(GameEvent::GAME_STATE_CHANGE, this);
    dispatchEvent(e);
}

void GameBoard::onStarted() {
    PlugIn::getInstance().addEventListener();
    GemBoxModel::gameStartTime = static_cast<double>(platform::getTimer()) / 1000.0;
    const bool newUser = hooks().userIsNew();
    std::string label;
    // The first start by a player who is no longer new gets the label and the milestone; later
    // starts are counted with an empty label. New users are not counted and do not use up the
    // flag.
    if (!hooks().hasSeenFlag("seen_fist_play") && !newUser) {
        label = "play_round_1";
        hooks().milestone("game_start");
        hooks().setSeenFlag("seen_fist_play");
    }
    if (!newUser) hooks().dialogCount("game", "start", "", label);
    hooks().setSaveQueueInterval(1000);
}

// Empties the layers before the pools are cleaned up. This also takes the hint view off the effect
// layer, which is why startGame adds it again.
void GameBoard::onOver() {
    EffectManager::removeAllEffect();
    hooks().guideCleanUp();
    _effectLayer->removeChildren();
    _uiLayer->removeChildren();
    _particleLayer->removeChildren();
    EffectPool::getInstance().cleanup();
    ParticlePool::getInstance().cleanup();
    // The timer remembers this round's box weakly. If a new round has replaced _gemBox by the time
    // it fires, the new box is not touched, and an old one already gone is skipped.
    std::weak_ptr<GemBox> weak = _gemBox;
    if (m_disposeTimer) platform::clearTimeout(m_disposeTimer);
    m_disposeTimer = platform::setTimeout(
        [this, weak] {
            m_disposeTimer = 0;
            if (auto box = weak.lock())
                if (!box->entityDisposed()) box->dispose();
        },
        BOARD_DISPOSE_DELAY_MS);
    hooks().forceGc();
    hooks().setSaveQueueInterval(200);
}

// Each layer moves by its own ratio, which gives the depth. With the resetLayout values, d = -100
// puts the far layer at -200 - 10.2 = -210.2, the middle one at -68 - 121.95 = -189.95 and the
// close one at -110 - 150 = -260.
void GameBoard::setDirtY(double d) {
    _dirtY = d;
    _longBgContainer->setY(d == 0 ? EnvBgLongInitY : EnvBgLongEndY + d * EnvBgLongMoveRatio * 1.5);
    _midBg->setY(EnvBgMidEndY + d * EnvBgMidMoveRatio * 1.5);
    _closeBg->setY(EnvBgCloseEndY + d * EnvBgCloseMoveRatio * 1.5);

    // The layers' heights change only when a piece is added, not on every
    // scroll step: kept bounds (the layers are neither scaled nor turned, so
    // their height in their own space is their height in the scene's).
    const double midHeight = _midBg->keptBounds().height;
    // Adds at most one piece per call, so a large jump is caught up over later calls. With a top
    // piece 500 high the limit is -68 + 500 + 200 = 632; at d = 0 the layer ends at 432, so a
    // piece is added at 499, overlapping by one unit to hide the seam.
    if (_midBg->y() + midHeight < EnvBgMidEndY + _minBgTopHeight + 200) {
        if (auto piece = bgImage("EnvBgMidRepeat", false)) {
            piece->setY(midHeight - 1);
            _midBg->addChild(piece);
            _bgContents.push_back(piece);
        }
    }
    const double closeHeight = _closeBg->keptBounds().height;
    if (_closeBg->y() + closeHeight < EnvBgCloseEndY + _closeBgTopHeight + 200) {
        bool fresh = false;
        // _layerRepeat counts the rows of the current record, including the one just placed. A
        // repeat of 3 gives the first row, two more as it drops to 1, and then the next record
        // begins.
        if (_layerRepeat <= 1) {
            ++_layerIndex;
            fresh = true;
        } else {
            --_layerRepeat;
        }
        if (const auto* rock = GameConfig::getLayerRock(_layerIndex)) {
            if (fresh) _layerRepeat = rock->repeat;
            addRockRow(rock, closeHeight, true);
        }
    }
    hideOffScreen();
}

// setDirtY(0) leaves the middle and close layers at their in-play positions, so the start
// positions must be set after it. Hiding and flattening come last, to work from the final places.
void GameBoard::reset() {
    setDirtY(0);
    _longBgContainer->setY(EnvBgLongInitY);
    _midBg->setY(EnvBgMidInitY);
    _closeBg->setY(EnvBgCloseInitY);
    hideNotOnScreenBg();
}

// The far container is only ever hidden here; raiseBGs shows it again. Pieces without a parent are
// skipped.
void GameBoard::hideOffScreen() {
    if (_longBgContainer->visible() && _dirtY <= -160) _longBgContainer->setVisible(false);
    const double H = HudView::SIZE_NORMAL.y;
    for (auto& piece : _bgContents) {
        if (!piece->parent()) continue;
        const auto b = piece->getBounds(nullptr);
        const double top = b.y;
        const double h = b.height;
        if (piece->visible()) {
            if (top + h < 0 || top >= H) piece->setVisible(false);
        } else if (top >= 0 && top <= H) {
            piece->setVisible(true);
        }
    }
}

void GameBoard::hideNotOnScreenBg() {
    hideOffScreen();
    _bgLayer->flatten();
}

// The box follows _bgKalith. If that image is missing, nothing changes, even when the box exists.
void GameBoard::setKalithVisible(bool visible) {
    if (!_bgKalith || _bgKalith->visible() == visible) return;
    _bgKalith->setVisible(visible);
    if (_bgBox) _bgBox->setVisible(visible);
    _bgLayer->flatten();
}

void GameBoard::startGame() {
    // Applied before the GemBox is made, so its draws start from the seed, and then dropped, so
    // later rounds are not repeats of this one.
    if (m_roundSeed) {
        Rndm::sSetSeed(*m_roundSeed);
        m_roundSeed.reset();
    }
    _gemBox = GameClassFactory::getInstance().createInstanceByName<GemBox>("GemBox");
    _gemBox->isReplay = false;
    if (m_boardView) m_boardView->removeFromParent();
    m_boardView = std::make_shared<BoardView>(_gemBox->container());
    _gridLayer->addChild(m_boardView);
    // Hint rings of the last round went with its board.
    if (!m_hintView) m_hintView = std::make_shared<BoardView>(std::make_shared<BoardNode>("hints"));
    m_hintView->tree()->removeAndDisposeChildren();
    _effectLayer->addChild(m_hintView);
    m_hintView->syncRoot();
    // The HUD has to be registered before start(), or it would miss events raised while the round
    // starts.
    if (Global::ui) Global::ui->registerGameEvents(*_gemBox);
    _gemBox->start();
    _gridLayer->setY(GridBoardInitY);
    m_boardView->syncRoot();
    setStageFrameRate(60);
    _bgLayer->unflatten();

    // Four tweens that start together; each delay counts from now.
    fx::tween(_longBgContainer, 2, {fx::Y(_longBgContainer.get(), EnvBgLongEndY)});
    fx::tween(_midBg, 2, {fx::Y(_midBg.get(), EnvBgMidEndY)});
    fx::tween(_closeBg, 2, {fx::Y(_closeBg.get(), EnvBgCloseEndY)});
    platform::TweenVars gv;
    // The grid waits 1.5 s and moves for 0.5 s, so it ends at 2 s together with the backgrounds,
    // and its completion can stand for the whole opening.
    gv.delay = 1.5;
    gv.onUpdate = [view = std::weak_ptr<BoardView>(m_boardView)] {
        if (auto v = view.lock()) v->syncRoot();
    };
    gv.onComplete = [this] { onGameStartAniComplete(); };
    fx::tween(_gridLayer, 0.5, {fx::Y(_gridLayer.get(), GridBoardEndY)}, gv);
    if (Global::ui) {
        Global::ui->initGameStart();
        Global::ui->resetTimeBar();
    }
}

// Null until the first startGame. The hint view owns the node, so callers must not delete it.
BoardNode* GameBoard::hintLayer() const { return m_hintView ? m_hintView->tree().get() : nullptr; }

void GameBoard::onGameStartAniComplete() {
    if (m_boardView) m_boardView->syncRoot();
    if (Global::ui) {
        Global::ui->appearDrillDepth();
        Global::ui->showReadyAnimation();
    }
    GemBoxState::inInitializing = false;
    _bgLayer->flatten();
}

// Scrolling may have hidden pieces that come back into view on the way up, so everything is shown
// before the tweens start.
void GameBoard::raiseBGs() {
    _longBgContainer->setVisible(true);
    for (auto& p : _bgContents) p->setVisible(true);
    _bgLayer->flatten();
    // Four tweens that start together; the longest (1.5 s) ends in stopGame.
    fx::tween(_longBgContainer, 1.5, {fx::Y(_longBgContainer.get(), EnvBgLongInitY)});
    fx::tween(_midBg, 1.5, {fx::Y(_midBg.get(), EnvBgMidInitY)});
    fx::tween(_gridLayer, 0.5, {fx::Y(_gridLayer.get(), GridBoardInitY + 500 * Defines::Offset_Ratio)});
    platform::TweenVars cv;
    // The layer stays flattened while its containers move, so it is flattened again on each step;
    // startGame unflattens it for its tweens instead.
    cv.onUpdate = [this] { _bgLayer->flatten(); };
    cv.onComplete = [this] { stopGame(); };
    fx::tween(_closeBg, 1.5, {fx::Y(_closeBg.get(), EnvBgCloseInitY)}, cv);
}

void GameBoard::stopGame() {
    setGameState(GAME_STOPPED);
    setStageFrameRate(60);
}

void GameBoard::setFarImage(const std::shared_ptr<gpu::Image>& image) {
    if (_longBg) _longBg->removeFromParent(true);
    _longBg = image;
    if (_longBg) _longBgContainer->addChild(_longBg);
}

// Only prepares the systems; they appear when startParticles runs. An unknown type, or a name the
// pool cannot supply, is skipped.
void GameBoard::showParticleAtPos(double x, double y, const std::string& type) {
    const auto* defs = ParticleSource::getParticlesByType(type);
    if (!defs) return;
    for (const auto& d : *defs) {
        auto ps = ParticlePool::getInstance().getObject(d.name);
        if (!ps) continue;
        ps->setEmitterX(x + d.offsetX);
        ps->setEmitterY(y + d.offsetY);
        // The listener holds a raw pointer, since a shared one would make the system keep itself
        // alive. That pointer is also the key by which removeParticle takes the listener off.
        ps->addEventListener(
            gpu::ParticleSystem::COMPLETE, [this, p = ps.get()](platform::Event&) { removeParticle(p); }, false, 0,
            ps.get());
        _particles.push_back(ps);
    }
}

void GameBoard::startParticles() {
    for (auto& ps : _particles) {
        ps->start();
        _effectLayer->addChild(ps);
        fx::juggler().add(ps);
    }
}

// The systems stay in _particles, so startParticles can show them again.
void GameBoard::hideParticles() {
    for (auto& ps : _particles) {
        ps->stop();
        fx::juggler().remove(ps.get());
        ps->removeFromParent();
    }
}

void GameBoard::removeParticle(gpu::ParticleSystem* p) {
    for (auto& ps : _particles)
        if (ps.get() == p) {
            // Holds the system alive through the steps that detach it. The listener must come off
            // before recycling, or a reused system would answer COMPLETE once for each earlier
            // use.
            auto keep = ps;
            keep->stop();
            fx::juggler().remove(p);
            keep->removeFromParent();
            keep->removeEventListener(gpu::ParticleSystem::COMPLETE, p);
            auto& pool = ParticlePool::getInstance();
            pool.recycleObject(pool.particleNameOf(p), keep);
            return;
        }
}

}  // namespace qrx
