/*
 * Creates the shared generator on first use and registers a hook that reseeds it with 1.
 */
#include "config/Rndm.h"

#include "platform/core/Singleton.h"

namespace qrx {

Rndm& Rndm::instance() {
    static Rndm shared(1);
    static const platform::ProcessResetHook resetHook([] { shared = Rndm(1); });
    return shared;
}

}  // namespace qrx
