/*
 * Keeps one process-wide service object, created with the defaults on first use unless another was
 * installed before.
 */
#include "Game/GemBox/BoardServices.h"

#include "platform/core/Singleton.h"

namespace qrx {

namespace {
std::shared_ptr<BoardServices>& slot() {
    static std::shared_ptr<BoardServices> s;
    static bool reg = false;
    if (!reg) {
        // Set before registering, so a callback that re-enters slot() cannot register a second
        // time.
        reg = true;
        platform::ProcessState::registerReset([] { slot().reset(); });
    }
    return s;
}
}  // namespace

BoardServices& BoardServices::get() {
    auto& s = slot();
    if (!s) s = std::make_shared<BoardServices>();
    return *s;
}

// Drops the slot's hold on the old object, so don't keep references from get() across this call;
// after a null, the next get() builds the defaults.
void BoardServices::install(std::shared_ptr<BoardServices> s) { slot() = std::move(s); }

}  // namespace qrx
