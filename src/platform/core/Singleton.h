#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <typeinfo>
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

/// What an install does when the stand-in it replaces was handed out and
/// written to (a type says so with `bool standInHoldsState() const`): the
/// state written there is lost with the stand-in. Reported to the error
/// sink; with failOnLostState (tests) the install throws instead.
class SingletonPolicy {
public:
    static void setFailOnLostState(bool on);
    static bool failOnLostState();
    /// Reports (or throws) for the type named.
    static void lostStandInState(const char* typeName);
};

/// The one small template behind every process-wide service.
/// setInstance() installs a subclass only into an empty slot: the first
/// install wins. A getInstance() before any install answers a stand-in (T
/// itself) that is not kept as the installed instance, so an early lookup
/// cannot decide which subclass the process runs with: a later
/// setInstance() still installs, and getInstance() answers it from then on.
/// The stand-in lives until the process reset, so references to it stay
/// valid; for a service nobody installs it simply is the service.
/// Types that cannot be default-constructed throw when asked before install.
/// State written into the stand-in is not carried over: see SingletonPolicy.
///
///   class ModelManager : public platform::Singleton<ModelManager> { ... };
template <class T>
class Singleton {
public:
    static T& getInstance() {
        if (auto& s = slot()) return *s;
        auto& d = standIn();
        if (!d) {
            if constexpr (std::is_default_constructible_v<T>) {
                d.reset(new T());
                registerOnce();
            } else {
                throw ProgrammingError("no instance installed");
            }
        }
        return *d;
    }
    /// Installs `inst` when no instance is installed yet (a stand-in
    /// answered before does not count); returns false (and drops it) otherwise.
    static bool setInstance(std::unique_ptr<T> inst) {
        auto& s = slot();
        if (s) return false;
        if constexpr (requires(const T& t) { t.standInHoldsState(); }) {
            if (auto& d = standIn(); d && d->standInHoldsState()) SingletonPolicy::lostStandInState(typeid(T).name());
        }
        s = std::move(inst);
        registerOnce();
        return true;
    }
    /// Whether an instance has been installed (a stand-in does not count).
    static bool hasInstance() { return slot() != nullptr; }
    /// Empties the slot and drops the stand-in (process reset, tests).
    static void resetInstance() {
        slot().reset();
        standIn().reset();
    }

protected:
    Singleton() = default;

private:
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> s;
        return s;
    }
    static std::unique_ptr<T>& standIn() {
        static std::unique_ptr<T> s;
        return s;
    }
    static void registerOnce() {
        static const ProcessResetHook hook([] { resetInstance(); });
    }
};

}  // namespace platform
