#pragma once
#include <functional>
#include <string>

#include "platform/core/Hook.h"

namespace platform {

/// Where the platform layer reports failures it cannot hand to a caller
/// (an exception escaping a handler, a dropped completion). The wiring pass
/// installs the engine's error reporter here; the stand-in writes stderr.
class ErrorSink {
public:
    using Handler = Hook<void(const std::string& where, const std::string& message)>;
    static Handler& handler();
    static void report(const std::string& where, const std::string& message);
    /// Runs fn, reporting anything it throws instead of letting it escape.
    /// A template, not a std::function: the per-frame paths guard every
    /// listener call, and the wrapper's indirection was most of their cost.
    template <class F>
    static bool guard(const char* where, F&& fn) {
        try {
            fn();
            return true;
        } catch (...) {
            reportCurrentException(where);
        }
        return false;
    }

private:
    /// Reports the exception being handled; call only inside a catch block.
    static void reportCurrentException(const char* where);
};

}  // namespace platform
