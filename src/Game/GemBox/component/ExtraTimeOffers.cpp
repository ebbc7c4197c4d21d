/*
 * Keeps one shared offers object for the process: get() creates the default when the slot is
 * empty, and install() replaces whatever is there.
 */
#include "Game/GemBox/component/ExtraTimeOffers.h"

#include "platform/core/Singleton.h"

namespace qrx {

namespace {
std::shared_ptr<ExtraTimeOffers>& slot() {
    static std::shared_ptr<ExtraTimeOffers> s;
    static bool reg = false;
    if (!reg) {
        reg = true;
        platform::ProcessState::registerReset([] { slot().reset(); });
    }
    return s;
}
}  // namespace

ExtraTimeOffers& ExtraTimeOffers::get() {
    auto& s = slot();
    // Also covers the time after a process reset, which empties the slot.
    if (!s) s = std::make_shared<ExtraTimeOffers>();
    return *s;
}

void ExtraTimeOffers::install(std::shared_ptr<ExtraTimeOffers> s) { slot() = std::move(s); }

}  // namespace qrx
