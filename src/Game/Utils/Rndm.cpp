/*
 * Shares one Rndm, built on first use; a process reset reassigns it in place, so references
 * already handed out stay valid.
 */
#include "Game/Utils/Rndm.h"

#include "platform/core/Singleton.h"

namespace qrx {

Rndm& Rndm::instance() {
    static Rndm* shared = nullptr;
    if (!shared) {
        shared = new Rndm(1);
        platform::ProcessState::registerReset([] { *shared = Rndm(1); });
    }
    return *shared;
}

}  // namespace qrx
