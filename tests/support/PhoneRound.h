#pragma once
// Header only, for the binaries that link the game: how the whole-round
// tests and benchmark seed their rounds and script their taps (the rounds
// themselves start through GameChain, as the executable starts them).
#include <algorithm>
#include <memory>
#include <vector>

#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/tile/Gem.h"
#include "Game/GemBox/tile/TileList.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

namespace qrxtest {

/// The runtime's random numbers from a seed, the static-board switch left
/// as it is: the draws repeat and the configuration keeps the variants a
/// player gets (under the switch it takes its "Automation" ones).
inline void seedRuntimeDraws() {
    qrx::MathUtil::setRuntimeRandomSource([seed = uint64_t{12345}]() mutable {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(seed >> 11) / 9007199254740992.0;
    });
}

/// Seeded board and effect draws: the same round every run.
inline void seedRoundDraws() {
    qrx::Global::staticBoardFlag = true;
    seedRuntimeDraws();
}

/// A press on the stage where a tile's centre is drawn.
inline void tapTile(platform::Stage& stage, const qrx::Tile& t) {
    const double ts = qrx::GemBoxModel::TILE_SIZE;
    double gx = 0, gy = 0;
    t.parent()->localToGlobal(t.col() * ts + ts / 2, t.row() * ts + ts / 2, gx, gy);
    platform::MouseEvent e(platform::MouseEvent::MOUSE_DOWN);
    e.stageX = gx;
    e.stageY = gy;
    stage.dispatchEvent(e);
}

/// The tile the scripted player taps: the first met (bottom row first, left
/// to right) of the plain-gem groups of three or more that touch the most
/// dirt; null when there is none. A group is what the board's own search
/// (`GemBoxModel::findNeighbors`) finds, rush mode's other-coloured
/// neighbours included, counted here on a copy of the grid read once: the
/// player's choice is not the game's work, and searching group by group
/// through the board cost as much as a tenth of a round.
inline const qrx::Tile* dirtiestGroupTile() {
    using qrx::GemBoxModel;
    const int cols = GemBoxModel::COLS, rows = GemBoxModel::ROWS + GemBoxModel::DIRT_ROWS;
    const size_t cells = static_cast<size_t>(cols * rows);
    if (GemBoxModel::tiles().size() < cells) return nullptr;
    // Per cell: a plain gem's colour (-1 for none), whether it would join a
    // group (the search's readiness), and whether it is dirt a pop would hit.
    static thread_local std::vector<int> colour, seen;
    static thread_local std::vector<char> ready, dirt, searched;
    // Each cell's four neighbours (-1 past an edge), and the search's lists:
    // a cell is judged once a search, so none holds more than the board.
    static thread_local std::vector<int> neighbours, stack, members, others;
    static thread_local int stamp = 0, shapeCols = 0;
    colour.assign(cells, -1);
    ready.assign(cells, 0);
    dirt.assign(cells, 0);
    searched.assign(cells, 0);
    if (seen.size() != cells || shapeCols != cols) {
        seen.assign(cells, 0), stamp = 0, shapeCols = cols;
        stack.assign(cells, 0), members.assign(cells, 0), others.assign(cells, 0);
        neighbours.assign(cells * 4, -1);
        for (int i = 0; i < static_cast<int>(cells); ++i) {
            const int c = i % cols, r = i / cols;
            int* n = &neighbours[static_cast<size_t>(i) * 4];
            if (r > 0) n[0] = i - cols;
            if (r < rows - 1) n[1] = i + cols;
            if (c > 0) n[2] = i - 1;
            if (c < cols - 1) n[3] = i + 1;
        }
    }
    for (size_t i = 0; i < cells; ++i) {
        const qrx::Tile* t = GemBoxModel::tiles()[i].get();
        if (!t) continue;
        if (t->isDirt()) {
            dirt[i] = t->explodable();
        } else if (t->isGem() && t->isCommonGem()) {
            const auto* g = static_cast<const qrx::Gem*>(t);
            colour[i] = g->colourIndex();
            ready[i] = GemBoxModel::joinsGroups(g);
        }
    }
    const bool rush = qrx::GemBoxState::inRushMode;
    const qrx::Tile* best = nullptr;
    size_t bestDirt = 0;
    for (int r = GemBoxModel::ROWS - 1; r >= 0; --r)
        for (int c = 0; c < cols; ++c) {
            const int at = r * cols + c;
            const qrx::Tile* t = GemBoxModel::tiles()[static_cast<size_t>(at)].get();
            if (colour[static_cast<size_t>(at)] < 0 || searched[static_cast<size_t>(at)] || !t->explodable()) continue;
            // The search: the start cell, then every member's neighbours, each
            // cell judged once. A member is a ready gem of the start's colour;
            // in rush mode a ready gem of another colour met on the way comes too.
            const int want = colour[static_cast<size_t>(at)];
            ++stamp;
            size_t inStack = 0, inMembers = 0, inOthers = 0;
            const auto judge = [&](int i) {
                const auto u = static_cast<size_t>(i);
                if (colour[u] < 0 || seen[u] == stamp) return;
                seen[u] = stamp;
                if (!ready[u]) return;
                if (colour[u] == want) {
                    members[inMembers++] = i;
                    stack[inStack++] = i;
                } else if (rush) {
                    others[inOthers++] = i;
                }
            };
            judge(at);
            const bool startInGroup = inMembers > 0;
            if (!startInGroup) stack[inStack++] = at;  // its neighbours are searched all the same
            while (inStack > 0) {
                const int* n = &neighbours[static_cast<size_t>(stack[--inStack]) * 4];
                for (int k = 0; k < 4; ++k)
                    if (n[k] >= 0) judge(n[k]);
            }
            if (startInGroup)
                for (size_t m = 0; m < inMembers; ++m) searched[static_cast<size_t>(members[m])] = 1;
            if (inMembers < 3) continue;  // nor does rush mode add to it
            // The distinct dirt beside the group: one mark per cell.
            ++stamp;
            size_t dirtCount = 0;
            const auto count = [&](int i) {
                const int* n = &neighbours[static_cast<size_t>(i) * 4];
                for (int k = 0; k < 4; ++k) {
                    const auto u = static_cast<size_t>(n[k]);
                    if (n[k] >= 0 && dirt[u] && seen[u] != stamp) seen[u] = stamp, ++dirtCount;
                }
            };
            for (size_t m = 0; m < inMembers; ++m) count(members[m]);
            for (size_t m = 0; m < inOthers; ++m) count(others[m]);
            if (!best || dirtCount > bestDirt) best = t, bestDirt = dirtCount;
        }
    return best;
}

/// Taps the tile `dirtiestGroupTile` picks; false when there is none.
inline bool tapDirtiestGroup(platform::Stage& stage) {
    const qrx::Tile* best = dirtiestGroupTile();
    if (best) tapTile(stage, *best);
    return best != nullptr;
}

/// The tapped round's script, one step of it: on every twelfth frame, while
/// the board takes taps, a tap on the dirtiest group.
inline void tapOnSchedule(int frameNo, platform::Stage& stage, int every = 12) {
    if (frameNo % every == 0 && qrx::GemBoxModel::clickable()) tapDirtiestGroup(stage);
}

}  // namespace qrxtest
