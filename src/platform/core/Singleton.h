#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/ProgrammingError.h"

namespace platform {

/// Process state that tests can wipe in one call (singletons, statics).
class ProcessState {
public:
    /// Registers a reset function; called once per singleton type on first use.
    static void registerReset(std::function<void()> fn);
    /// Runs every registered reset, newest first.
    static void resetAll();
};

/// Registers a reset with the process state once. Kept as a function-local
/// static, it registers on the first pass through and never again:
///
///   static const platform::ProcessResetHook hook([] { Foo::reset(); });
class ProcessResetHook {
public:
    explicit ProcessResetHook(std::function<void()> fn) { ProcessState::registerReset(std::move(fn)); }
};

/// The one small template behind every process-wide service.
/// getInstance() creates the default (T itself) on first use; setInstance()
/// installs a subclass only into an empty slot: the first install wins.
///
///   class ModelManager : public platform::Singleton<ModelManager> { ... };
template <class T>
class Singleton {
public:
    static T& getInstance() {
        auto& s = slot();
        if (!s) {
            if constexpr (std::is_default_constructible_v<T>) {
                s.reset(new T());
                registerOnce();
            } else {
                throw ProgrammingError("no instance installed");
            }
        }
        return *s;
    }
    /// Installs `inst` when the slot is empty; returns false (and drops it) otherwise.
    static bool setInstance(std::unique_ptr<T> inst) {
        auto& s = slot();
        if (s) return false;
        s = std::move(inst);
        registerOnce();
        return true;
    }
    static bool hasInstance() { return slot() != nullptr; }
    /// Empties the slot (process reset, tests).
    static void resetInstance() { slot().reset(); }

protected:
    Singleton() = default;

private:
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> s;
        return s;
    }
    static void registerOnce() {
        static const ProcessResetHook hook([] { slot().reset(); });
    }
};

/// A seam to a neighbour: code calls `get()`, start-up code and tests put a
/// subclass in with `install()`, and the last install wins (unlike
/// Singleton, a seam is meant to be replaced). Before any install, `get()`
/// makes and keeps the default, T itself. A process reset empties the slot.
///
///   class BoardServices : public platform::Seam<BoardServices> { ... };
template <class T>
class Seam {
public:
    static T& get() {
        auto& s = slot();
        if (!s) s = std::make_shared<T>();
        return *s;
    }
    static void install(std::shared_ptr<T> s) { slot() = std::move(s); }

protected:
    Seam() = default;

private:
    static std::shared_ptr<T>& slot() {
        static std::shared_ptr<T> s;
        static const bool registered = (ProcessState::registerReset([] { slot().reset(); }), true);
        (void)registered;
        return s;
    }
};

}  // namespace platform
