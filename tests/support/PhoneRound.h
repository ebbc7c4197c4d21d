#pragma once
// Header only, for the binaries that link the game: how the whole-round
// tests and benchmark seed their rounds and script their taps (the rounds
// themselves start through GameChain, as the executable starts them).
#include <algorithm>
#include <memory>
#include <vector>

#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/tile/Gem.h"
#include "Game/GemBox/tile/TileList.h"
#include "Game/Utils/MathUtil.h"
#include "Global.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

namespace qrxtest {

/// Seeded board and effect draws: the same round every run.
inline void seedRoundDraws() {
    qrx::Global::staticBoardFlag = true;
    qrx::MathUtil::setRuntimeRandomSource([seed = uint64_t{12345}]() mutable {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(seed >> 11) / 9007199254740992.0;
    });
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

/// Taps the plain-gem group of three or more that touches the most dirt;
/// false when there is none.
inline bool tapDirtiestGroup(platform::Stage& stage) {
    using qrx::GemBoxModel;
    const qrx::Tile* best = nullptr;
    size_t bestDirt = 0;
    // A ready gem's colour group is also the group of each of its members, with
    // the same dirt beside it, so a member met later never beats the first one
    // met: one search a group picks the same tile as one search a gem.
    std::vector<bool> searched(GemBoxModel::tiles().size(), false);
    qrx::TileList group;  // one list for every search (the tap's own search makes its own)
    for (int r = GemBoxModel::ROWS - 1; r >= 0; --r)
        for (int c = 0; c < GemBoxModel::COLS; ++c) {
            auto* t = GemBoxModel::getTile(c, r);
            if (!t || !t->isCommonGem() || !t->explodable()) continue;
            if (searched[static_cast<size_t>(r * GemBoxModel::COLS + c)]) continue;
            group.tiles.clear();
            GemBoxModel::findNeighbors(static_cast<qrx::Gem*>(t), false, group);
            const bool startInGroup =
                std::any_of(group.begin(), group.end(), [t](const auto& m) { return m.get() == t; });
            // Without the tapped gem in it (not ready), the group is not its members' group.
            if (startInGroup)
                for (const auto& m : group)
                    if (m->type() == t->type() && GemBoxModel::isValidTile(m->col(), m->row()))
                        searched[static_cast<size_t>(m->row() * GemBoxModel::COLS + m->col())] = true;
            if (group.size() < 3) continue;
            const size_t dirt = GemBoxModel::findDirtNeighbors(group.tiles).size();
            if (!best || dirt > bestDirt) best = t, bestDirt = dirt;
        }
    group.tiles.clear();
    if (best) tapTile(stage, *best);
    return best != nullptr;
}

/// The tapped round's script, one step of it: on every twelfth frame, while
/// the board takes taps, a tap on the dirtiest group.
inline void tapOnSchedule(int frameNo, platform::Stage& stage, int every = 12) {
    if (frameNo % every == 0 && qrx::GemBoxModel::clickable()) tapDirtiestGroup(stage);
}

}  // namespace qrxtest
