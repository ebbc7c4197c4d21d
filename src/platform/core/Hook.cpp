#include "platform/core/Hook.h"

#include <algorithm>

namespace platform {

namespace {
std::vector<const HookRegistry::Entry*>& entries() {
    static std::vector<const HookRegistry::Entry*> e;
    return e;
}
}  // namespace

void HookRegistry::add(const Entry* e) { entries().push_back(e); }

void HookRegistry::remove(const Entry* e) {
    auto& all = entries();
    all.erase(std::remove(all.begin(), all.end(), e), all.end());
}

std::vector<std::string> HookRegistry::standIns() {
    std::vector<std::string> out;
    for (const auto* e : entries())
        if (!e->installed()) out.emplace_back(e->hookName());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace platform
