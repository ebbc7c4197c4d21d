#include "Game/Managers/FacebookManager.h"

#include "Game/Events/FacebookEvent.h"

namespace qrx {

void FacebookManager::setLoginState(int state, const char* eventType) {
    LoginState = state;
    FacebookEvent e(eventType);
    dispatchEvent(e);
}

}  // namespace qrx
