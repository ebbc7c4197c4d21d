#pragma once
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

/// Reads and writes one numeric property for a tween. Every kind of
/// property (a plain double or float, a getter/setter pair of an object,
/// functions) is read and written through one pair of plain function
/// pointers: a tween sets its properties every frame. `object` and `name`
/// identify the property, so that a newer tween of the same property takes
/// it over from an older one.
class TweenAccessor {
public:
    static TweenAccessor of(double* p) {
        TweenAccessor a(p, p, {});
        a.m_read = [](const TweenAccessor& s) { return *static_cast<double*>(s.m_target); };
        a.m_write = [](const TweenAccessor& s, double v) { *static_cast<double*>(s.m_target) = v; };
        return a;
    }
    static TweenAccessor of(float* p) {
        TweenAccessor a(p, p, {});
        a.m_read = [](const TweenAccessor& s) { return static_cast<double>(*static_cast<float*>(s.m_target)); };
        a.m_write = [](const TweenAccessor& s, double v) { *static_cast<float*>(s.m_target) = static_cast<float>(v); };
        return a;
    }
    /// A property reached through functions; `object` + `name` identify it.
    static TweenAccessor functions(std::function<double()> get, std::function<void(double)> set,
                                   const void* object = nullptr, std::string name = {}) {
        TweenAccessor a(nullptr, object, std::move(name));
        a.m_get = std::move(get);
        a.m_set = std::move(set);
        a.m_read = [](const TweenAccessor& s) { return s.m_get ? s.m_get() : 0.0; };
        a.m_write = [](const TweenAccessor& s, double v) {
            if (s.m_set) s.m_set(v);
        };
        return a;
    }
    /// A getter/setter pair of `obj`: TweenAccessor::member(obj, &T::x, &T::setX, "x").
    /// The pair is kept as its own types in the accessor: no function
    /// objects to make or call (most tweens move a display object's x or y).
    template <class T, class R, class A>
    static TweenAccessor member(T* obj, R (T::*get)() const, void (T::*set)(A), std::string name) {
        using Pair = MemberPair<T, R, A>;
        static_assert(sizeof(Pair) <= sizeof(m_pair));
        static_assert(alignof(Pair) <= alignof(PairStorage));
        static_assert(std::is_trivially_copyable_v<Pair>);
        TweenAccessor a(obj, identity(obj), std::move(name));
        ::new (static_cast<void*>(a.m_pair.bytes)) Pair{get, set};
        a.m_read = [](const TweenAccessor& s) {
            const Pair& p = s.pair<Pair>();
            return static_cast<double>((static_cast<T*>(s.m_target)->*p.get)());
        };
        a.m_write = [](const TweenAccessor& s, double v) {
            const Pair& p = s.pair<Pair>();
            (static_cast<T*>(s.m_target)->*p.set)(static_cast<std::decay_t<A>>(v));
        };
        return a;
    }
    /// A numeric data member of `obj`: TweenAccessor::field(obj, &T::alpha, "alpha").
    template <class T, class V>
    static TweenAccessor field(T* obj, V T::*f, std::string name) {
        return functions([obj, f] { return static_cast<double>(obj->*f); },
                         [obj, f](double v) { obj->*f = static_cast<V>(v); }, identity(obj), std::move(name));
    }

    double get() const { return m_read(*this); }
    void set(double v) const { m_write(*this, v); }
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
    TweenAccessor(void* target, const void* object, std::string name)
        : m_target(target), m_object(object), m_name(std::move(name)) {}
    template <class T, class R, class A>
    struct MemberPair {
        R (T::*get)() const;
        void (T::*set)(A);
    };
    /// Room for a member() pair, which is trivially copyable: copying the
    /// accessor copies it.
    struct PairStorage {
        alignas(void*) unsigned char bytes[4 * sizeof(void*)];
    };
    template <class Pair>
    const Pair& pair() const {
        return *std::launder(reinterpret_cast<const Pair*>(m_pair.bytes));
    }

    /// The variable or the object the pointers below work on.
    void* m_target;
    double (*m_read)(const TweenAccessor&) = nullptr;
    void (*m_write)(const TweenAccessor&, double) = nullptr;
    PairStorage m_pair{};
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
