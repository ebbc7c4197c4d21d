#pragma once

namespace qrx {

/// One pending move of a tile.
struct MoveSpec {
    /// Target position in the board container's pixels.
    double x = 0;
    double y = 0;
    /// Whole ms still to wait before the tile starts moving (the mover counts it down).
    int delay = 0;
    /// Passed to the landing: a dirt refreshes its look only when set.
    bool isChanged = true;
};

}  // namespace qrx
