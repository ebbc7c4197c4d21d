#include "platform/core/Singleton.h"

namespace platform {

namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

void ProcessState::registerReset(std::function<void()> fn) { resets().push_back(std::move(fn)); }

void ProcessState::resetAll() {
    auto& r = resets();
    for (auto it = r.rbegin(); it != r.rend(); ++it) (*it)();
}

}  // namespace platform
