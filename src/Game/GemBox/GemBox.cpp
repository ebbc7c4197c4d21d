#include "Game/GemBox/GemBox.h"

#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/TilePool.h"
#include "Game/GemBox/component/BaseComponent.h"
#include "Game/GemBox/component/ClickHint.h"
#include "Game/GemBox/component/CollectionRecorder.h"
#include "Game/GemBox/component/DrillDown.h"
#include "Game/GemBox/component/DropDown.h"
#include "Game/GemBox/component/MinMatchChecker.h"
#include "Game/GemBox/component/PowerupHint.h"
#include "Game/GemBox/component/Schedule.h"
#include "Game/GemBox/component/ScoreRecorder.h"
#include "Game/GemBox/component/StateManager.h"
#include "Game/GemBox/component/TileMover.h"
#include "Game/GemBox/component/effect/ExplodeEffect.h"
#include "Game/GemBox/component/effect/GotScoreMultiplerEffect.h"
#include "Game/GemBox/component/effect/GotTreasureEffect.h"
#include "Game/GemBox/component/effect/GotXPEffect.h"
#include "Game/GemBox/component/effect/PowerUpEffect.h"
#include "Game/GemBox/component/effect/ShakeEffect.h"
#include "Game/GemBox/component/exploder/ColoredExploder.h"
#include "Game/GemBox/component/exploder/Exploder.h"
#include "Game/GemBox/component/exploder/FireBall.h"
#include "Game/GemBox/component/exploder/StarFall.h"
#include "Game/GemBox/component/regenerator/GemRegenerator.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/GemBox/tile/Gem.h"
#include "config/GameClassFactory.h"

namespace qrx {

namespace {
/// A tapped tile an earlier tap has not already taken: in play and, for a
/// gem, not going off (a burning fire ball keeps its cell until it is done).
bool stillTappable(const Tile* tile) {
    if (!GemBoxModel::isInPlay(tile)) return false;
    return !(tile->isGem() && static_cast<const Gem*>(tile)->exploding);
}
}  // namespace

GemBox::GemBox() {
    // First listener of every tap: a tap whose tile an earlier tap already
    // took is marked stale, so that every later listener ignores it.
    onPreClickSuccess.add([](const TilePtr& tile, const TileListPtr& group) {
        if (group && !stillTappable(tile.get())) group->expired = true;
    });
    // First listener of every trigger: whether its tile is still in play, for
    // all the exploders that see this delivery.
    onTriggerExplode.add([this](const TilePtr& tile, const TileListPtr& group) {
        m_triggerLive = stillTappable(tile.get()) && !(group && group->expired);
        // Tiles an earlier queued trigger already took are not this tap's.
        if (m_triggerLive && group)
            std::erase_if(group->tiles, [](const TilePtr& t) { return !GemBoxModel::isInPlay(t.get()); });
    });
    init();
}

GemBox::~GemBox() = default;

void GemBox::init() {
    GemBoxModel::init(this);
    GemBoxState::init();
    TilePool::init();
    m_dynamicGridLayer = std::make_shared<BoardNode>("dynamicGridLayer");
    m_dirtLayer = std::make_shared<BoardNode>("dirtLayer");
    m_dirtLayer->flatten = true;
    m_columns = std::make_shared<BoardNode>("columns");
    for (int c = 0; c < GemBoxModel::COLS; ++c) {
        auto col = std::make_shared<BoardNode>("col" + std::to_string(c));
        col->flatten = true;
        m_columns->addChild(col);
    }
    container()->addChild(m_dynamicGridLayer);
    container()->addChild(m_dirtLayer);
    container()->addChild(m_columns);
}

void GemBox::doStart() {
    if (!m_registered) {
        m_registered = true;
        addComponents();
    }
}

void GemBox::addComponents() {
    auto& factory = GameClassFactory::getInstance();
    auto byName = [&factory](const char* name) { return factory.createInstanceByName<Component>(name); };
    add(std::make_shared<TileMover>());
    add(std::make_shared<Schedule>());
    add(std::make_shared<StateManager>());
    add(byName("ClickChecker"));
    add(std::make_shared<ClickHint>());
    add(std::make_shared<PowerupHint>());
    add(std::make_shared<DrillDown>());
    add(std::make_shared<Exploder>());
    add(std::make_shared<StarFall>());
    add(byName("FriendAiguille"));
    add(std::make_shared<ColoredExploder>());
    add(std::make_shared<FireBall>());
    add(std::make_shared<DropDown>());
    add(byName("Shuffler"));
    add(byName("DirtRegenerator"));
    add(std::make_shared<GemRegenerator>());
    add(std::make_shared<CollectionRecorder>());
    add(std::make_shared<ScoreRecorder>());
    add(byName("Countdown"));
    add(byName("RushMode"));
    add(std::make_shared<ExplodeEffect>());
    add(byName("GotGoldEffect"));
    add(std::make_shared<GotScoreMultiplerEffect>());
    add(std::make_shared<GotTreasureEffect>());
    add(std::make_shared<GotXPEffect>());
    add(std::make_shared<PowerUpEffect>());
    add(std::make_shared<ShakeEffect>());
    add(byName("TimeUp"));
    add(std::make_shared<MinMatchChecker>());
}

void GemBox::onFrame() {
    if (!started() || GemBoxModel::pauseGame) return;
    frameStep();
    GemBoxState::update();
    DelayedQueue::flush();
}

void GemBox::addDirt(const std::shared_ptr<Dirt>& dirt) {
    if (!dirt || dirt->state == TileState::REGENERATING) return;  // refused by the grid and recycled
    const auto& hidden = dirt->hiddenDisplay();
    if (hidden && hidden->playing)
        m_dynamicGridLayer->addChild(dirt);
    else
        m_dirtLayer->addChild(dirt);
}

void GemBox::addGem(const TilePtr& tile) {
    if (!tile || tile->state == TileState::REGENERATING) return;  // refused by the grid and recycled
    if (tile->isGem() && !tile->isCommonGem()) {
        m_dynamicGridLayer->addChild(tile);
        return;
    }
    const auto& cols = m_columns->children();
    const int c = tile->col();
    if (c >= 0 && c < static_cast<int>(cols.size()))
        cols[static_cast<size_t>(c)]->addChild(tile);
    else
        m_dynamicGridLayer->addChild(tile);
}

void GemBox::dropSignalListeners() {
    onStateChange.removeAll();
    onClickError.removeAll();
    onPreClickSuccess.removeAll();
    onTriggerExplode.removeAll();
    onClickSuccess.removeAll();
    onRushModeOverNotify.removeAll();
    onForceDropdown.removeAll();
    onDrilldownStart.removeAll();
    onDrilldownEnd.removeAll();
    onPreCollapse.removeAll();
    onTileExploded.removeAll();
    onPowerupSpaw.removeAll();
    onTimeUpdate.removeAll();
    onTimeUp.removeAll();
    onScoreChange.removeAll();
    onEmptyFilled.removeAll();
    onImpulesBuy.removeAll();
}

void GemBox::dispose() {
    if (m_disposed) return;
    m_disposed = true;
    Entity::dispose();
    // The model, flags and pools are process-wide and serve one board at a
    // time: a late dispose of an older board leaves a newer board's alone.
    if (GemBoxModel::gemBox() == this) {
        GemBoxModel::dispose();
        GemBoxState::dispose();
        TilePool::dispose();
    }
    dropSignalListeners();
}

}  // namespace qrx
