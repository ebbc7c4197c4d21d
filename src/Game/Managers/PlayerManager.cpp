/*
 * Builds a PlayerEvent on the stack and dispatches it through the singleton; synchronous delivery
 * means it outlives its listeners' calls.
 */
#include "Game/Managers/PlayerManager.h"

#include "Game/Events/PlayerEvent.h"

namespace qrx {

void PlayerManager::send(const std::string& type, double value) {
    PlayerEvent e(type, value);
    getInstance().dispatchEvent(e);
}

}  // namespace qrx
