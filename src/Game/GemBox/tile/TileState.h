#pragma once

namespace qrx {

/// The life states of a tile. Compared on every tile in every board frame,
/// so a plain enumeration rather than names.
enum class TileState {
    /// Made, never given a kind yet.
    NONE,
    /// Recycled: out of the grid and invisible, pooled or waiting to be disposed.
    REGENERATING,
    MOVING,
    READY,
    DISPOSED,
};

}  // namespace qrx
