#pragma once
#include <memory>
#include <utility>

#include "platform/core/Hook.h"
#include "platform/core/Singleton.h"

namespace platform {

/// A seam to a neighbour: code calls `get()`, the wiring pass (or a test)
/// puts a subclass in with `install()` and its key, and the last install
/// wins (unlike Singleton, a seam is meant to be replaced). Before any
/// install, `get()` makes and keeps the default, T itself, and the seam is
/// listed as a stand-in under `T::seamName`. A process reset empties it.
///
///   class BoardServices : public platform::Seam<BoardServices> {
///   public:
///       static constexpr const char* seamName = "BoardServices";
///   };
template <class T>
class Seam {
public:
    static T& get() {
        auto& s = state();
        if (!s.slot) {
            s.slot = std::make_shared<T>();
            s.real = false;
        }
        return *s.slot;
    }
    /// An empty pointer puts the default back.
    static void install(const WiringKey&, std::shared_ptr<T> s) {
        auto& st = state();
        st.real = s != nullptr;
        st.slot = std::move(s);
    }

protected:
    Seam() = default;

private:
    struct State final : HookRegistry::Entry {
        std::shared_ptr<T> slot;
        bool real = false;
        State() { HookRegistry::add(this); }
        ~State() override { HookRegistry::remove(this); }
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        const char* hookName() const override { return T::seamName; }
        bool installed() const override { return real; }
    };
    static State& state() {
        static State s;
        static const ProcessResetHook hook([] {
            state().slot.reset();
            state().real = false;
        });
        return s;
    }
};

}  // namespace platform
