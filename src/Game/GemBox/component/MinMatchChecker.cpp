#include "Game/GemBox/component/MinMatchChecker.h"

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

bool MinMatchChecker::hasMinimalMatches(int n) {
    if (GemBoxModel::_tiles.empty()) return false;
    const int mark = ++Gem::curMarkId;
    int count = 0;
    for (int r = GemBoxModel::ROWS - 1; r >= 0; --r)
        for (int c = 0; c < GemBoxModel::COLS; ++c) {
            Tile* t = visibleTile(c, r);
            if (!t || !t->isGem()) continue;
            auto* g = static_cast<Gem*>(t);
            if (g->markId == mark) continue;
            const int size = GemBoxModel::groupSize(g, mark);
            g->markId = mark;
            if (size >= 3 && ++count > n) return true;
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
