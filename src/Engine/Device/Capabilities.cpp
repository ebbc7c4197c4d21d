/*
 * Holds one process-wide set of device facts, read and replaced through the same reference.
 */
#include "Engine/Device/Capabilities.h"

#include "platform/core/Singleton.h"

namespace engine {

Capabilities& Capabilities::current() {
    static Capabilities c;
    // Assigns in place, so references handed out earlier stay valid.
    static const platform::ProcessResetHook resetHook([] { c = Capabilities(); });
    return c;
}

void Capabilities::setCurrent(const Capabilities& c) { current() = c; }

}  // namespace engine
