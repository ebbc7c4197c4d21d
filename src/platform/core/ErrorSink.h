#pragma once
#include <functional>
#include <string>

namespace platform {

/// Where the platform layer reports failures it cannot hand to a caller
/// (an exception escaping a handler, a dropped completion). The engine
/// installs its error reporter here at start-up; the default writes stderr.
class ErrorSink {
public:
    using Handler = std::function<void(const std::string& where, const std::string& message)>;
    static void setHandler(Handler h);
    static void report(const std::string& where, const std::string& message);
    /// Runs fn, reporting anything it throws instead of letting it escape.
    static bool guard(const char* where, const std::function<void()>& fn);
};

}  // namespace platform
