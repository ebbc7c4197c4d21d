/*
 * Holds the one shared RoundServices instance, which install replaces and a process reset drops.
 */
#include "Game/GemBox/component/RoundServices.h"

#include "platform/core/Singleton.h"

namespace qrx {

namespace {
std::shared_ptr<RoundServices>& slot() {
    static std::shared_ptr<RoundServices> s;
    static bool reg = false;
    if (!reg) {
        reg = true;
        platform::ProcessState::registerReset([] { slot().reset(); });
    }
    return s;
}
}  // namespace

RoundServices& RoundServices::get() {
    auto& s = slot();
    // Builds the defaults when the slot is empty: at first use, after a reset or after installing
    // null.
    if (!s) s = std::make_shared<RoundServices>();
    return *s;
}

void RoundServices::install(std::shared_ptr<RoundServices> s) { slot() = std::move(s); }

}  // namespace qrx
