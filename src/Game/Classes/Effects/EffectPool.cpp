/*
 * Hands out clips, classic display objects and particle systems by name and takes them back for
 * the next use. A name's first request builds a TypedPool around a factory; later requests and
 * returns find that pool in a map. Both singletons and the replaceable factories sit in one static
 * record, which a process reset empties. Forgetting is shared too: a clean-up asked of either
 * singleton drops the pools of both.
 */
#include "Game/Classes/Effects/EffectPool.h"

#include "Game/Classes/EmbeddedArt.h"
#include "config/GameConfig.h"
#include "platform/core/Singleton.h"
#include "platform/display/DisplayObject.h"
#include "platform/gpu/MovieClip.h"
#include "platform/gpu/ParticleSystem.h"

namespace qrx {

namespace gpu = platform::gpu;

namespace {
struct Factories {
    EffectPool::ClipFactory clip;
    EffectPool::NativeFactory native;
};
struct Pools {
    std::unique_ptr<EffectPool> effects;
    std::unique_ptr<ParticlePool> particles;
    Factories factories;
};
// The hook is registered on the first call. It empties the record in place, so the next
// getInstance() makes a new singleton and a factory set before the reset no longer applies.
Pools& pools() {
    static Pools p;
    static const platform::ProcessResetHook resetHook([] {
        pools().effects.reset();
        pools().particles.reset();
        pools().factories = Factories();
    });
    return p;
}
std::shared_ptr<gpu::MovieClip> defaultClip(const std::string& name) {
    return EmbeddedArt::getGpuClip(GameConfig::getTextureName(name), 30);
}
}  // namespace

EffectPool& EffectPool::getInstance() {
    auto& p = pools();
    if (!p.effects) p.effects.reset(new EffectPool());
    return *p.effects;
}

void EffectPool::setClipFactory(ClipFactory f) { pools().factories.clip = std::move(f); }
void EffectPool::setNativeFactory(NativeFactory f) { pools().factories.native = std::move(f); }

std::shared_ptr<gpu::MovieClip> EffectPool::getObject(const std::string& name, uint64_t* ticket) {
    auto& slot = m_clips[name];
    if (!slot) {
        // The factory is copied into the pool, so setClipFactory reaches only names without a pool
        // yet. With a factory that gives clips, the first request makes 5 and leaves 4 free; a
        // sixth with none returned makes 5 more.
        auto f = pools().factories.clip;
        slot = std::make_shared<TypedPool<gpu::MovieClip>>([name, f] { return f ? f(name) : defaultClip(name); },
                                                           CLIP_STEP);
    }
    return slot->getObject(ticket);
}

bool EffectPool::isOut(const std::string& name, const gpu::MovieClip* clip, uint64_t ticket) const {
    const auto* pool = clipPool(name);
    return pool && pool->isOut(clip, ticket);
}

std::shared_ptr<platform::DisplayObject> EffectPool::getNativeObject(const std::string& name) {
    auto& slot = m_natives[name];
    if (!slot) {
        // With no factory set, the pool gives null and goes on doing so even if a factory is set
        // later, until the pools are forgotten.
        auto f = pools().factories.native;
        slot = std::make_unique<TypedPool<platform::DisplayObject>>(
            [name, f]() -> std::shared_ptr<platform::DisplayObject> { return f ? f(name) : nullptr; }, NATIVE_STEP);
    }
    return slot->getObject();
}

bool EffectPool::recycleObject(const std::string& name, const std::shared_ptr<gpu::MovieClip>& clip) {
    // Looked up with find, since operator[] would leave an empty slot under an unknown name.
    auto it = m_clips.find(name);
    return it != m_clips.end() && it->second->recycle(clip);
}

bool EffectPool::recycleNativeObject(const std::string& name, const std::shared_ptr<platform::DisplayObject>& o) {
    auto it = m_natives.find(name);
    return it != m_natives.end() && it->second->recycle(o);
}

void EffectPool::cleanup() {
    m_clips.clear();
    m_natives.clear();
    ParticlePool::getInstance().m_pools.clear();
    // The names must go with the pools: they are keyed by raw address, and a later system at the
    // same address must not inherit one.
    ParticlePool::getInstance().m_names.clear();
}

const TypedPool<gpu::MovieClip>* EffectPool::clipPool(const std::string& name) const {
    auto it = m_clips.find(name);
    return it == m_clips.end() ? nullptr : it->second.get();
}

std::weak_ptr<TypedPool<gpu::MovieClip>> EffectPool::clipPoolHandle(const std::string& name) const {
    auto it = m_clips.find(name);
    return it == m_clips.end() ? nullptr : it->second;
}

ParticlePool& ParticlePool::getInstance() {
    auto& p = pools();
    if (!p.particles) p.particles.reset(new ParticlePool());
    return *p.particles;
}

std::shared_ptr<gpu::ParticleSystem> ParticlePool::getObject(const std::string& name) {
    auto& slot = m_pools[name];
    if (!slot)
        slot =
            std::make_unique<TypedPool<gpu::ParticleSystem>>([name] { return EmbeddedArt::makeParticle(name); }, STEP);
    auto ps = slot->getObject();
    if (ps) m_names[ps.get()] = name;
    return ps;
}

bool ParticlePool::recycleObject(const std::string& name, const std::shared_ptr<gpu::ParticleSystem>& ps) {
    auto it = m_pools.find(name);
    // The name is forgotten only once the pool has taken the system back, so a return under a
    // wrong name leaves it known and still returnable.
    if (it == m_pools.end() || !it->second->recycle(ps)) return false;
    if (ps) m_names.erase(ps.get());
    return true;
}

std::string ParticlePool::particleNameOf(const gpu::ParticleSystem* ps) const {
    auto it = m_names.find(ps);
    return it == m_names.end() ? std::string() : it->second;
}

void ParticlePool::cleanup() { EffectPool::getInstance().cleanup(); }

const TypedPool<gpu::ParticleSystem>* ParticlePool::pool(const std::string& name) const {
    auto it = m_pools.find(name);
    return it == m_pools.end() ? nullptr : it->second.get();
}

}  // namespace qrx
