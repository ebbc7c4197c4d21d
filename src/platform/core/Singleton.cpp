#include "platform/core/Singleton.h"

#include <string>

#include "platform/core/ErrorSink.h"

namespace platform {

namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
bool& failFlag() {
    static bool on = false;
    return on;
}
}  // namespace

void SingletonPolicy::setFailOnLostState(bool on) { failFlag() = on; }
bool SingletonPolicy::failOnLostState() { return failFlag(); }

void SingletonPolicy::lostStandInState(const char* typeName) {
    const std::string message = std::string("an install replaces the stand-in of ") + typeName +
                                " that was handed out and written to; what was written there is lost";
    if (failFlag()) throw ProgrammingError(message);
    ErrorSink::report("Singleton", message);
}

void ProcessState::registerReset(std::function<void()> fn) { resets().push_back(std::move(fn)); }

// The list is kept, since each hook registers only once and later resets need it again. A reset
// function must not register another: growing the vector would invalidate the iterators here.
void ProcessState::resetAll() {
    auto& r = resets();
    for (auto it = r.rbegin(); it != r.rend(); ++it) (*it)();
}

}  // namespace platform
