#pragma once
#include <string>

namespace qrx {

/// The four life states of a tile.
struct TileState {
    /// Recycled: out of the grid and invisible, pooled or waiting to be disposed.
    static inline const std::string REGENERATING = "regenerating";
    static inline const std::string MOVING = "moving";
    static inline const std::string READY = "ready";
    static inline const std::string DISPOSED = "disposed";
};

}  // namespace qrx
