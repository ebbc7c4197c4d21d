#pragma once
#include <memory>
#include <string>
#include <vector>

namespace qrx {

class Tile;

/// The group of one tap: the same list object travels in all three click
/// signals. `expired` is set when the tap's tile was no longer in play by the
/// time its signals were delivered (an earlier tap on the same group took it),
/// so that every listener ignores the stale tap. At the trigger the group
/// keeps only its tiles still in play: an earlier queued power-up may have
/// taken some.
struct TileList {
    std::vector<std::shared_ptr<Tile>> tiles;
    bool expired = false;
    /// The tapped tile's kind at the press: the tile itself may have changed
    /// by the time the signals arrive (a spent scramble bomb turns into a colour).
    std::string tappedType;

    size_t size() const { return tiles.size(); }
    bool empty() const { return tiles.empty(); }
    void push_back(std::shared_ptr<Tile> t) { tiles.push_back(std::move(t)); }
    auto begin() const { return tiles.begin(); }
    auto end() const { return tiles.end(); }
};

using TileListPtr = std::shared_ptr<TileList>;

}  // namespace qrx
