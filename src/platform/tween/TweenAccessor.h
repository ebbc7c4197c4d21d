#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

/// Reads and writes one numeric property for a tween. Plain float/double
/// fields take a fast path; anything else goes through getter/setter
/// functions. `object` and `name` identify the property, so that a newer
/// tween of the same property takes it over from an older one.
class TweenAccessor {
public:
    static TweenAccessor of(double* p) { return TweenAccessor(p, nullptr, p, {}); }
    static TweenAccessor of(float* p) { return TweenAccessor(nullptr, p, p, {}); }
    /// A property reached through functions; `object` + `name` identify it.
    static TweenAccessor functions(std::function<double()> get, std::function<void(double)> set,
                                   const void* object = nullptr, std::string name = {}) {
        TweenAccessor a(nullptr, nullptr, object, std::move(name));
        a.m_get = std::move(get);
        a.m_set = std::move(set);
        return a;
    }
    /// A getter/setter pair of `obj`: TweenAccessor::member(obj, &T::x, &T::setX, "x").
    /// Called through plain function pointers (most tweens move a display
    /// object's x or y, every frame): no function objects to make or call.
    template <class T, class R, class A>
    static TweenAccessor member(T* obj, R (T::*get)() const, void (T::*set)(A), std::string name) {
        using Get = R (T::*)() const;
        using Set = void (T::*)(A);
        static_assert(sizeof(Get) <= sizeof(Bound::get) && sizeof(Set) <= sizeof(Bound::set));
        TweenAccessor a(nullptr, nullptr, identity(obj), std::move(name));
        a.m_bound.obj = obj;
        std::memcpy(a.m_bound.get, &get, sizeof get);
        std::memcpy(a.m_bound.set, &set, sizeof set);
        a.m_bound.read = [](const Bound& b) {
            Get g;
            std::memcpy(&g, b.get, sizeof g);
            return static_cast<double>((static_cast<T*>(b.obj)->*g)());
        };
        a.m_bound.write = [](const Bound& b, double v) {
            Set f;
            std::memcpy(&f, b.set, sizeof f);
            (static_cast<T*>(b.obj)->*f)(static_cast<std::decay_t<A>>(v));
        };
        return a;
    }
    /// A numeric data member of `obj`: TweenAccessor::field(obj, &T::alpha, "alpha").
    template <class T, class V>
    static TweenAccessor field(T* obj, V T::*f, std::string name) {
        return functions([obj, f] { return static_cast<double>(obj->*f); },
                         [obj, f](double v) { obj->*f = static_cast<V>(v); }, identity(obj), std::move(name));
    }

    double get() const {
        if (m_d) return *m_d;
        if (m_f) return *m_f;
        if (m_bound.read) return m_bound.read(m_bound);
        return m_get ? m_get() : 0.0;
    }
    void set(double v) const {
        if (m_d) {
            *m_d = v;
        } else if (m_f) {
            *m_f = static_cast<float>(v);
        } else if (m_bound.write) {
            m_bound.write(m_bound, v);
        } else if (m_set) {
            m_set(v);
        }
    }
    const void* object() const { return m_object; }
    const std::string& name() const { return m_name; }
    bool sameProperty(const TweenAccessor& o) const { return m_object == o.m_object && m_name == o.m_name; }

    /// The address that identifies an object (the most derived one for polymorphic types).
    template <class T>
    static const void* identity(T* p) {
        if constexpr (std::is_polymorphic_v<T>) {
            return p ? dynamic_cast<const void*>(p) : nullptr;
        } else {
            return p;
        }
    }

private:
    TweenAccessor(double* d, float* f, const void* object, std::string name)
        : m_d(d), m_f(f), m_object(object), m_name(std::move(name)) {}
    /// An object and its getter/setter, for member().
    struct Bound {
        void* obj = nullptr;
        alignas(void*) unsigned char get[2 * sizeof(void*)] = {};
        alignas(void*) unsigned char set[2 * sizeof(void*)] = {};
        double (*read)(const Bound&) = nullptr;
        void (*write)(const Bound&, double) = nullptr;
    };
    double* m_d;
    float* m_f;
    Bound m_bound;
    std::function<double()> m_get;
    std::function<void(double)> m_set;
    const void* m_object;
    std::string m_name;
};

/// One property of a tween: where it goes (`value`) and, for a bezier path,
/// the control points it bends towards on the way (`via`, in order).
struct TweenProp {
    TweenAccessor accessor;
    double value = 0;
    std::vector<double> via = {};
};

/// A property named for a target type that provides
/// `TweenAccessor tweenAccessor(T& target, const std::string& name)` (found by
/// argument-dependent lookup): Tween::to(sprite, 0.5, {{"x", 10}, {"alpha", 1}}).
struct TweenValue {
    std::string name;
    double value = 0;
    std::vector<double> via = {};
};

/// The object a tween animates, for killTweensOf and for lifetime: a
/// shared_ptr target is held until the tween ends (as the runtime's tween
/// engines hold theirs); a raw pointer is only a key.
class TweenTarget {
public:
    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}
    template <class T>
    TweenTarget(const std::shared_ptr<T>& p) : m_key(TweenAccessor::identity(p.get())), m_hold(p) {}
    template <class T>
    TweenTarget(T* p) : m_key(TweenAccessor::identity(p)) {}
    const void* key() const { return m_key; }

private:
    const void* m_key = nullptr;
    std::shared_ptr<const void> m_hold;
};

}  // namespace platform
