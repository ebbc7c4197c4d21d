#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/ClassRegistry.h"
#include "platform/core/ProgrammingError.h"

namespace qrx {

/// Maps logical class names ("GemBox", "UI", ...) to the class of the
/// platform variant installed first. Rows name classes of ClassRegistry.
///
/// Installs happen in the start-up code (the Android root first, then the
/// game's request for the browser table, which is ignored). A getInstance
/// made before any install answers an empty stand-in table whose lookups
/// throw, and does not lock it in: the first real install still wins.
class GameClassFactory {
public:
    struct Row {
        std::string name;
        std::string className;
    };

    virtual ~GameClassFactory() = default;
    GameClassFactory(const GameClassFactory&) = delete;
    GameClassFactory& operator=(const GameClassFactory&) = delete;

    /// Installs a factory of variant V unless one is installed; returns
    /// whether this call installed it.
    template <class V>
    static bool setInstance() {
        if (s_instance) return false;
        std::unique_ptr<GameClassFactory> f(new V());
        f->initDependencies();
        f->initControllerXML();
        install(std::move(f));
        return true;
    }
    /// The installed factory, or the empty stand-in before any install.
    static GameClassFactory& getInstance();
    static bool hasInstance() { return s_instance != nullptr; }

    /// A new instance of the class of the first row named `name`, as a T.
    /// Throws "can't create Class:" + name when no row has the name.
    template <class T>
    std::shared_ptr<T> createInstanceByName(const std::string& name) const {
        const Row* r = find(name);
        if (!r) throw platform::ProgrammingError("can't create Class:" + name);
        return ClassRegistry::instance().get(r->className).create<T>();
    }
    /// The class itself. Throws "can't get Class:" + name when no row has it.
    virtual const ClassRef& getTrueClassNameByName(const std::string& name) const;
    /// The class name of the first row named `name`, or "" (no rule applied).
    std::string classNameOf(const std::string& name) const;
    const std::vector<Row>& table() const { return _classXML; }

    /// Empties the slot (process reset, tests).
    static void resetInstance();

protected:
    /// Throws "Error:untitled already initialised." when a factory exists.
    GameClassFactory();
    /// Makes sure the table's classes are part of the build (modules
    /// register them at start-up; the base has none).
    virtual void initDependencies() {}
    /// Fills the table; the base's stays empty.
    virtual void initControllerXML() {}
    const Row* find(const std::string& name) const;

    std::vector<Row> _classXML;

private:
    // The empty stand-in, made without the already-installed check.
    explicit GameClassFactory(int) {}
    static void install(std::unique_ptr<GameClassFactory> f);
    static std::unique_ptr<GameClassFactory> s_instance;
};

}  // namespace qrx
