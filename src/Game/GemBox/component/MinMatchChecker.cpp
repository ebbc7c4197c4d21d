#include "Game/GemBox/component/MinMatchChecker.h"

#include <algorithm>
#include <vector>

#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/tile/Gem.h"
#include "GameConfig.h"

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
/// Scratch of one check, kept between refills: a plain gem's colour (or -1)
/// and readiness per cell, the cells already counted, and one walk's cells.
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
    const size_t cells = static_cast<size_t>(rows * cols);
    auto& s = scratch();
    // One look at every cell, so the walks below read two small arrays.
    s.colour.assign(cells, -1);
    s.ready.assign(cells, 0);
    s.counted.assign(cells, 0);
    for (size_t i = 0; i < cells; ++i) {
        const Tile* t = grid[i].get();
        if (!t || !t->_isCommonGem || !t->isGem()) continue;
        s.colour[i] = static_cast<signed char>(t->colourIndex());
        s.ready[i] = readyGem(static_cast<const Gem*>(t));
    }
    if (s.seen.size() != cells) {
        s.seen.assign(cells, 0);
        s.walk = 0;
    }
    // Each visible plain gem not yet counted starts a walk, bottom row first:
    // the walk takes the gem itself, its direct neighbours of its colour and,
    // 4-connected from those through the whole grid, the ready gems of its
    // colour; those are counted and start no walk. A gem that is not ready is
    // met but not taken there, so it may start its own. (Other gems, power-ups
    // included, never join a group: a walk from one finds nothing.)
    const int visibleRows = std::min(GemBoxModel::ROWS, rows);
    int groups = 0;
    for (int r = visibleRows - 1; r >= 0; --r)
        for (int c = 0; c < cols; ++c) {
            const int start = r * cols + c;
            const signed char colour = s.colour[static_cast<size_t>(start)];
            if (colour < 0 || s.counted[static_cast<size_t>(start)]) continue;
            const int walk = ++s.walk;
            int members = 0;
            s.stack.clear();
            s.stack.push_back(start);
            s.seen[static_cast<size_t>(start)] = walk;
            while (!s.stack.empty()) {
                const int i = s.stack.back();
                s.stack.pop_back();
                s.counted[static_cast<size_t>(i)] = 1;
                ++members;
                const int ic = i % cols;
                const int near[4] = {i >= cols ? i - cols : -1, i + cols < rows * cols ? i + cols : -1,
                                     ic > 0 ? i - 1 : -1, ic < cols - 1 ? i + 1 : -1};
                for (const int j : near) {
                    if (j < 0) continue;
                    const auto k = static_cast<size_t>(j);
                    if (s.colour[k] != colour || s.seen[k] == walk) continue;
                    s.seen[k] = walk;
                    if (s.ready[k] || i == start) s.stack.push_back(j);
                }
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
                const std::string* noted[4] = {nullptr, nullptr, nullptr, nullptr};
                int k = 0;
                const std::string* chosen = nullptr;
                for (const auto& p : ORDER) {
                    Tile* nb = visibleTile(g->_col + p[0], g->_row + p[1]);
                    if (!nb || !nb->isGem() || !nb->_isCommonGem) continue;
                    for (int i = 0; i < k; ++i)
                        if (*noted[i] == nb->_type) chosen = &nb->_type;
                    if (chosen) break;
                    noted[k++] = &nb->_type;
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
