/*
 * Moves particle trails between the board, the HUD bars and the panels, and runs the idle sparkle
 * of a bar. Most effects start pooled systems through fx::playParticles and then tween their
 * emitters, with each tween timed against the system's life. The idle effect differs in keeping
 * its systems between plays, and the time slide in moving the systems themselves.
 */
#include "Game/Classes/Effects/BarParticleEffects.h"

#include "Game/Classes/Effects/EffectPool.h"
#include "Game/Classes/Effects/EffectUtil.h"
#include "Game/Classes/GameBoard.h"
#include "config/Global.h"
#include "platform/gpu/Juggler.h"
#include "platform/gpu/ParticleSystem.h"
#include "platform/gpu/Sprite.h"
#include "platform/tween/Ease.h"

namespace qrx {

namespace gpu = platform::gpu;
using platform::Ease;
using platform::TweenVars;

namespace {
// Overwrite is off so that two tweens can be queued on one emitter, as PowerUpSpawnEffect2 does.
TweenVars vars(double delay = 0, double (*ease)(double) = nullptr) {
    TweenVars v;
    v.delay = delay;
    v.ease = ease;
    v.overwrite = false;
    return v;
}
gpu::DisplayObjectContainer* effectLayer() {
    return Global::gameBoard ? Global::gameBoard->effectLayer().get() : nullptr;
}
// Tweens both emitter coordinates to (x, y); viaX and viaY hold the points in between, matched by
// index, and are empty for a direct move.
void emitterTo(const std::shared_ptr<gpu::ParticleSystem>& ps, double seconds, double x, double y,
               std::vector<double> viaX, std::vector<double> viaY, TweenVars v) {
    platform::Tween::to(platform::TweenTarget(ps), seconds,
                        {fx::EmitterX(ps.get(), x, std::move(viaX)), fx::EmitterY(ps.get(), y, std::move(viaY))},
                        std::move(v));
}
}  // namespace

void PowerUpSpawnEffect::play() {
    if (!fx::hardware() || !m_start) return;
    for (auto& sp : fx::playParticles(m_type, m_start->x, m_start->y, m_layer, true, m_life)) {
        // A custom life of 0 or less, such as the default -1, means the life from the particle
        // entry. The trail takes that whole time to arrive.
        const double life = m_life > 0 ? m_life : sp.entry.life;
        emitterTo(sp.system, life, m_endX, m_endY, {}, {}, vars());
    }
}

void PowerUpSpawnEffect2::play() {
    // The life ends as the second leg arrives. For order 2 it is 1.9: at the centre by 1, waiting
    // until 1.4, then 0.5 to the bar.
    const double life = 1.5 + 0.2 * m_order;
    for (auto& sp : fx::playParticles("PowerUpSpawn" + m_colour, m_sx, m_sy, effectLayer(), true, life)) {
        emitterTo(sp.system, 1, m_cx, m_cy, {}, {}, vars());
        // Read while the effect is being set up, not when the second leg begins.
        const double y0 = sp.system->emitterY();
        emitterTo(sp.system, 0.5, m_dx + 20, m_dy + 20, {m_dx + 20}, {y0}, vars(1 + 0.2 * m_order, Ease::cubicOut));
    }
}

void PowerUpIdleEffect::play() {
    if (!m_container) return;
    // Only the first play takes systems from the pool. Later plays restart the held ones, putting
    // them back on the clock and in the container.
    if (!m_played) {
        m_played = true;
        if (const auto* defs = ParticleSource::getParticlesByType(m_type))
            for (const auto& d : *defs) {
                auto ps = ParticlePool::getInstance().getObject(d.name);
                if (!ps) continue;
                m_systems.push_back(ps);
                m_container->addChild(ps);
                ps->setEmitterX(50);
                ps->setEmitterY(45);
                fx::juggler().add(ps);
                ps->start(fx::emitSeconds(d.life));
            }
        return;
    }
    for (auto& ps : m_systems) {
        fx::juggler().add(ps);
        m_container->addChild(ps);
        ps->start();
    }
}

void PowerUpIdleEffect::cleanUp() {
    // The systems stay in the list and are not returned to the pool, so the next play can use them
    // again. One without a parent is already stopped here and is skipped.
    for (auto& ps : m_systems)
        if (ps->parent()) {
            ps->stop();
            fx::juggler().remove(ps.get());
            ps->removeFromParent();
        }
}

void TimeSlideEffect::play() {
    const auto* defs = ParticleSource::getParticlesByType("TimebarSlide");
    if (!defs || !m_container) return;
    for (const auto& d : *defs) {
        auto ps = ParticlePool::getInstance().getObject(d.name);
        if (!ps) continue;
        // The offset applies to the start only, so the systems close in on the same end point.
        ps->setPosition(m_start.x + d.offsetX, m_start.y + d.offsetY);
        m_container->addChildAt(ps, m_index);
        fx::juggler().add(ps);
        ps->start(fx::emitSeconds(d.life));
        // The listener sits on the system itself, so a strong handle in it would keep the system
        // alive through its own listener.
        std::weak_ptr<gpu::ParticleSystem> weak = ps;
        ps->addEventListener(
            gpu::ParticleSystem::COMPLETE,
            [weak](platform::Event&) {
                if (auto s = weak.lock()) fx::removePS(s);
            },
            false, 0, ps.get());
        fx::tween(ps, m_duration, {fx::X(ps.get(), m_end.x), fx::Y(ps.get(), m_end.y)}, vars());
    }
}

void CollectionFromGameEffection::play() {
    for (auto& sp : fx::playParticles(m_type, m_x, m_y, effectLayer(), true, 1.3)) {
        std::vector<double> vx, vy;
        // Each point but the last is a via point. Writing i + 1 < size keeps an empty path from
        // wrapping the unsigned size below zero.
        for (size_t i = 0; i + 1 < m_path.size(); ++i) {
            vx.push_back(m_path[i].x);
            vy.push_back(m_path[i].y);
        }
        // Without a path the particles play where they started; back() must not be called on an
        // empty vector.
        if (m_path.empty()) continue;
        // The delay of 0.6 and the flight of 0.7 add up to the 1.3 second life given above.
        emitterTo(sp.system, 0.7, m_path.back().x, m_path.back().y, vx, vy, vars(0.6, Ease::cubicOut));
    }
}

}  // namespace qrx
