/*
 * Ties the cover's mouse input, its own and its children's, to its visibility, so a hidden cover
 * takes no taps.
 */
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectedLock_iOS_iPhone.h"

#include "norvo2/rad/util/QuiUtil.h"

namespace qrx {

PowerUpSelectedLock_iOS_iPhone::PowerUpSelectedLock_iOS_iPhone() { norvo2::QuiUtil::setNamedInstances(*this); }

void PowerUpSelectedLock_iOS_iPhone::lock(bool flag) {
    setVisible(flag);
    setMouseEnabled(flag);
    setMouseChildren(flag);
}

}  // namespace qrx
