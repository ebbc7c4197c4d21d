#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/LengthFirstOrder.h"

namespace platform {
class DisplayObject;
}
namespace platform::gpu {
class MovieClip;
class ParticleSystem;
}  // namespace platform::gpu

namespace qrx {

/// A growable pool of one kind of object. It makes `growStep` objects from
/// its factory when made and whenever every object is out. A factory may
/// give null (missing art); the pool then hands out null, and the rest of
/// that growth is null too without asking the factory again (nothing can
/// bring the art between two calls of one growth). A returned object is
/// taken back only when this pool handed it out and it is still out, so a
/// second return of one object, or an object of another pool, is dropped.
template <class T>
class TypedPool {
public:
    using Factory = std::function<std::shared_ptr<T>()>;
    TypedPool(Factory factory, int growStep) : m_factory(std::move(factory)), m_step(growStep < 1 ? 1 : growStep) {
        grow();
    }
    /// The next object; `ticket` (when given) names this hand-out of it.
    std::shared_ptr<T> getObject(uint64_t* ticket = nullptr) {
        if (m_free.empty()) grow();
        auto o = m_free.back();
        m_free.pop_back();
        if (o)
            m_out.push_back({o.get(), ++m_tickets});
        else
            ++m_nullsOut;
        if (ticket) *ticket = o ? m_tickets : 0;
        return o;
    }
    /// True when the object was taken back.
    bool recycle(const std::shared_ptr<T>& o) {
        if (!o) {
            if (m_nullsOut == 0) return false;
            --m_nullsOut;
            m_free.push_back(nullptr);
            return true;
        }
        const auto it = findOut(o.get());
        if (it == m_out.end()) return false;
        *it = m_out.back();
        m_out.pop_back();
        m_free.push_back(o);
        return true;
    }
    bool isOut(const T* o) const { return findOut(o) != m_out.end(); }
    /// Out, and still from the hand-out that gave `ticket`.
    bool isOut(const T* o, uint64_t ticket) const {
        const auto it = findOut(o);
        return it != m_out.end() && it->ticket == ticket;
    }
    /// Objects handed out and not returned.
    size_t outCount() const { return m_out.size() + m_nullsOut; }
    size_t freeCount() const { return m_free.size(); }
    /// Every object the pool has made.
    size_t size() const { return m_made; }

private:
    void grow() {
        bool missing = !m_factory;
        for (int i = 0; i < m_step; ++i) {
            auto o = missing ? nullptr : m_factory();
            missing = !o;
            m_free.insert(m_free.begin(), std::move(o));
            ++m_made;
        }
    }
    struct Out {
        const T* object;
        uint64_t ticket;
    };
    auto findOut(const T* o) const {
        return std::find_if(m_out.begin(), m_out.end(), [o](const Out& x) { return x.object == o; });
    }
    auto findOut(const T* o) {
        return std::find_if(m_out.begin(), m_out.end(), [o](const Out& x) { return x.object == o; });
    }
    Factory m_factory;
    int m_step;
    std::vector<std::shared_ptr<T>> m_free;
    /// What is out now: a handful at a time, so a list beats a hash set
    /// (which allocated a node per object handed out).
    std::vector<Out> m_out;
    uint64_t m_tickets = 0;
    size_t m_nullsOut = 0;
    size_t m_made = 0;
};

/// The named pools of the effects: frame-animation clips (5 per growth
/// step) and classic display assets (1). Each kind keeps its own name map,
/// so a clip name and a particle name never share a pool.
class EffectPool {
public:
    using ClipFactory = std::function<std::shared_ptr<platform::gpu::MovieClip>(const std::string& poolName)>;
    using NativeFactory = std::function<std::shared_ptr<platform::DisplayObject>(const std::string& poolName)>;
    static constexpr int CLIP_STEP = 5;
    static constexpr int NATIVE_STEP = 1;

    static EffectPool& getInstance();
    /// The next clip of the named pool (made on first request); null for
    /// missing art. `ticket` (when given) names this hand-out of the clip.
    std::shared_ptr<platform::gpu::MovieClip> getObject(const std::string& name, uint64_t* ticket = nullptr);
    /// Whether the named pool still has `clip` out from the hand-out that gave `ticket`.
    bool isOut(const std::string& name, const platform::gpu::MovieClip* clip, uint64_t ticket) const;
    std::shared_ptr<platform::DisplayObject> getNativeObject(const std::string& name);
    /// Returns a clip; dropped when no pool of that name has it out.
    bool recycleObject(const std::string& name, const std::shared_ptr<platform::gpu::MovieClip>& clip);
    bool recycleNativeObject(const std::string& name, const std::shared_ptr<platform::DisplayObject>& object);
    /// Forgets every pool of every kind (clips, classic assets and particle systems).
    void cleanup();

    const TypedPool<platform::gpu::MovieClip>* clipPool(const std::string& name) const;
    /// The named clip pool held weakly (empty when there is none): what
    /// returns a clip at each of its ends reaches its pool without a lookup
    /// by name, and finds it gone once the pools are forgotten.
    std::weak_ptr<TypedPool<platform::gpu::MovieClip>> clipPoolHandle(const std::string& name) const;
    /// Replaces the clip factory (default: the scene art's clip of the texture
    /// that the configuration's texture table gives for the pool name).
    static void setClipFactory(ClipFactory f);
    static void setNativeFactory(NativeFactory f);

private:
    // Asked on every pop and every return: names by length first.
    std::map<std::string, std::shared_ptr<TypedPool<platform::gpu::MovieClip>>, platform::LengthFirstOrder> m_clips;
    std::map<std::string, std::unique_ptr<TypedPool<platform::DisplayObject>>, platform::LengthFirstOrder> m_natives;
};

/// The named pools of particle systems (2 per growth step). A system's pool
/// name is remembered while it is out, so effects return it by the system alone.
class ParticlePool {
public:
    static constexpr int STEP = 2;
    static ParticlePool& getInstance();
    std::shared_ptr<platform::gpu::ParticleSystem> getObject(const std::string& name);
    bool recycleObject(const std::string& name, const std::shared_ptr<platform::gpu::ParticleSystem>& ps);
    /// The pool name of a system now out, or "".
    std::string particleNameOf(const platform::gpu::ParticleSystem* ps) const;
    void cleanup();
    const TypedPool<platform::gpu::ParticleSystem>* pool(const std::string& name) const;

private:
    friend class EffectPool;
    std::map<std::string, std::unique_ptr<TypedPool<platform::gpu::ParticleSystem>>, platform::LengthFirstOrder>
        m_pools;
    std::map<const platform::gpu::ParticleSystem*, std::string> m_names;
};

}  // namespace qrx
