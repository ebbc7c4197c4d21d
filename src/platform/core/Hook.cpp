/*
 * Keeps one list of the live slots, which add and remove themselves as they are built and
 * destroyed, and sums it up by name on request. The list holds plain pointers and takes no lock.
 */
#include "platform/core/Hook.h"

#include <algorithm>

namespace platform {

namespace {
// Built on first use, inside the first slot's constructor, so static slots can register in any
// order and the list outlives them.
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
    // unique drops only neighbours, hence the sort first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<HookRegistry::Slot> HookRegistry::all() {
    std::vector<Slot> out;
    for (const auto* e : entries()) {
        auto it = std::find_if(out.begin(), out.end(), [e](const Slot& s) { return s.name == e->hookName(); });
        if (it == out.end())
            out.push_back({e->hookName(), e->installed()});
        else
            it->installed = it->installed && e->installed();
    }
    std::sort(out.begin(), out.end(), [](const Slot& a, const Slot& b) { return a.name < b.name; });
    return out;
}

}  // namespace platform
