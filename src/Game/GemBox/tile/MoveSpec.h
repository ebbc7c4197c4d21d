#pragma once
#include <cstdint>

namespace qrx {

/// One pending move of a tile.
struct MoveSpec {
    /// Target position in the board container's pixels.
    double x = 0;
    double y = 0;
    /// The movers' clock (`GemBoxModel::moverClock`) at which the wait before
    /// the move ends: the tile waits while this is ahead of the clock (set
    /// when the tile joins the movers).
    int64_t wakeAt = 0;
    /// Passed to the landing: a dirt refreshes its look only when set.
    bool isChanged = true;
};

}  // namespace qrx
