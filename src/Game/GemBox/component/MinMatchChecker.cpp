#include "Game/GemBox/component/MinMatchChecker.h"

#include <algorithm>
#include <vector>

#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/tile/Gem.h"
#include "config/GameConfig.h"

namespace qrx {

namespace {
// Above, left, right, below.
constexpr int ORDER[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};

Tile* visibleTile(int c, int r) {
    if (c < 0 || c >= GemBoxModel::COLS || r < 0 || r >= GemBoxModel::ROWS) return nullptr;
    return GemBoxModel::_tiles[static_cast<size_t>(r * GemBoxModel::COLS + c)].get();
}
}  // namespace

void MinMatchChecker::doActive() {
    if (GemBox* box = gemBox()) m_conn = box->onEmptyFilled.add([this] { checkMatch(); });
}

void MinMatchChecker::doDeactive() { m_conn.disconnect(); }

void MinMatchChecker::checkMatch() {
    const int n = GameConfig::getMinimalSameColorGroup(GemBoxModel::drillDepth);
    if (!hasMinimalMatches(n)) changeRandomGemsToSameColor(n);
}

namespace {
/// Scratch of one check, kept between refills, on the grid with a border of
/// empty cells around it (so a walk's neighbours need no bounds checks): a
/// plain gem's colour (or -1) and readiness per cell, the cells already
/// counted, the walk that last met each cell, and one walk's stack.
struct MatchScratch {
    std::vector<signed char> colour;
    std::vector<unsigned char> ready;
    std::vector<unsigned char> counted;
    std::vector<int> seen;
    std::vector<int> stack;
    int walk = 0;
};
MatchScratch& scratch() {
    static MatchScratch s;
    return s;
}
bool readyGem(const Gem* g) {
    return !g->exploding && g->state == TileState::READY && g->visible() && g->parent() != nullptr;
}
}  // namespace

bool MinMatchChecker::hasMinimalMatches(int n) {
    const auto& grid = GemBoxModel::_tiles;
    const int cols = GemBoxModel::COLS;
    if (grid.empty() || cols <= 0) return false;
    const int rows = static_cast<int>(grid.size()) / cols;
    const int width = cols + 2;
    const auto cells = static_cast<size_t>((rows + 2) * width);
    auto& s = scratch();
    // One look at every cell, so the walks below read two small arrays.
    s.colour.assign(cells, -1);
    s.ready.assign(cells, 0);
    s.counted.assign(cells, 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const Tile* t = grid[static_cast<size_t>(r * cols + c)].get();
            if (!t || !t->_isCommonGem || !t->isGem()) continue;
            const auto p = static_cast<size_t>((r + 1) * width + c + 1);
            s.colour[p] = static_cast<signed char>(t->colourIndex());
            s.ready[p] = readyGem(static_cast<const Gem*>(t));
        }
    if (s.seen.size() != cells) {
        s.seen.assign(cells, 0);
        s.stack.assign(cells, 0);
        s.walk = 0;
    }
    // Each visible plain gem not yet counted starts a walk, bottom row first:
    // the walk takes the gem itself, its direct neighbours of its colour and,
    // 4-connected from those through the whole grid, the ready gems of its
    // colour; those are counted and start no walk. A gem that is not ready is
    // met but not taken there, so it may start its own. (Other gems, power-ups
    // included, never join a group: a walk from one finds nothing.) What a
    // walk takes does not depend on the order it meets cells in.
    const int visibleRows = std::min(GemBoxModel::ROWS, rows);
    int groups = 0;
    for (int r = visibleRows - 1; r >= 0; --r)
        for (int c = 0; c < cols; ++c) {
            const int start = (r + 1) * width + c + 1;
            const signed char colour = s.colour[static_cast<size_t>(start)];
            if (colour < 0 || s.counted[static_cast<size_t>(start)]) continue;
            const int walk = ++s.walk;
            int* stack = s.stack.data();
            int top = 0;
            s.seen[static_cast<size_t>(start)] = walk;
            s.counted[static_cast<size_t>(start)] = 1;
            int members = 1;
            // The start's own neighbours of its colour are taken ready or not.
            const auto takeNear = [&](int j) {
                if (s.colour[static_cast<size_t>(j)] != colour) return;
                s.seen[static_cast<size_t>(j)] = walk;
                stack[top++] = j;
            };
            takeNear(start - width);
            takeNear(start + width);
            takeNear(start - 1);
            takeNear(start + 1);
            const auto meet = [&](int j) {
                const auto k = static_cast<size_t>(j);
                if (s.colour[k] != colour || s.seen[k] == walk) return;
                s.seen[k] = walk;
                if (s.ready[k]) stack[top++] = j;
            };
            while (top > 0) {
                const int i = stack[--top];
                s.counted[static_cast<size_t>(i)] = 1;
                ++members;
                meet(i - width);
                meet(i + width);
                meet(i - 1);
                meet(i + 1);
            }
            if (members >= 3 && ++groups > n) return true;
        }
    return false;
}

int MinMatchChecker::changeRandomGemsToSameColor(int n) {
    if (GemBoxModel::_tiles.empty()) return 0;
    int made = 0;
    for (int r = GemBoxModel::ROWS - 1; r >= 0 && made < n; --r)
        for (int c = GemBoxModel::COLS - 1; c >= 0 && made < n; --c) {
            if (!visibleTile(c, r)) continue;
            for (const auto& o : ORDER) {
                Tile* g = visibleTile(c + o[0], r + o[1]);
                if (!g || !g->isGem() || !g->_isCommonGem) continue;
                // Plain colours are told apart by their place in the list.
                int noted[4] = {-1, -1, -1, -1};
                int k = 0;
                const std::string* chosen = nullptr;
                for (const auto& p : ORDER) {
                    Tile* nb = visibleTile(g->_col + p[0], g->_row + p[1]);
                    if (!nb || !nb->isGem() || !nb->_isCommonGem) continue;
                    for (int i = 0; i < k; ++i)
                        if (noted[i] == nb->colourIndex()) chosen = &nb->_type;
                    if (chosen) break;
                    noted[k++] = nb->colourIndex();
                }
                if (!chosen) continue;
                const std::string colour = *chosen;
                g->setType(colour);
                ++made;
                break;
            }
        }
    return made;
}

}  // namespace qrx
