/*
 * Sends each trace line to the function held by traceOutput(), or to stderr with a newline added
 * when none is set.
 */
#include "telvik/Trace.h"

#include <cstdio>

#include "platform/core/Singleton.h"

namespace telvik {

std::function<void(const std::string&)>& traceOutput() {
    static std::function<void(const std::string&)> f;
    static const platform::ProcessResetHook hook([] { traceOutput() = nullptr; });
    return f;
}

void trace(const std::string& line) {
    if (auto& out = traceOutput()) {
        out(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace telvik
