#pragma once
#include "norvo2/rad/containers/EmptyContainer.h"

namespace qrx {

/// The cover over slots 2 and 3 while they are locked; shown, it takes the
/// taps on what lies under it.
class PowerUpSelectedLock_iOS_iPhone : public norvo2::EmptyContainer {
public:
    PowerUpSelectedLock_iOS_iPhone();
    void lock(bool flag);
};

}  // namespace qrx
