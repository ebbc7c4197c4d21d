#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/core/ProgrammingError.h"

namespace qrx {

/// A class known to the build by name: makes instances, seen as any of the
/// types it was registered with (the class itself and the bases named).
class ClassRef {
public:
    ClassRef() = default;
    const std::string& name() const { return m_name; }
    bool valid() const { return !m_name.empty(); }

    /// A new instance made without arguments, as a T. Throws ProgrammingError
    /// when the class was not registered as a T or has no such constructor.
    template <class T>
    std::shared_ptr<T> create() const {
        auto it = m_makers.find(std::type_index(typeid(T)));
        if (it == m_makers.end())
            throw platform::ProgrammingError("class " + m_name + " cannot be made as " + typeid(T).name());
        return std::any_cast<std::function<std::shared_ptr<T>()>>(it->second)();
    }
    template <class T>
    bool isA() const {
        return m_makers.count(std::type_index(typeid(T))) != 0;
    }
    /// A maker taking arguments, registered with ClassRegistry::addMaker.
    template <class T, class... Args>
    std::function<std::shared_ptr<T>(Args...)> maker() const {
        auto it = m_argMakers.find(std::type_index(typeid(std::function<std::shared_ptr<T>(Args...)>)));
        if (it == m_argMakers.end()) throw platform::ProgrammingError("class " + m_name + " has no such constructor");
        return std::any_cast<std::function<std::shared_ptr<T>(Args...)>>(it->second);
    }

    bool operator==(const ClassRef& o) const { return m_name == o.m_name; }

private:
    friend class ClassRegistry;
    std::string m_name;
    std::map<std::type_index, std::any> m_makers;
    std::map<std::type_index, std::any> m_argMakers;
};

/// The classes of the build, by class name. Modules register their classes
/// at start-up (`registerClasses(ClassRegistry&)`), never in static
/// initialisers; the class factories resolve their rows here.
class ClassRegistry {
public:
    static ClassRegistry& instance();

    /// Registers C under `name`, makeable as C and as each of Bases.
    template <class C, class... Bases>
    void add(const std::string& name) {
        ClassRef& r = m_classes[name];
        r.m_name = name;
        put<C, C>(r);
        (put<C, Bases>(r), ...);
    }
    /// Registers C under `name`, made by `make` (classes their art builds),
    /// makeable as C and as each of Bases.
    template <class C, class... Bases>
    void addFactory(const std::string& name, std::function<std::shared_ptr<C>()> make) {
        ClassRef& r = m_classes[name];
        r.m_name = name;
        r.m_makers[std::type_index(typeid(C))] = make;
        ((r.m_makers[std::type_index(typeid(Bases))] =
              std::function<std::shared_ptr<Bases>()>([make] { return std::shared_ptr<Bases>(make()); })),
         ...);
    }
    /// Registers a constructor with arguments for an already named class.
    template <class T, class... Args>
    void addMaker(const std::string& name, std::function<std::shared_ptr<T>(Args...)> fn) {
        ClassRef& r = m_classes[name];
        r.m_name = name;
        r.m_argMakers[std::type_index(typeid(std::function<std::shared_ptr<T>(Args...)>))] = std::move(fn);
    }
    bool has(const std::string& name) const { return m_classes.count(name) != 0; }
    /// The class; throws ProgrammingError when the build has not registered it.
    const ClassRef& get(const std::string& name) const;
    void clear() { m_classes.clear(); }

private:
    template <class C, class B>
    static void put(ClassRef& r) {
        if constexpr (std::is_default_constructible_v<C>) {
            std::function<std::shared_ptr<B>()> fn = [] { return std::shared_ptr<B>(std::make_shared<C>()); };
            r.m_makers[std::type_index(typeid(B))] = fn;
        } else {
            // Listed so that isA works; made only through addMaker.
            std::function<std::shared_ptr<B>()> fn = []() -> std::shared_ptr<B> {
                throw platform::ProgrammingError("class cannot be made without arguments");
            };
            r.m_makers[std::type_index(typeid(B))] = fn;
        }
    }
    std::map<std::string, ClassRef> m_classes;
};

}  // namespace qrx
