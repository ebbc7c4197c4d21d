#pragma once
#include <functional>
#include <string>

namespace corvane {

/// The client's debug traces. They go nowhere until the application gives
/// a sink (the engine sends them to its log, section "Corvane").
class Trace {
public:
    using Sink = std::function<void(const std::string&)>;
    static void setSink(Sink sink) { sink_() = std::move(sink); }
    static bool enabled() { return static_cast<bool>(sink_()); }
    static void line(const std::string& text) {
        if (sink_()) sink_()(text);
    }

private:
    static Sink& sink_() {
        static Sink s;
        return s;
    }
};

}  // namespace corvane
