#pragma once
#include <string>

#include "platform/core/Hook.h"
#include "platform/core/HookReset.h"
#include "platform/core/Singleton.h"

namespace corvane {

/// The client's debug traces. They flow only once switched on (the engine
/// does in its corvane mode) into the sink the wiring pass installs (the
/// engine's log, section "Corvane"); otherwise nothing is even formatted.
class Trace {
public:
    static platform::Hook<void(const std::string&)>& sink() {
        static platform::Hook<void(const std::string&)> s{"Trace.sink", [](const std::string&) {}};
        static const platform::ProcessResetHook reset([] { platform::unhook(sink()); });
        return s;
    }
    static void switchOn(bool on) { on_() = on; }
    static bool enabled() { return on_() && sink().installed(); }
    static void line(const std::string& text) {
        if (enabled()) sink()(text);
    }

private:
    static bool& on_() {
        static bool on = false;
        static const platform::ProcessResetHook reset([] { on_() = false; });
        return on;
    }
};

}  // namespace corvane
