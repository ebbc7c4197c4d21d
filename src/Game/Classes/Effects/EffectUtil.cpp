/*
 * Starts, animates and gives back the pooled clips and particle systems that effects show. A start
 * takes an object from its pool, sets it up, puts it on the layer and the clock, and usually
 * arranges its return on the COMPLETE event. A return undoes this and hands the object to the pool
 * last, once it is idle. The property helpers wrap the getter and setter of a raw pointer for
 * tween() to animate.
 */
#include "Game/Classes/Effects/EffectUtil.h"

#include <string>
#include <string_view>

#include "Game/Classes/Effects/EffectPool.h"
#include "config/Global.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/Juggler.h"
#include "platform/gpu/MovieClip.h"
#include "platform/gpu/ParticleSystem.h"

namespace qrx::fx {

using platform::TweenAccessor;
using platform::TweenProp;

// Looked up afresh on each call, so an object's add and remove meet on one clock only while the
// current layer stays the same.
gpu::Juggler& juggler() {
    if (auto* l = gpu::GpuLayer::current()) return l->juggler();
    static gpu::Juggler fallback;
    return fallback;
}

bool hardware() { return Global::gameMode == std::string_view(Global::GAME_MODE_HARDWARE); }

TweenProp X(gpu::DisplayObject* o, double v, std::vector<double> via) {
    return TweenProp{TweenAccessor::member(o, &gpu::DisplayObject::x, &gpu::DisplayObject::setX, "x"), v,
                     std::move(via)};
}
TweenProp Y(gpu::DisplayObject* o, double v, std::vector<double> via) {
    return TweenProp{TweenAccessor::member(o, &gpu::DisplayObject::y, &gpu::DisplayObject::setY, "y"), v,
                     std::move(via)};
}
TweenProp Alpha(gpu::DisplayObject* o, double v) {
    return TweenProp{TweenAccessor::member(o, &gpu::DisplayObject::alpha, &gpu::DisplayObject::setAlpha, "alpha"), v};
}
TweenProp ScaleX(gpu::DisplayObject* o, double v) {
    return TweenProp{TweenAccessor::member(o, &gpu::DisplayObject::scaleX, &gpu::DisplayObject::setScaleX, "scaleX"),
                     v};
}
TweenProp ScaleY(gpu::DisplayObject* o, double v) {
    return TweenProp{TweenAccessor::member(o, &gpu::DisplayObject::scaleY, &gpu::DisplayObject::setScaleY, "scaleY"),
                     v};
}
TweenProp Rotation(gpu::DisplayObject* o, double v) {
    // Unwrapped, so a turn of more than half a circle is not folded back.
    auto* key = TweenAccessor::identity(o);
    // Starts from the rotation at the time of this call and then follows only this property's own
    // writes. In a turn from 0 to one and a half circles the getter ends at one and a half,
    // whatever angle the object itself reports.
    auto value = std::make_shared<double>(o->rotation());
    return TweenProp{TweenAccessor::functions([value] { return *value; },
                                              [o, value](double r) {
                                                  *value = r;
                                                  o->setRotation(r);
                                              },
                                              key, "rotation"),
                     v};
}
TweenProp EmitterX(gpu::ParticleSystem* p, double v, std::vector<double> via) {
    return TweenProp{
        TweenAccessor::member(p, &gpu::ParticleSystem::emitterX, &gpu::ParticleSystem::setEmitterX, "emitterX"), v,
        std::move(via)};
}
TweenProp EmitterY(gpu::ParticleSystem* p, double v, std::vector<double> via) {
    return TweenProp{
        TweenAccessor::member(p, &gpu::ParticleSystem::emitterY, &gpu::ParticleSystem::setEmitterY, "emitterY"), v,
        std::move(via)};
}

std::shared_ptr<platform::Tween> tween(const std::shared_ptr<gpu::DisplayObject>& target, double seconds,
                                       std::vector<TweenProp> props, platform::TweenVars vars) {
    // Only `target` is passed as an owner. The props carry raw pointers, so build them for this
    // same object or for one that outlives the tween.
    return platform::Tween::to(platform::TweenTarget(target), seconds, std::move(props), std::move(vars));
}

double emitSeconds(double life) { return life > 0 ? life : gpu::ParticleSystem::FOREVER; }

void removePS(const std::shared_ptr<gpu::ParticleSystem>& ps) {
    if (!ps) return;
    // playParticles adds a listener at each hand-out, so it has to go here, or the system's next
    // use would carry two.
    ps->removeEventListener(gpu::ParticleSystem::COMPLETE, ps.get());
    ps->stop();
    juggler().remove(ps.get());
    ps->removeFromParent();
    auto& pool = ParticlePool::getInstance();
    pool.recycleObject(pool.particleNameOf(ps.get()), ps);
}

std::vector<StartedParticle> playParticles(const std::string& type, double x, double y,
                                           gpu::DisplayObjectContainer* layer, bool useOffsets, double lifeOverride,
                                           bool returnOnComplete) {
    std::vector<StartedParticle> out;
    const auto* defs = ParticleSource::getParticlesByType(type);
    if (!defs) return out;
    for (const auto& d : *defs) {
        auto ps = ParticlePool::getInstance().getObject(d.name);
        if (!ps) continue;
        ps->setEmitterX(x + (useOffsets ? d.offsetX : 0));
        ps->setEmitterY(y + (useOffsets ? d.offsetY : 0));
        if (layer) layer->addChild(ps);
        juggler().add(ps);
        // An override of 2 beats a life of 0.5; with the default of -1 the 0.5 counts, and a life
        // of 0 then means FOREVER.
        ps->start(emitSeconds(lifeOverride > 0 ? lifeOverride : d.life));
        if (returnOnComplete) {
            // Held weakly, as the system keeps this listener and a strong pointer would make it
            // own itself.
            std::weak_ptr<gpu::ParticleSystem> weak = ps;
            ps->addEventListener(
                gpu::ParticleSystem::COMPLETE,
                [weak](platform::Event&) {
                    if (auto s = weak.lock()) removePS(s);
                },
                false, 0, ps.get());
        }
        // With returnOnComplete a system can go back to the pool while the caller still holds it
        // here; without it the caller has to end it with removePS.
        out.push_back({ps, d});
    }
    return out;
}

namespace {
/// Stops a pooled clip and takes it off the clock and its parent.
void takeBack(const std::shared_ptr<gpu::MovieClip>& clip) {
    clip->stop();
    juggler().remove(clip.get());
    clip->removeFromParent();
}
}  // namespace

// The clip is stopped before the pool is asked, and the pool checks the object, not a ticket. Call
// this only while the hand-out is still the caller's own, or it ends someone else's use of the
// clip.
void returnClip(const std::string& pool, const std::shared_ptr<gpu::MovieClip>& clip) {
    if (!clip) return;
    takeBack(clip);
    EffectPool::getInstance().recycleObject(pool, clip);
}

std::shared_ptr<gpu::MovieClip> playPooledClip(const std::string& pool, double x, double y,
                                               gpu::DisplayObjectContainer* layer, bool centrePivot) {
    auto clip = EffectPool::getInstance().getObject(pool);
    if (!clip) return nullptr;
    clip->setLoop(false);
    clip->stop();
    // A 64 by 48 texture gets its pivot at (32, 24), so its middle lies on (x, y). When
    // centrePivot is false the pivot stays as the clip last had it.
    if (centrePivot) {
        clip->setPivotX(clip->texture() ? clip->texture()->width() / 2 : 0);
        clip->setPivotY(clip->texture() ? clip->texture()->height() / 2 : 0);
    }
    clip->setPosition(x, y);
    clip->setVisible(true);
    if (layer) layer->addChild(clip);
    juggler().add(clip);
    clip->play();
    returnAtEnd(pool, clip);
    return clip;
}

void returnAtEnd(const std::string& pool, const std::shared_ptr<gpu::MovieClip>& clip) {
    // Asked at every pop: the type is named once.
    static const std::string complete(gpu::MovieClip::COMPLETE);
    // Any COMPLETE listener counts, so one added earlier by other code keeps this one off. The
    // pool named at the first call also stays the target if a later call names another.
    if (!clip || clip->hasEventListener(complete)) return;
    std::weak_ptr<gpu::MovieClip> weak = clip;
    // The pool is held weakly: forgotten pools take nothing back, as a
    // return by name to a pool made since would not (it never had the clip out).
    clip->addEventListener(
        complete,
        [weak, to = EffectPool::getInstance().clipPoolHandle(pool)](platform::Event&) {
            // This strong pointer keeps the clip alive while takeBack drops it from the clock and
            // its parent.
            auto c = weak.lock();
            if (!c) return;
            takeBack(c);
            if (auto p = to.lock()) p->recycle(c);
        },
        false, 0, clip.get());
}

}  // namespace qrx::fx
