/*
 * Adds the achievement check after the usual handling of exploded dirt.
 */
#include "Game/GemBox/tile/Dirt_iOS_iPhone.h"

#include "Game/GemBox/BoardServices.h"

namespace qrx {

void Dirt_iOS_iPhone::doExplode() {
    Dirt::doExplode();
    BoardServices::get().checkDirtDestroy();
}

}  // namespace qrx
