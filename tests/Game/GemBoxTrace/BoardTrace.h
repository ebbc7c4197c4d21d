#pragma once
// What the golden rounds record and how they pick their taps, shared by the
// board's and the round flow's golden tests.
#include <cstdint>
#include <string>

#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/tile/Gem.h"
#include "Game/GemBox/tile/Tile.h"

namespace qrxtest {

using qrx::Gem;
using qrx::GemBoxModel;
using qrx::Tile;

/// FNV-1a over every cell of the grid (buffer rows too): kind and health.
inline uint64_t gridHash() {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const std::string& s) {
        for (unsigned char ch : s) {
            h ^= ch;
            h *= 1099511628211ull;
        }
    };
    for (auto& t : GemBoxModel::tiles()) mix(t ? t->type() + ":" + std::to_string(t->health()) + ";" : "-;");
    return h;
}

/// The first cell, bottom row first and left to right, whose tap is accepted:
/// a power-up or a plain gem in a group of three.
inline bool pickTap(int& col, int& row) {
    for (int r = GemBoxModel::ROWS - 1; r >= 0; --r)
        for (int c = 0; c < GemBoxModel::COLS; ++c) {
            Tile* t = GemBoxModel::getTile(c, r);
            if (!t || !t->isGem() || !t->explodable()) continue;
            if (!t->isCommonGem() || GemBoxModel::findNeighbors(static_cast<Gem*>(t))->size() >= 3) {
                col = c;
                row = r;
                return true;
            }
        }
    return false;
}

}  // namespace qrxtest
