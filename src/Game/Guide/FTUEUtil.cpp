/*
 * Searches the round's board for groups the player can tap, puts hints on them, and recolours gems
 * so that such a group can appear. The searches share one flood fill, findClickableMatches(), and
 * accept a group once it holds PLAYABLE tiles. The recolouring goes through plain gems and leaves
 * dirt and power-ups as they are. Nothing is kept here between calls: tiles and hint clips belong
 * to GemBoxModel, so a result holds only for the board as it stood during the call.
 */
#include "Game/Guide/FTUEUtil.h"

#include <algorithm>

#include "Game/Core/BoardClip.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/GemBox/tile/Gem.h"
#include "config/MathX.h"

namespace qrx {

namespace {
using M = GemBoxModel;

// Null counts as not plain, so callers can pass the result of a board lookup straight in.
bool plain(const Tile* t) { return t && t->isGem() && t->isCommonGem(); }

// The tile's own column and row must name the cell it occupies. The flood fill compares the
// pointers returned here with raw ones to know which tiles it has visited.
std::shared_ptr<Tile> ptrOf(const Tile* t) { return t ? M::getTilePtr(t->col(), t->row()) : nullptr; }

void showGroup(const FTUEUtil::Tiles& group) {
    for (const auto& t : group)
        if (t && t->isGem()) static_cast<Gem*>(t.get())->showHint();
}

/// A plain gem's group when it is playable, else empty.
FTUEUtil::Tiles playableGroup(Tile* t, bool explodableOnly) {
    if (!plain(t)) return {};
    auto g = FTUEUtil::findClickableMatches(t, explodableOnly);
    return g.size() >= static_cast<size_t>(FTUEUtil::PLAYABLE) ? g : FTUEUtil::Tiles{};
}

// Zero is replaced before the clamp, so a right edge of 0 becomes COLS and then COLS - 1; column 0
// therefore cannot be asked for as the right edge. A left edge beyond the right one is not
// swapped, and the scans then match no cell.
void normalise(int& l, int& r, int& t, int& b) {
    if (r == 0) r = M::COLS;
    if (b == 0) b = M::ROWS;
    l = FTUEUtil::getLimitRange(l, 0, M::COLS - 1);
    r = FTUEUtil::getLimitRange(r, 0, M::COLS - 1);
    t = FTUEUtil::getLimitRange(t, 0, M::ROWS - 1);
    b = FTUEUtil::getLimitRange(b, 0, M::ROWS - 1);
}

bool visibleCell(int col, int row) { return col >= 0 && col < M::COLS && row >= 0 && row < M::ROWS; }

/// Gives `type` to a plain gem of another type; every other tile stays.
void paint(Tile* t, const std::string& type) {
    if (plain(t) && t->type() != type) t->setType(type);
}

// The eight cells around a cell, recolouring order, as (row, column) changes.
constexpr int AROUND[8][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}, {-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
}  // namespace

// With crossed limits the high one wins: value 5 with low 8 and high 3 gives 3, and so does value
// 1.
int FTUEUtil::getLimitRange(int value, int low, int high) {
    if (low > high) low = high;
    if (value <= low) return low;
    if (value >= high) return high;
    return value;
}

bool FTUEUtil::isPaintableType(const std::string& type) {
    if (TileType::isCommonGem(type)) return true;
    const auto& p = TileType::POWERUP_GEM_TYPES();
    return std::find(p.begin(), p.end(), type) != p.end();
}

// Tiles already in `result` count as visited, and new ones are appended to them. The return value
// is a copy of the whole list, so a caller that passes `result` gets the group in both places.
FTUEUtil::Tiles FTUEUtil::findClickableMatches(Tile* gem, bool explodableOnly, Tiles* result) {
    Tiles local;
    Tiles& out = result ? *result : local;
    if (!gem) return out;
    if (!plain(gem)) {
        out.push_back(ptrOf(gem));
        return out;
    }
    // Depth first, the list itself as the visited set (groups are small).
    struct Fill {
        const std::string& type;
        bool explodableOnly;
        Tiles& out;
        void from(const Tile* at) {
            // The starting gem is not added beforehand; it enters the list through the step that
            // stays in place. If it fails the explodable test it is left out, while neighbours of
            // its type can still be collected.
            for (int d = 0; d < 5; ++d) {
                Tile* t = M::getTile(at->col() + M::DIRECTIONS[d][0], at->row() + M::DIRECTIONS[d][1]);
                if (!t || t->type() != type || (explodableOnly && !t->explodable())) continue;
                // Without this check two touching gems of one type would call each other without
                // end.
                if (std::any_of(out.begin(), out.end(), [t](const auto& p) { return p.get() == t; })) continue;
                out.push_back(ptrOf(t));
                from(t);
            }
        }
    };
    // Fill keeps a reference to the type, so the string lives in a local that outlasts the
    // recursion.
    const std::string type = gem->type();
    Fill{type, explodableOnly, out}.from(gem);
    return out;
}

bool FTUEUtil::hintClicks(int leftCol, int rightCol, int topRow, int bottomRow, bool nextToDirt, bool anyState,
                          const std::string& gemType, bool reshow) {
    normalise(leftCol, rightCol, topRow, bottomRow);
    for (int row = M::ROWS - 1; row >= 0; --row) {
        for (int col = 0; col < M::COLS; ++col) {
            Tile* t = M::getTile(col, row);
            if (!t || t->isDirt() || t->col() < leftCol || t->col() > rightCol || t->row() < topRow ||
                t->row() > bottomRow)
                continue;
            if (plain(t)) {
                bool candidate = true;
                if (nextToDirt) {
                    auto dirtAt = [](int c, int r) {
                        const Tile* n = M::getTile(c, r);
                        return n && n->isDirt();
                    };
                    // The row test keeps dirt below the last board row from making a bottom gem a
                    // candidate. When nextToDirt is set, gemType plays no part in choosing plain
                    // gems.
                    candidate = dirtAt(col, row - 1) || (row < M::ROWS - 1 && dirtAt(col, row + 1)) ||
                                dirtAt(col - 1, row) || dirtAt(col + 1, row);
                } else if (!gemType.empty()) {
                    candidate = t->type() == gemType;
                }
                if (!candidate) continue;
                auto group = findClickableMatches(t, !anyState);
                if (group.size() >= static_cast<size_t>(PLAYABLE)) {
                    showGroup(group);
                    return true;
                }
            } else if (t->isGem() && t->type() == gemType) {
                // A gem that is not plain, such as a power-up, is hinted by itself: it needs no
                // group, and nextToDirt does not filter it.
                auto* g = static_cast<Gem*>(t);
                if (reshow) g->hideHint();
                g->showHint();
                return true;
            }
        }
    }
    return false;
}

bool FTUEUtil::hintClicksAroundTiles(const Tiles& tiles, int, int, int, int, bool anyState) {
    for (const auto& tile : tiles) {
        if (!tile) continue;
        for (Tile* n : tile->getNeighbours()) {
            // playableGroup() turns null and tiles that are not plain into an empty group, so the
            // neighbours need no check of their own.
            auto group = playableGroup(n, !anyState);
            if (!group.empty()) {
                showGroup(group);
                return true;
            }
        }
    }
    return false;
}

std::shared_ptr<Tile> FTUEUtil::hintClicksAroundTile(int leftCol, int rightCol, int topRow, int bottomRow,
                                                     bool anyState, const std::string& targetType) {
    normalise(leftCol, rightCol, topRow, bottomRow);
    for (int row = topRow; row <= bottomRow; ++row) {
        for (int col = leftCol; col <= rightCol; ++col) {
            Tile* t = M::getTile(col, row);
            if (!t) continue;
            const bool target =
                t->type() == targetType || (t->isDirt() && static_cast<const Dirt*>(t)->hiddenType() == targetType);
            if (!target) continue;
            const int r = t->row(), c = t->col();
            // Sides beyond the board become null and are passed over below. The order is up, down,
            // left, right, and the first side with a playable group wins.
            Tile* sides[4] = {r > 0 ? M::getTile(c, r - 1) : nullptr, r < M::ROWS - 1 ? M::getTile(c, r + 1) : nullptr,
                              c > 0 ? M::getTile(c - 1, r) : nullptr, c < M::COLS - 1 ? M::getTile(c + 1, r) : nullptr};
            for (Tile* s : sides) {
                auto group = playableGroup(s, !anyState);
                if (!group.empty()) {
                    showGroup(group);
                    // The caller gets the target tile, not a gem of the hinted group. A target
                    // without a playable side does not end the scan; null means that no hint was
                    // shown.
                    return ptrOf(t);
                }
            }
        }
    }
    return nullptr;
}

void FTUEUtil::changeGemsToSameColorInArea(const std::string& tileType, int leftCol, int rightCol, int topRow,
                                           int bottomRow) {
    // Only a colour or a power-up may be painted: a dirt kind would turn gems into dirt.
    if (!isPaintableType(tileType)) return;
    // The edges are not normalised here, so 0 is not the far edge: with the defaults the centre is
    // column 0, row 0. There the plus shrinks to the centre, the cell below and the cell to the
    // right, which is still three gems if all are plain.
    const int row = topRow < bottomRow ? MathX::RandRangeInt(topRow, bottomRow) : topRow;
    const int col = leftCol < rightCol ? MathX::RandRangeInt(leftCol, rightCol) : leftCol;
    if (!M::getTile(col, row)) return;
    paint(M::getTile(col, row), tileType);
    if (row > 0) paint(M::getTile(col, row - 1), tileType);
    if (row < M::ROWS - 1) paint(M::getTile(col, row + 1), tileType);
    if (col > 0) paint(M::getTile(col - 1, row), tileType);
    if (col < M::COLS - 1) paint(M::getTile(col + 1, row), tileType);
}

void FTUEUtil::changeGemsToSameColorOnDirts(int count, const std::vector<std::shared_ptr<Dirt>>& dirts) {
    if (dirts.empty()) return;
    // `count` runs down in the first pass; the original value tells afterwards whether anything
    // was asked for at all.
    const int given = count;
    int repainted = 0;
    // First pass: a gem beside a dirt takes a colour its neighbourhood already repeats.
    for (const auto& dirt : dirts) {
        if (count <= 0) break;
        if (!dirt) continue;
        // The first four entries of AROUND are the side cells, so the order of that table matters:
        // a diagonal moved forward would be treated as touching the dirt.
        for (int i = 0; i < 4; ++i) {
            const int r = dirt->row() + AROUND[i][0], c = dirt->col() + AROUND[i][1];
            if (!visibleCell(c, r)) continue;
            Tile* gem = M::getTile(c, r);
            if (!plain(gem)) continue;
            std::vector<std::string> seen;
            std::string chosen;
            for (const auto& a : AROUND) {
                const int rr = r + a[0], cc = c + a[1];
                if (!visibleCell(cc, rr)) continue;
                Tile* n = M::getTile(cc, rr);
                if (!plain(n)) continue;
                // The first type met twice wins. Neighbours red, blue, green, blue in AROUND order
                // choose blue at the fourth; if the two blues are side cells, the gem joins them
                // into a group of three.
                if (std::find(seen.begin(), seen.end(), n->type()) != seen.end()) {
                    chosen = n->type();
                    break;
                }
                seen.push_back(n->type());
            }
            if (chosen.empty()) continue;
            if (gem->type() != chosen) gem->setType(chosen);
            // A gem that already had the chosen colour counts as well, so it also keeps the second
            // pass from running.
            --count;
            ++repainted;
        }
    }
    if (repainted > 0 || given <= 0) return;
    // Second pass: flood the cells around a gem beside a dirt with its colour.
    for (const auto& dirt : dirts) {
        if (!dirt) continue;
        for (Tile* gem : dirt->getNeighbours()) {
            if (!plain(gem)) continue;
            const std::string colour = gem->type();
            for (const auto& a : AROUND) {
                const int rr = gem->row() + a[0], cc = gem->col() + a[1];
                if (visibleCell(cc, rr)) paint(M::getTile(cc, rr), colour);
            }
            // The group is measured after each flood, whatever the gems' explodable state, and the
            // first success ends the work so that no more of the board is recoloured than needed.
            if (findClickableMatches(gem, false).size() >= static_cast<size_t>(PLAYABLE)) return;
        }
    }
}

std::vector<std::shared_ptr<Dirt>> FTUEUtil::getDirtsAbove() {
    std::vector<std::shared_ptr<Dirt>> out;
    // If ROWS were 9 and DIRT_ROWS 3, this would read rows 6 and 7.
    const int first = M::ROWS - M::DIRT_ROWS;
    for (int row = first; row <= first + 1; ++row)
        for (int col = 0; col < M::COLS; ++col) {
            auto t = M::getTilePtr(col, row);
            if (t && t->isDirt()) out.push_back(std::static_pointer_cast<Dirt>(t));
        }
    return out;
}

FTUEUtil::Tiles FTUEUtil::getTilesByTileType(const std::string& type, int minRow, int maxRow,
                                             const std::optional<std::string>& hiddenType) {
    Tiles out;
    // An empty hidden type filters nothing, just like no hidden type.
    const bool byHidden = hiddenType && !hiddenType->empty();
    for (const auto& t : M::tiles()) {
        if (!t || t->type() != type || t->row() < minRow || t->row() > maxRow) continue;
        if (byHidden) {
            const auto* dirt = t->isDirt() ? static_cast<const Dirt*>(t.get()) : nullptr;
            if (!dirt || dirt->hiddenType() != *hiddenType) continue;
        }
        out.push_back(t);
    }
    return out;
}

void FTUEUtil::hideClickHints() {
    // An empty clip list ends the call before the gems are looked at, so hints are taken down here
    // only while at least one clip is listed.
    if (M::hintClipArray.empty()) return;
    // Each gem keeps its circle object and can show it again.
    for (const auto& t : M::tiles())
        if (t && t->isGem()) {
            auto* g = static_cast<Gem*>(t.get());
            if (g->inHint()) g->hideHint();
        }
    for (const auto& clip : M::hintClipArray)
        if (clip) {
            clip->onClock = false;
            clip->removeFromParent();
        }
    M::hintClipArray.clear();
}

}  // namespace qrx
