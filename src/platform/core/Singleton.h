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
        static bool done = false;
        if (!done) {
            done = true;
            ProcessState::registerReset([] { slot().reset(); });
        }
    }
};

}  // namespace platform
