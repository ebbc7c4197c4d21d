/*
 * Shows explosions and bursts on the board, with particles where the hardware allows and pooled
 * movie clips otherwise or in addition. Effects built from a tile work out their position in the
 * constructor, so playing them no longer needs the tile. Clips are fetched, placed and hidden at
 * construction, then shown and put on the clock at the start. Since a clip returns to its pool
 * when it ends, a gem pop keeps the ticket of its hand-out to tell whether the clip is still its
 * own.
 */
#include "Game/Classes/Effects/BoardEffects.h"

#include <cmath>

#include "Game/Classes/Effects/EffectPool.h"
#include "Game/Classes/Effects/EffectUtil.h"
#include "Game/Classes/GameBoard.h"
#include "Game/GemBox/tile/Tile.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/gpu/Juggler.h"
#include "platform/gpu/MovieClip.h"
#include "platform/gpu/ParticleSystem.h"
#include "platform/gpu/Sprite.h"
#include "platform/tween/Tween.h"

namespace qrx {

namespace gpu = platform::gpu;

namespace {
gpu::DisplayObjectContainer* effectLayer() {
    return Global::gameBoard ? Global::gameBoard->effectLayer().get() : nullptr;
}
/// A stage point in the effect layer's units.
gpu::Point toEffectLayer(double stageX, double stageY) {
    // Without a board the point comes back unchanged, in stage units.
    if (auto* l = effectLayer()) return l->globalToLocal({stageX, stageY});
    return {stageX, stageY};
}
void tileCorner(const Tile& t, double& gx, double& gy) { t.localToGlobal(0, 0, gx, gy); }
}  // namespace

GemExplodeEffect::GemExplodeEffect(const Tile& tile, double delay) : GemExplodeEffect(tile, delay, "gemExplode") {}

// On particle hardware only the centre is kept and no clip is fetched, so the base start() then
// does nothing.
GemExplodeEffect::GemExplodeEffect(const Tile& tile, double delay, std::string type)
    : m_type(std::move(type)), m_delay(delay) {
    double gx = 0, gy = 0;
    tileCorner(tile, gx, gy);
    const double half = GameBoard::TileSize / 2;
    m_centreX = gx + half;
    m_centreY = gy + half;
    if (fx::hardware()) return;
    m_clip = EffectPool::getInstance().getObject(m_type, &m_ticket);
    if (!m_clip) return;
    // Width and height of one look at the bounds (a pivot only moves them).
    const auto bounds = m_clip->getBounds(m_clip->parent());
    m_clip->setPivotX(bounds.width / 2);
    m_clip->setPivotY(bounds.height / 2);
    m_clip->setLoop(false);
    m_clip->stop();
    // Turns stage units into layer units: a corner at 100 with half a tile of 20 and a scale of 2
    // gives 60. A scale of 0 or less counts as 1, which avoids dividing by zero.
    const double s = Defines::scaleXY > 0 ? Defines::scaleXY : 1;
    m_clip->setPosition((gx + half) / s, (gy + half) / s);
    m_clip->setVisible(false);
    if (auto* l = effectLayer()) l->addChild(m_clip);
}

GemExplodeEffect::~GemExplodeEffect() = default;

void GemExplodeEffect::play() {
    if (m_delay > 0) {
        // The strong handle keeps the effect alive until the delay has passed, so the effect must
        // be owned by a shared pointer. start() is virtual, so a subclass's own version runs.
        auto self = shared_from_this();
        platform::Tween::delayedCall(m_delay, [self] { self->start(); });
    } else {
        start();
    }
}

void GemExplodeEffect::start() {
    if (!m_clip) return;
    // Nothing keeps a played pop alive, so the clip's end returns the clip
    // itself; a pop still held sees it gone from the pool's hand-out.
    fx::returnAtEnd(m_type, m_clip);
    m_started = true;
    m_clip->setVisible(true);
    fx::juggler().add(m_clip);
    m_clip->play();
}

bool GemExplodeEffect::clipStillMine() const {
    return m_clip && EffectPool::getInstance().isOut(m_type, m_clip.get(), m_ticket);
}

// Complete once updateTime has fired it, or once a started clip has gone back to the pool. Without
// a clip only the first can happen.
bool GemExplodeEffect::isComplete() const { return m_complete || (m_started && m_clip && !clipStillMine()); }

void GemExplodeEffect::cleanUp() {
    if (!m_clip) return;
    // Taking the handle out first makes a second clean-up do nothing.
    auto clip = std::move(m_clip);
    m_clip.reset();
    // Ended and returned already: the pool may have handed it to another pop.
    if (!m_started || EffectPool::getInstance().isOut(m_type, clip.get(), m_ticket)) fx::returnClip(m_type, clip);
}

// Counts the delay down in place of the timer in play(): 0.5 in steps of 0.2 leaves 0.3, then 0.1,
// and fires on the third step. Completion here means started, not finished.
void GemExplodeEffect::updateTime(double seconds) {
    m_delay -= seconds;
    if (m_delay <= 0 && !m_complete) {
        // Zeroed so that play() starts at once and does not schedule another delayed call.
        m_delay = 0;
        play();
        m_complete = true;
    }
}

std::string DirtExplodeEffect::typeFor(int maxHealth) {
    if (maxHealth == 3) return "dirtExplode2Hit";
    if (maxHealth == 2) return "dirtExplode1Hit";
    return "dirtExplode";
}

// The base needs the pool name before m_maxHealth is set, so both read the health from the tile.
DirtExplodeEffect::DirtExplodeEffect(const Tile& tile, double delay)
    : GemExplodeEffect(tile, delay, typeFor(tile.maxHealth())), m_maxHealth(tile.maxHealth()) {}

void DirtExplodeEffect::start() {
    if (!fx::hardware()) {
        GemExplodeEffect::start();
        return;
    }
    // Dirt that takes more than one hit bursts as rock; the centre saved at construction is used.
    fx::playParticles(m_maxHealth > 1 ? "RockExplode" : "DirtExplode", m_centreX, m_centreY, effectLayer());
}

void TypeEffect::play() {
    fx::playParticles(m_type, m_x, m_y, effectLayer());
    if (!fx::hardware()) fx::playPooledClip("Explode" + m_type, m_x, m_y, effectLayer());
}

// Builds a cross from four copies of one arm, each turned a quarter further, and a heart as the
// fifth clip in the middle. A pool that gives no clip leaves just that piece out.
KalithCrossEffect::KalithCrossEffect(const Tile& tile) {
    double gx = 0, gy = 0;
    tileCorner(tile, gx, gy);
    const double T = GameBoard::TileSize, s = Defines::scaleXY > 0 ? Defines::scaleXY : 1;
    const char* pools[5] = {"kalithCrossEffect", "kalithCrossEffect", "kalithCrossEffect", "kalithCrossEffect",
                            "kalithCrossHeart"};
    for (int i = 0; i < 5; ++i) {
        auto clip = EffectPool::getInstance().getObject(pools[i]);
        if (!clip) continue;
        clip->setLoop(false);
        clip->stop();
        // An arm may come back from the pool still turned from its last use, so it is straightened
        // before its width and height are read.
        clip->setRotation(0);
        clip->setPivotX(clip->width() / 2);
        // An arm turns about a point half a tile above its lower edge, which is the tile's centre:
        // 200 high with tiles of 40 gives 160. The heart turns about its own middle.
        clip->setPivotY(i == 4 ? clip->height() / 2 : clip->height() - T / 2);
        clip->setPosition((gx + T / 2) / s, (gy + T / 2) / s);
        if (i < 4) clip->setRotation(i * M_PI / 2);
        clip->setVisible(false);
        if (auto* l = effectLayer()) l->addChild(clip);
        m_clips.push_back({clip, pools[i]});
    }
    if (!fx::hardware()) return;
    if (const auto* defs = ParticleSource::getParticlesByType(tile.type()))
        for (const auto& d : *defs) {
            auto ps = ParticlePool::getInstance().getObject(d.name);
            if (!ps) continue;
            ps->setEmitterX(gx + T / 2 + d.offsetX);
            ps->setEmitterY(gy + T / 2 + d.offsetY);
            m_systems.push_back(ps);
            // Runs parallel to m_systems: play() looks up each life by the system's index.
            m_lives.push_back(d.life);
        }
}

void KalithCrossEffect::play() {
    for (auto& p : m_clips) {
        fx::returnAtEnd(p.pool, p.clip);
        p.clip->setVisible(true);
        fx::juggler().add(p.clip);
        p.clip->play();
    }
    for (size_t i = 0; i < m_systems.size(); ++i) {
        auto ps = m_systems[i];
        std::weak_ptr<gpu::ParticleSystem> weak = ps;
        ps->addEventListener(
            gpu::ParticleSystem::COMPLETE,
            [weak](platform::Event&) {
                if (auto s = weak.lock()) fx::removePS(s);
            },
            false, 0, ps.get());
        fx::juggler().add(ps);
        ps->start(fx::emitSeconds(m_lives[i]));
        if (auto* l = effectLayer()) l->addChild(ps);
    }
    // From here the clips and systems go back to their pools at their end, so the effect lets go
    // of them and a second play shows nothing.
    m_clips.clear();
    m_systems.clear();
}

void PowerUpTriggerEffect::play() { fx::playParticles(m_type, m_x, m_y, m_layer, false); }

void DrillDownEffect::play() {
    auto* board = Global::gameBoard;
    if (!board || !board->gridLayer()) return;
    auto& grid = *board->gridLayer();
    // The middle of the grid's bottom edge. The grid's x and y are in its parent's units, so the
    // parent, not the grid, converts the point to the stage.
    const double px = grid.x() + GameBoard::TileSize * GameBoard::GridCols / 2;
    const double py = grid.y() + GameBoard::TileSize * GameBoard::GridRows;
    gpu::Point g{px, py};
    if (auto* parent = grid.parent()) g = parent->localToGlobal({px, py});
    const auto p = toEffectLayer(g.x, g.y);
    fx::playParticles("DrillDownDust", p.x, p.y, effectLayer());
}

}  // namespace qrx
