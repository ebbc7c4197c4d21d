/*
 * Rearranges the whole board in one go. shuffle first lists the tiles by type, then scan grows
 * runs of one colour outward from each dirt and notes which tile should go to which cell; the gems
 * left over get the cells left over in random order. No tile moves while this is planned: the
 * moves collect in Pass::movers and are carried out at the end as swaps. doExplode recolours the
 * used bomb, shuffles and then calls the afterShuffle hook.
 */
#include "Game/GemBox/component/exploder/Shuffler.h"

#include <algorithm>

#include "Game/GemBox/BoardRandom.h"
#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/component/regenerator/GemRegenerator.h"
#include "Game/GemBox/tile/Gem.h"

namespace qrx {

namespace {
int cellOf(int col, int row) { return row * GemBoxModel::COLS + col; }
}  // namespace

void Shuffler::doExplode(const TilePtr& tile, const TileListPtr&) {
    auto& sound = BoardServices::get();
    sound.playSound("Scramble_02");
    sound.playSound("SFX_VOICE_SHUFFLE");
    // The bomb, already destroyed by the base exploder, turns into a plain
    // colour so that no further use is counted; it stays hidden and off the board.
    const auto& colours = TileType::COMMON_GEMS();
    const int i = std::clamp(BoardRandom::RandRangeInt(0, 5), 0, static_cast<int>(colours.size()) - 1);
    const TileState wasState = tile->state;
    const bool wasVisible = tile->visible();
    tile->setType(colours[static_cast<size_t>(i)]);
    tile->state = wasState;
    tile->setVisible(wasVisible);
    shuffle();
    afterShuffle();
}

void Shuffler::shuffle() {
    if (GemBoxModel::_tiles.empty()) return;
    const int cols = GemBoxModel::COLS;
    const int allRows = GemBoxModel::ROWS + GemBoxModel::DIRT_ROWS;
    Pass pass;
    for (int r = 0; r < allRows; ++r)
        for (int c = 0; c < cols; ++c) {
            auto t = GemBoxModel::getTilePtr(c, r);
            if (!t) continue;
            if (t->isDirt()) {
                pass.dirtList.push_back(t);
                continue;
            }
            // Friend gems never move, so they are never taken for a run.
            if (t->type() == TileType::FRIEND) continue;
            auto& list = pass.typeLists[t->type()];
            if (list.empty()) pass.typeOrder.push_back(t->type());
            list.push_back(t);
        }
    // A dirt starts with no colour and no budget; scan picks both when it sees the dirt.
    for (auto& d : pass.dirtList) scan(pass, d->col(), d->row(), 0, {});

    // The board is read again because scan may have filled empty cells with new gems. Empty cells
    // are skipped, so the cells and tiles left match in number: of 60 movable tiles with 12 placed
    // by runs, 48 of each remain.
    std::vector<int> freeCells;
    std::vector<TilePtr> freeTiles;
    std::set<const Tile*> moving;
    for (auto& [t, cell] : pass.movers) moving.insert(t.get());
    for (int r = 0; r < allRows; ++r)
        for (int c = 0; c < cols; ++c) {
            auto t = GemBoxModel::getTilePtr(c, r);
            if (!t || t->isDirt() || t->type() == TileType::FRIEND) continue;
            if (!pass.destinations.count(cellOf(c, r))) freeCells.push_back(cellOf(c, r));
            if (!moving.count(t.get())) freeTiles.push_back(t);
        }
    auto shuffled = BoardRandom::shuffleArray(freeCells);
    for (size_t k = 0; k < freeTiles.size() && k < shuffled.size(); ++k)
        pass.movers.emplace_back(freeTiles[k], shuffled[k]);

    for (auto& [tile, dest] : pass.movers) {
        const int dc = dest % cols;
        const int dr = dest / cols;
        // The position is read now, not at planning time, since an earlier swap may have moved
        // this tile. If A goes from cell 3 to 5, the tile B on 5 is put on 3; should B be due on
        // 3, it is skipped.
        const int fromC = tile->col();
        const int fromR = tile->row();
        if (fromC == dc && fromR == dr) continue;
        auto other = GemBoxModel::getTilePtr(dc, dr);
        GemBoxModel::removeTile(tile.get());
        if (other) {
            GemBoxModel::removeTile(other.get());
            other->moveTo(fromC, fromR);
        }
        if (tile->isGem())
            static_cast<Gem&>(*tile).silentMoveToTile(dc, dr);
        else
            tile->moveTo(dc, dr);
    }
}

// Depth-first walk from one cell. Budget and colour are passed by value, so each branch spends its
// own copy, while the lists and sets in Pass are shared and keep a cell from being handled twice
// or a tile from being claimed twice.
void Shuffler::scan(Pass& pass, int col, int row, int budget, std::string colour) {
    const int cell = cellOf(col, row);
    auto tile = GemBoxModel::getTilePtr(col, row);
    if (!tile) {
        if (GemRegenerator* gen = entity() ? entity()->getCompByType<GemRegenerator>() : nullptr)
            gen->createGemWithoutFall(col, row);
        tile = GemBoxModel::getTilePtr(col, row);
        if (!tile) return;
    }
    if (pass.scanned.count(cell)) return;
    if (!colour.empty() && budget <= 0) return;
    pass.scanned.insert(cell);

    if (tile->isDirt() || tile->type() == TileType::FRIEND) {
        // A new run: the type with the most tiles left, the first seen on a tie.
        colour.clear();
        size_t best = 0;
        for (auto& type : pass.typeOrder) {
            const size_t n = pass.typeLists[type].size();
            if (n > best) {
                best = n;
                colour = type;
            }
        }
        if (colour.empty()) return;
        const int len = static_cast<int>(best);
        // A run asks for at least three tiles, or for all of them when fewer are left: 2 left
        // gives a floor of 2, 7 left a floor of 3.
        budget = BoardRandom::RandRangeInt(std::min(3, len), len);
        if (budget < std::min(3, len)) budget = std::min(3, len);
    } else if (tile->type() != colour || pass.claimed.count(tile.get())) {
        auto& list = pass.typeLists[colour];
        TilePtr found;
        while (!list.empty()) {
            auto t = list.back();
            list.pop_back();
            if (!pass.claimed.count(t.get())) {
                found = t;
                break;
            }
        }
        if (found) {
            pass.claimed.insert(found.get());
            pass.movers.emplace_back(found, cell);
            pass.destinations.insert(cell);
            --budget;
        }
        if (list.empty()) {
            // With no tile of this colour left to bring, the run stops here and later runs can't
            // choose the colour.
            budget = 0;
            std::erase(pass.typeOrder, colour);
        }
    } else {
        pass.claimed.insert(tile.get());
        --budget;
    }
    if (budget <= 0) return;
    const int neighbours[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (auto& d : neighbours) {
        const int nc = col + d[0];
        const int nr = row + d[1];
        // Runs spread only within ROWS, though a dirt below them may start one.
        if (nc < 0 || nc >= GemBoxModel::COLS || nr < 0 || nr >= GemBoxModel::ROWS) continue;
        scan(pass, nc, nr, budget, colour);
    }
}

}  // namespace qrx
