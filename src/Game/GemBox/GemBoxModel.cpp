/*
 * Keeps the grid of the current board as one flat, row-major array shared by the whole process,
 * and answers the rules' questions about it. Tiles enter through placeTile and leave through
 * takeTile, which also maintain the empty-cell counters and the per-row dirt lists. Searches over
 * that grid collect colour groups, crosses, rectangles and neighbouring dirt, and explodeOneTile
 * turns lethal damage into board signals. A separate list holds moving tiles with their wake times
 * and tolerates joins and leaves while it is being walked. The rest decides when to drill down and
 * at which depth a friend may be hidden.
 */
#include "Game/GemBox/GemBoxModel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Game/GemBox/BoardRandom.h"
#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/PowerUpDict.h"
#include "Game/GemBox/TilePool.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/GemBox/tile/Gem.h"
#include "config/GameConfig.h"
#include "platform/core/ErrorSink.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"

namespace qrx {

namespace {
void registerReset() {
    // A function-local static is built once, so a single reset hook exists however many boards are
    // created.
    static const platform::ProcessResetHook resetHook([] { GemBoxModel::resetProcessState(); });
}

// Ready means the gem can join a group now: not going off, settled, visible and attached to a
// display parent. Both walkGroup and joinsGroups rely on this test, so a change here moves both.
inline bool readyGem(const Gem* g) {
    return !g->exploding && g->state == TileState::READY && g->visible() && g->parent() != nullptr;
}

}  // namespace

// Goes further than init: s_load, choicePowerUps, friendUidsWillHelp and the search buffers are
// dropped here too.
void GemBoxModel::resetProcessState() {
    s_round = {};
    s_load = {};
    _tiles.clear();
    s_emptyInCol.clear();
    _dirts.clear();
    clearMovers();
    lockedCols.clear();
    s_lockedRows.clear();
    CollectionDelta.clear();
    gemsCollection.clear();
    depthOfSuperKaliths.clear();
    generatedDirtNamesByDepth.clear();
    friendUidsWillHelp.clear();
    friendUidsToThank.clear();
    restrictPos.clear();
    hintClipArray.clear();
    choicePowerUps.reset();
    s_gemBox = nullptr;
    s_lastTimeLockTrigger.clear();
    s_spawns.clear();
    s_uses.clear();
    s_friendSpawnDepths.clear();
    s_stack.clear();
    s_rushCandidates.clear();
}

// Starts a round on an empty grid. choicePowerUps and friendUidsWillHelp are left alone, so values
// set before the board is created survive.
void GemBoxModel::init(GemBox* board) {
    registerReset();
    s_gemBox = board;
    s_round = {};
    _tiles.assign(static_cast<size_t>(COLS * (ROWS + DIRT_ROWS)), nullptr);
    // Both counters cover the ROWS play rows and not the DIRT_ROWS stored below them. They start
    // at their maximum because each cell is null, and any code that fills or empties a play cell
    // must adjust both.
    s_emptyPlayCells = COLS * ROWS;
    s_emptyInCol.assign(static_cast<size_t>(COLS), ROWS);
    _dirts.clear();
    clearMovers();
    lockedCols.clear();
    s_lockedRows.clear();
    gemsCollection.clear();
    CollectionDelta.clear();
    s_spawns.clear();
    s_uses.clear();
    s_friendSpawnDepths.clear();
    depthOfSuperKaliths.clear();
    restrictPos.clear();
    hintClipArray.clear();
    friendUidsToThank.clear();
    generatedDirtNamesByDepth.clear();
}

void GemBoxModel::dispose() {
    // Walking a copy keeps each tile alive through its own dispose, and the loop stays valid if
    // that teardown changes _tiles.
    auto grid = _tiles;
    for (size_t i = 0; i < grid.size(); ++i) {
        auto& t = grid[i];
        if (!t) continue;
        // The live cell may have changed since the copy was made, so it is emptied and counted
        // only if it still holds this tile.
        if (i < _tiles.size() && _tiles[i] == t) {
            _tiles[i] = nullptr;
            if (static_cast<int>(i) < COLS * ROWS) {
                ++s_emptyPlayCells;
                ++s_emptyInCol[i % static_cast<size_t>(COLS)];
            }
        }
        t->removeFromParent();
        t->dispose();
    }
    s_timeLocked = s_timeLockedByFTUE = false;
    s_hasTimeLockTrigger = false;
    s_lastTimeLockTrigger.clear();
    friendUidsWillHelp.clear();
    friendUidsToThank.clear();
    _tiles.clear();
    s_emptyPlayCells = 0;
    s_emptyInCol.clear();
    _dirts.clear();
    clearMovers();
    lockedCols.clear();
    s_lockedRows.clear();
    s_gemBox = nullptr;
}

// Uses find rather than operator[], so asking about an unknown type gives 0 without adding an
// entry.
int GemBoxModel::getPowerUpSpawnCount(const std::string& type) {
    auto it = s_spawns.find(type);
    return it == s_spawns.end() ? 0 : it->second;
}

int GemBoxModel::getPowerUpUseCount(const std::string& type) {
    auto it = s_uses.find(type);
    return it == s_uses.end() ? 0 : it->second;
}

const std::map<std::string, std::string>& GemBoxModel::getPowerUpToCounterName() {
    static const std::map<std::string, std::string> m{
        {"Super", "nova"},        {"FireBall", "cherry"}, {"ScrambleBomb", "shuffle"},
        {"StarFallBomb", "star"}, {"Red", "bomb"},        {"SplatterBomb", "paint"}};
    return m;
}

bool GemBoxModel::timeFreezed() {
    return GemBoxState::inDrilldown || GemBoxState::inSuperKalithCollectting || GemBoxState::inInitializing;
}

bool GemBoxModel::isTimeUp() { return GemBoxState::inHurrah || GemBoxState::inGameOver; }

// A freeze phase overrides s_clickable without changing it, so the stored value applies again once
// the phase ends.
bool GemBoxModel::clickable() { return timeFreezed() ? false : s_clickable; }

// Duplicates are kept: a row locked twice stays in the list until unlockRow has been called for it
// twice.
void GemBoxModel::lockRow(int row) { s_lockedRows.push_back(row); }

bool GemBoxModel::unlockRow(int row) {
    auto it = std::find(s_lockedRows.begin(), s_lockedRows.end(), row);
    if (it == s_lockedRows.end()) return false;
    s_lockedRows.erase(it);
    return true;
}

// A lock is accepted from any trigger, but an unlock counts only from "FTUE", from the trigger of
// the previous call, or on the first call. For example, after "A" locks, an unlock from "B" leaves
// the time locked.
void GemBoxModel::setTimeLocked(bool value, const std::string& trigger) {
    if (trigger == "FTUE" || !s_hasTimeLockTrigger || trigger == s_lastTimeLockTrigger) {
        s_timeLocked = value;
    } else if (value) {
        s_timeLocked = true;
    }
    s_lastTimeLockTrigger = trigger;
    s_hasTimeLockTrigger = true;
    // Any later call from another trigger clears this flag, even one that leaves the time locked.
    s_timeLockedByFTUE = trigger == "FTUE" && value;
}

// Looks at the top row alone: one empty cell there means the board is still filling. With no grid,
// as after dispose, the answer is false.
bool GemBoxModel::inRegenerating() {
    if (_tiles.empty()) return false;
    for (int c = 0; c < COLS; ++c)
        if (!_tiles[static_cast<size_t>(c)]) return true;
    return false;
}

std::shared_ptr<Tile> GemBoxModel::getTilePtr(int col, int row) {
    return isValidTile(col, row) ? _tiles[static_cast<size_t>(row * COLS + col)] : nullptr;
}

Tile* GemBoxModel::getTileAt(double x, double y) {
    // floor matters left of or above the board: x = -1 gives column -1, whereas a plain cast would
    // truncate to column 0 and hit a real tile.
    return getTile(static_cast<int>(std::floor(x / TILE_SIZE)), static_cast<int>(std::floor(y / TILE_SIZE)));
}

GemBoxModel::Point GemBoxModel::getTiledPos(int col, int row) {
    return {static_cast<double>(col * TILE_SIZE), static_cast<double>(row * TILE_SIZE)};
}

GemBoxModel::Point GemBoxModel::getTiledCenter(int col, int row) {
    return {(col + 0.5) * TILE_SIZE, (row + 0.5) * TILE_SIZE};
}

// Shared body of addTile and addTileOrReturn. The tile's own _col and _row choose the cell, so
// they must be set before the call; a null tile or an invalid position is refused quietly, a taken
// cell with a report.
template <class P>
bool GemBoxModel::placeTile(P&& tile) {
    if (!tile || !isValidTile(tile->_col, tile->_row)) return false;
    auto& cell = _tiles[static_cast<size_t>(tile->_row * COLS + tile->_col)];
    if (cell && cell != tile) {
        // A taken cell is never overwritten: the tile there would be lost.
        platform::ErrorSink::report("GemBoxModel", "addTile refused: cell " + std::to_string(tile->_col) + "," +
                                                       std::to_string(tile->_row) + " is taken");
        return false;
    }
    // Must run before the cell is assigned, since it tests for emptiness. Adding a tile again to
    // the cell it already holds therefore does not lower the counters twice.
    if (!cell && tile->_row < ROWS) {
        --s_emptyPlayCells;
        --s_emptyInCol[static_cast<size_t>(tile->_col)];
    }
    if (cell != tile) cell = std::forward<P>(tile);
    // Reads go through cell from here on, because tile may have been moved from by the forward
    // above.
    if (cell->isDirt()) {
        auto d = std::static_pointer_cast<Dirt>(cell);
        auto& row = _dirts[cell->_row];
        if (std::find(row.begin(), row.end(), d) == row.end()) row.push_back(std::move(d));
    }
    return true;
}

bool GemBoxModel::addTile(const std::shared_ptr<Tile>& tile) { return placeTile(tile); }

// Hands a refused tile back so the caller can dispose of it. Null means it was placed, or that
// null was passed in.
std::shared_ptr<Tile> GemBoxModel::addTileOrReturn(std::shared_ptr<Tile> tile) {
    if (!placeTile(tile)) return tile;
    return nullptr;
}

// Takes the tile out of its cell and its dirt list and returns the grid's ownership, or null if
// the cell did not hold it. Call it before changing _col or _row, since both lookups use them.
std::shared_ptr<Tile> GemBoxModel::takeTile(Tile* tile) {
    if (!tile) return nullptr;
    std::shared_ptr<Tile> held;
    if (isValidTile(tile->_col, tile->_row)) {
        auto& cell = _tiles[static_cast<size_t>(tile->_row * COLS + tile->_col)];
        if (cell.get() == tile) {
            // Moving the pointer empties the cell, and held keeps the tile alive for the dirt
            // clean-up that follows.
            held = std::move(cell);
            if (tile->_row < ROWS) {
                ++s_emptyPlayCells;
                ++s_emptyInCol[static_cast<size_t>(tile->_col)];
            }
        }
    }
    if (tile->isDirt()) {
        auto it = _dirts.find(tile->_row);
        if (it != _dirts.end())
            std::erase_if(it->second, [tile](const std::shared_ptr<Dirt>& d) { return d.get() == tile; });
    }
    return held;
}

bool GemBoxModel::joinsGroups(const Gem* gem) { return readyGem(gem); }

// Position alone is not enough: the cell must hold this very tile, so one whose place has been
// taken by another is out of play.
bool GemBoxModel::isInPlay(const Tile* tile) {
    if (!tile || tile->state == TileState::REGENERATING || tile->state == TileState::DISPOSED) return false;
    return getTile(tile->_col, tile->_row) == tile;
}

std::vector<std::shared_ptr<Tile>> GemBoxModel::getTilesInCol(int col) {
    std::vector<std::shared_ptr<Tile>> out;
    for (int r = 0; r < ROWS; ++r)
        if (auto t = getTilePtr(col, r)) out.push_back(t);
    return out;
}

std::vector<std::shared_ptr<Gem>> GemBoxModel::powerUpsInBox() {
    std::vector<std::shared_ptr<Gem>> out;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            auto t = getTilePtr(c, r);
            if (t && t->isGem() && !t->_isCommonGem) out.push_back(std::static_pointer_cast<Gem>(t));
        }
    return out;
}

// Maps the colour to its power-up and looks that up among the chosen ones. An unset choice or an
// unmapped colour gives false.
bool GemBoxModel::isChoicePowerUpByColor(const std::string& colour) {
    if (!choicePowerUps) return false;
    const auto& m = PowerUpDict::typeColorToPowerUps();
    auto it = m.find(colour);
    if (it == m.end()) return false;
    return std::find(choicePowerUps->begin(), choicePowerUps->end(), it->second) != choicePowerUps->end();
}

template <class OnMember>
void GemBoxModel::walkGroup(Gem* gem, bool includeDiag, bool excludeNotExplodable, bool rush, int mark,
                            OnMember&& onMember) {
    // Plain colours compared by their index (a gem of another kind has
    // none, -1, and no plain-colour neighbour matches it).
    const int colour = gem->colourIndex();
    const int lastRow = ROWS + DIRT_ROWS - 1;
    // A fresh stamp makes the marks of earlier searches stale, so the grid needs no clearing
    // between searches.
    const int stamp = ++s_visitStamp;
    // Each gem is stacked at most once (its mark keeps it out after), so a
    // stack the size of the grid, plus the start, never overflows.
    if (s_stack.size() <= _tiles.size()) s_stack.resize(_tiles.size() + 1);
    Gem** stack = s_stack.data();
    size_t top = 0;
    // The start is stacked without a stamp, so that its own cell can still be met through
    // direction 0 and reported like any other member.
    stack[top++] = gem;
    bool filter = excludeNotExplodable;
    bool first = true;
    // Meets the cell at DIRECTIONS[d] from (c, r), if it is on the grid.
    const auto meet = [&](int c, int r, int d) __attribute__((always_inline)) {
        const int dc = DIRECTIONS[d][0];
        const int dr = DIRECTIONS[d][1];
        // The column checks stop the flat index from wrapping: stepping right from the last column
        // would otherwise land on column 0 of the next row.
        if ((dr < 0 && r <= 0) || (dr > 0 && r >= lastRow) || (dc < 0 && c <= 0) || (dc > 0 && c >= COLS - 1)) return;
        const auto& cell = _tiles[static_cast<size_t>((r + dr) * COLS + c + dc)];
        Tile* t = cell.get();
        // Only plain-colour gems are ever taken: others need no mark.
        if (!t || !t->_isCommonGem || !t->isGem()) return;
        if (t->visitedId == stamp) return;
        // Stamped whether or not it matches, so a gem of another colour that borders several
        // members becomes a candidate just once.
        t->visitedId = stamp;
        auto* ng = static_cast<Gem*>(t);
        if (ng->colourIndex() == colour && (!filter || readyGem(ng))) {
            ng->markId = mark;
            onMember(cell);
            stack[top++] = ng;
        } else if (rush && (!excludeNotExplodable || readyGem(ng))) {
            // Candidates are not stacked, so a rush adds one ring around the group and does not
            // spread through other colours.
            s_rushCandidates.push_back(ng);
        }
    };
    while (top > 0) {
        Gem* g = stack[--top];
        const int c = g->_col;
        const int r = g->_row;
        // The directions in their table's order, written out: each one's
        // offsets and bounds check are then constants (a search meets ~4
        // cells for each member, and taps search thousands of times a round).
        if (first) meet(c, r, 0);
        meet(c, r, 1);
        meet(c, r, 2);
        meet(c, r, 3);
        meet(c, r, 4);
        if (includeDiag)
            for (int d = 5; d < 9; ++d) meet(c, r, d);
        if (first) {
            first = false;
            // After the first gem, newcomers must be ready whatever the caller asked. With
            // excludeNotExplodable false, the looser test thus reaches only the start and the
            // cells touching it.
            filter = true;
        }
    }
}

// Appends the group to result without clearing it and writes mark into each member's markId. The
// recursion argument has no effect.
TileList& GemBoxModel::findNeighbors(Gem* gem, bool includeDiag, TileList& result, bool /*recursion*/,
                                     bool excludeNotExplodable, bool ignoreRushMode, int mark) {
    if (!gem || _tiles.empty()) return result;
    const bool rush = GemBoxState::inRushMode && !ignoreRushMode;
    s_rushCandidates.clear();
    walkGroup(gem, includeDiag, excludeNotExplodable, rush, mark,
              [&result](const std::shared_ptr<Tile>& cell) { result.push_back(cell); });
    // The rush bonus needs a list of at least three. Starting from an empty list, a group of 3
    // bordered by 5 ready gems of other colours returns 8 tiles; a group of 2 returns just 2.
    if (rush && result.size() > 2) {
        for (Gem* g : s_rushCandidates) {
            g->markId = mark;
            // Candidates are raw pointers, so shared ownership is fetched from the grid, which has
            // not changed since the walk.
            result.push_back(_tiles[static_cast<size_t>(g->_row * COLS + g->_col)]);
        }
    }
    s_rushCandidates.clear();
    return result;
}

TileListPtr GemBoxModel::findNeighbors(Gem* gem) {
    auto list = std::make_shared<TileList>();
    findNeighbors(gem, false, *list);
    return list;
}

std::vector<std::shared_ptr<Dirt>> GemBoxModel::findDirtNeighbors(const std::vector<std::shared_ptr<Tile>>& tiles,
                                                                  bool explodableOnly) {
    std::vector<std::shared_ptr<Dirt>> out;
    // Most neighbours of a popped group are gems: only a dirt's pointer is copied.
    const auto probe = [&](int col, int row) __attribute__((always_inline)) {
        const Tile* n = getTile(col, row);
        if (!n || !n->isDirt()) return;
        if (explodableOnly && !n->explodable()) return;
        // One dirt can border several popped gems but must be listed once, or it could be hit more
        // than once.
        if (std::none_of(out.begin(), out.end(), [n](const auto& o) { return o.get() == n; }))
            out.push_back(std::static_pointer_cast<Dirt>(_tiles[static_cast<size_t>(row * COLS + col)]));
    };
    for (auto& t : tiles) {
        if (!t) continue;
        // The cell itself, then above, below, left and right (the table's first five).
        const int c = t->_col, r = t->_row;
        probe(c, r);
        probe(c, r - 1);
        probe(c, r + 1);
        probe(c - 1, r);
        probe(c + 1, r);
    }
    return out;
}

// Collects the explodable tiles of the gem's row, then of its column, and the gem itself last. The
// gem is skipped in both passes because it lies on both lines, and is added even if it is not
// explodable.
std::vector<std::shared_ptr<Tile>> GemBoxModel::findCross(Gem* gem) {
    std::vector<std::shared_ptr<Tile>> out;
    if (!gem) return out;
    for (int c = 0; c < COLS; ++c) {
        auto t = getTilePtr(c, gem->_row);
        if (t && t.get() != gem && t->explodable()) out.push_back(t);
    }
    for (int r = 0; r < ROWS; ++r) {
        auto t = getTilePtr(gem->_col, r);
        if (t && t.get() != gem && t->explodable()) out.push_back(t);
    }
    // A gem no longer in its cell is still included through shared_from_this, which requires that
    // a shared_ptr already owns it.
    if (auto self = getTilePtr(gem->_col, gem->_row); self.get() == gem)
        out.push_back(self);
    else
        out.push_back(std::static_pointer_cast<Tile>(gem->shared_from_this()));
    return out;
}

// Covers a square of side 2 * radius + 1, centre included, so radius 1 checks 9 cells. Cells off
// the grid come back null and drop out.
std::vector<std::shared_ptr<Tile>> GemBoxModel::findRect(int col, int row, int radius) {
    std::vector<std::shared_ptr<Tile>> out;
    for (int c = col - radius; c <= col + radius; ++c)
        for (int r = row - radius; r <= row + radius; ++r) {
            auto t = getTilePtr(c, r);
            if (t && t->explodable()) out.push_back(t);
        }
    return out;
}

std::vector<std::shared_ptr<Tile>> GemBoxModel::findTileByType(const std::vector<std::string>& types) {
    std::vector<std::shared_ptr<Tile>> out;
    // Searches two rows only, the fourth and third from the bottom of the play area.
    for (int r = ROWS - 4; r <= ROWS - 3; ++r)
        for (int c = 0; c < COLS; ++c) {
            auto t = getTilePtr(c, r);
            if (!t || std::find(types.begin(), types.end(), t->_type) == types.end()) continue;
            // Dirt that is a super kalith or hides something is passed over even when its type
            // matches.
            if (auto* d = dynamic_cast<Dirt*>(t.get()); d && (d->superKalith() || !d->hiddenType().empty())) continue;
            out.push_back(t);
        }
    return out;
}

bool GemBoxModel::hasFriendOrFriendInDirt() {
    // Scans the whole array, so a friend in the rows below the play area counts too.
    for (auto& t : _tiles) {
        if (!t) continue;
        if (t->_type == TileType::FRIEND) return true;
        if (auto* d = dynamic_cast<Dirt*>(t.get()); d && d->hiddenType() == TileType::FRIEND) return true;
    }
    return false;
}

// Returns the first dirt from the top, left to right, or null when the play rows hold none.
std::shared_ptr<Dirt> GemBoxModel::getAReadyTileForFID() {
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            auto t = getTilePtr(c, r);
            if (t && t->isDirt()) return std::static_pointer_cast<Dirt>(t);
        }
    return nullptr;
}

// Damages one tile and, if that finishes it, recycles it and tells the board. A hurt of -1 means
// "use the source's", and if there is no source or that is -1 too, the tile's full health: a tile
// with health 3 then takes 3.
void GemBoxModel::explodeOneTile(const std::shared_ptr<Tile>& tile, const std::shared_ptr<Gem>& source, int hurt) {
    if (!tile) return;
    if (source && hurt == -1) hurt = source->hurt();
    if (hurt == -1) hurt = tile->health();
    tile->damage(hurt, source.get());
    // A tile that survives sends no signals and keeps its place.
    if (tile->health() > 0) return;
    // _col and _row are read for the collapse map after this call, so recycling must leave them as
    // they are.
    TilePool::recycle(tile);
    if (GemBox* box = s_gemBox) {
        box->onTileExploded.dispatch(tile, source);
        CollapseMap m;
        m[tile->_col].push_back(tile->_row);
        box->onPreCollapse.dispatch(source, std::move(m));
    }
}

void GemBoxModel::tickMovers() { s_moverClock += GameConfig::TICK_MS; }

// Tells whether the running walk has yet to reach a slot holding this tile; the current slot does
// not count.
bool GemBoxModel::aheadInWalk(const Tile* tile) {
    const auto ahead = [tile](size_t slot) {
        return slot > s_walkAt && slot < s_walkEnd && movingTiles[slot].tile.get() == tile;
    };
    if (tile->moverSlot != Tile::NOT_FALLING) return ahead(tile->moverSlot);
    // Off the list: a slot it left during this walk still holds it.
    return std::any_of(s_deadMoverSlots.begin(), s_deadMoverSlots.end(), ahead);
}

// Adds a tile to the moving list or reschedules one already there, keeping its slot. push_back can
// reallocate the list, so a walk must go by index and hold no reference to a slot across a join.
void GemBoxModel::joinMovers(const std::shared_ptr<Tile>& tile, int delay) {
    int64_t wake = s_moverClock + delay;
    // A tile the walk will not reach waits one tick more: with delay 0 at clock 1000, it wakes at
    // 1000 + TICK_MS instead of 1000.
    if (s_moverWalks > 0 && !aheadInWalk(tile.get())) wake += GameConfig::TICK_MS;  // met from the next walk
    if (tile->moveSpec) tile->moveSpec->wakeAt = wake;
    if (tile->moverSlot != Tile::NOT_FALLING) {
        movingTiles[tile->moverSlot].wake = wake;
        return;
    }
    tile->moverSlot = movingTiles.size();
    movingTiles.push_back({tile, wake});
}

// Does nothing for a tile that is not on the list. The list may hold the last reference, so a
// caller that needs the tile afterwards must own it.
void GemBoxModel::leaveMovers(Tile* tile) {
    const size_t slot = tile->moverSlot;
    if (slot == Tile::NOT_FALLING) return;
    tile->moverSlot = Tile::NOT_FALLING;
    // Moving out leaves the slot empty: the order of the others holds.
    s_firstMoverHole = std::min(s_firstMoverHole, slot);
    ++s_moverHoles;
    if (s_moverWalks > 0) {
        // During a walk the slot keeps its tile, which the walk may still be using, and INT64_MIN
        // marks it as dead.
        movingTiles[slot].wake = INT64_MIN;
        s_deadMoverSlots.push_back(slot);  // emptied when the walk ends
        return;
    }
    movingTiles[slot] = {nullptr, INT64_MAX};
    closeUpMovers();
}

void GemBoxModel::closeUpMovers() {
    // Closes up once at least half the slots are empty, so the cost is spread over many leaves:
    // with 10 slots, 4 holes stay and the fifth shrinks the list to 5.
    if (s_moverHoles == 0 || s_moverHoles * 2 < movingTiles.size()) return;
    auto* const list = movingTiles.data();
    const size_t size = movingTiles.size();
    // Slots before the first hole are all filled, so they need no move. The rest slide down in
    // order, each tile's moverSlot following its new place.
    size_t to = s_firstMoverHole;
    for (size_t from = to + 1; from < size; ++from) {
        if (!list[from].tile) continue;
        list[from].tile->moverSlot = to;
        list[to++] = std::move(list[from]);
    }
    movingTiles.resize(to);
    s_moverHoles = 0;
    s_firstMoverHole = SIZE_MAX;
}

void GemBoxModel::clearMovers() {
    if (s_moverWalks > 0) {
        // Every slot is left in place, dead, until the walk ends.
        for (size_t i = 0; i < movingTiles.size(); ++i) {
            auto& slot = movingTiles[i];
            if (!slot.tile || slot.tile->moverSlot != i) continue;  // empty, or left already
            slot.tile->moverSlot = Tile::NOT_FALLING;
            slot.wake = INT64_MIN;
            s_deadMoverSlots.push_back(i);
        }
        // Every present slot now counts as a hole. If 6 are cleared and 2 tiles then join, the end
        // of the walk finds 6 holes in 8 slots and moves the newcomers to slots 0 and 1.
        s_moverHoles = movingTiles.size();
        s_firstMoverHole = movingTiles.empty() ? SIZE_MAX : 0;
        return;
    }
    // The back-references are reset first, so a tile that outlives the list can join again later.
    for (auto& slot : movingTiles)
        if (slot.tile) slot.tile->moverSlot = Tile::NOT_FALLING;
    movingTiles.clear();
    s_moverHoles = 0;
    s_firstMoverHole = SIZE_MAX;
}

GemBoxModel::MoverWalk::~MoverWalk() {
    // Walks can nest, and slots must not shift under an outer one, so the tidying waits for the
    // last to end.
    if (--s_moverWalks > 0) return;
    // The tiles that left during the walk go now, and their slots are empty
    // as if they had left outside it.
    for (const size_t i : s_deadMoverSlots) {
        auto& slot = movingTiles[i];
        // A tile that left and rejoined has a newer slot, so the mismatch shows that this old one
        // is dead.
        if (slot.tile && slot.tile->moverSlot != i) slot = {nullptr, INT64_MAX};
    }
    s_deadMoverSlots.clear();
    closeUpMovers();
}

// Recounts dirtRowsDestroyed from the top dirt row down, stopping at the first row that still
// holds dirt. If the top two are empty and the third is not, the count is 2 even when a lower row
// is also empty.
bool GemBoxModel::ifNeedDrilldown() {
    dirtRowsDestroyed = 0;
    for (int i = DIRT_ROWS; i >= 1; --i) {
        auto it = _dirts.find(ROWS - i);
        if (it != _dirts.end() && !it->second.empty()) break;
        ++dirtRowsDestroyed;
    }
    return rowsToDrill() >= 2;
}

std::string GemBoxModel::getRandomNameFromRollTable(pugi::xml_node rollTable) {
    const auto& rows = GameConfig::getRollRows(rollTable);
    const int i = BoardRandom::randomIndexWeighed(rows.weights);
    // An index outside the names yields an empty string instead of a read past the end.
    return i < 0 || i >= static_cast<int>(rows.names.size()) ? std::string() : rows.names[static_cast<size_t>(i)];
}

// Resolves one row of dirt names and shuffles those flagged "1" among their own columns. Flags
// 1,0,1 with names A,B,C keep B in the middle, while A and C may trade places. Lists shorter than
// COLS throw; extra entries are ignored.
std::vector<std::string> GemBoxModel::getDirtFinalNames(const std::vector<std::string>& data,
                                                        std::vector<std::string>& names) {
    if (static_cast<int>(data.size()) < COLS || static_cast<int>(names.size()) < COLS)
        throw std::runtime_error(
            "Grid.generateDirtNamesToDepth, dirt generate rule error, data length or names length is not equals to "
            "Grid col num.");
    std::vector<std::string> swap;
    for (int c = 0; c < COLS; ++c) {
        auto& name = names[static_cast<size_t>(c)];
        // The caller's names are overwritten with the rolled results, which the second loop reads
        // back for the unflagged columns.
        if (auto table = GameConfig::getRollTableByName(name)) name = getRandomNameFromRollTable(table);
        if (data[static_cast<size_t>(c)] == "1") swap.push_back(name);
    }
    auto shuffled = BoardRandom::shuffleArray(swap);
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(COLS));
    for (int c = 0; c < COLS; ++c) {
        if (data[static_cast<size_t>(c)] == "1" && !shuffled.empty()) {
            out.push_back(shuffled.back());
            shuffled.pop_back();
        } else {
            out.push_back(names[static_cast<size_t>(c)]);
        }
    }
    return out;
}

// Finds the next depth where a friend can be hidden, or -1. A positive result is kept and returned
// until it is reset elsewhere, while -1 is not kept, so a failed search runs again on the next
// call.
int GemBoxModel::getNextFriendInDirtDepth() {
    if (nextFriendInDirtDepth > 0) return nextFriendInDirtDepth;
    nextFriendInDirtDepth = -1;
    if (friendUidsWillHelp.empty() || hasFriendOrFriendInDirt()) return -1;
    auto& sv = BoardServices::get();
    const bool social = GameConfig::ENABLE_SOCIAL_FRIENDS_IN_DIRT;
    const int average = sv.averageDepth();
    const int last = sv.lastDepth();
    for (int d = drillDepth; d < drillDepth + 1001; ++d) {
        // Only odd depths above 4 qualify, so 5 is the first possible.
        if (d <= 4 || d % 2 == 0) continue;
        if (!social && d + 1 < last) continue;
        // With social friends on, the depth must lie beyond the average and at least 3 past the
        // last friend: after one at 7, depth 9 is too close and 11 passes.
        if (social && (d <= average || d - lastFriendInDirtDepth <= 2)) continue;
        std::vector<std::string> names;
        // Depth d is stored at index d - 1. Rows already generated are judged by their actual
        // names, others by names rolled from their rule.
        if (static_cast<int>(generatedDirtNamesByDepth.size()) >= d) {
            names = generatedDirtNamesByDepth[static_cast<size_t>(d - 1)];
        } else {
            pugi::xml_node rule = GameConfig::getDirtGenerateRuleByDepth(d);
            if (!rule) continue;
            auto data = platform::splitList(rule.attribute("data").as_string());
            auto raw = platform::splitList(rule.attribute("names").as_string());
            try {
                names = getDirtFinalNames(data, raw);
            } catch (const std::exception&) {
                continue;  // a short rule: reported when the configuration was read
            }
        }
        for (auto& n : names) {
            pugi::xml_node info = GameConfig::getTileInfoByName(n);
            if (!info) continue;
            const std::string type = info.attribute("type") ? info.attribute("type").as_string() : TileType::DirtNormal;
            // One tile that is neither a score multiplier nor a super kalith is enough to accept
            // the row; a missing type counts as normal dirt.
            if (type != TileType::DirtScoreMultipler && type != TileType::DirtSuperKalith) {
                nextFriendInDirtDepth = d;
                return d;
            }
        }
    }
    nextFriendInDirtDepth = -1;
    return -1;
}

}  // namespace qrx
