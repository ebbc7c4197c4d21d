/*
 * Runs the base ending first, so checkFIDUse is called with the sweep already closed.
 */
#include "Game/GemBox/component/exploder/FriendAiguille_iOS_iPhone.h"

#include "Game/GemBox/component/RoundServices.h"

namespace qrx {

void FriendAiguille_iOS_iPhone::endAiguille() {
    FriendAiguille::endAiguille();
    RoundServices::get().checkFIDUse();
}

}  // namespace qrx
