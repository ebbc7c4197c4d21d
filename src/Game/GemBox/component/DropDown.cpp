#include "Game/GemBox/component/DropDown.h"

#include <algorithm>
#include <optional>

#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/TilePool.h"
#include "Game/GemBox/tile/Gem.h"
#include "config/GameConfig.h"
#include "platform/core/Singleton.h"

namespace qrx {

namespace {
std::optional<int>& fallInterval() {
    static std::optional<int> s;
    static const platform::ProcessResetHook resetHook([] { fallInterval().reset(); });
    return s;
}
bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
}  // namespace

DropDown::DropDown() {
    if (!fallInterval()) fallInterval() = static_cast<int>(GameConfig::TileDelayDropSecs * 1000);
}

int DropDown::FALL_INTERVAL() { return fallInterval().value_or(0); }

void DropDown::doActive() {
    GemBox* box = gemBox();
    if (!box) return;
    m_conns +=
        box->onPreCollapse.add([this](const GemBox::TilePtr&, const GemBox::CollapseMap& m) { collapsePass(m); });
    m_conns += box->onForceDropdown.add([this] { fullPass(); });
}

void DropDown::doDeactive() { m_conns.clear(); }

void DropDown::update(double) { fullPass(); }

bool DropDown::guarded() const {
    return GemBoxModel::dropdownLocked || GemBoxState::inInitializing || GemBoxState::inDrilldown;
}

void DropDown::fullPass() {
    // A column with no empty cell in the play rows has no gap to close or
    // cell to refill: its walk would change nothing.
    if (guarded() || GemBoxModel::_tiles.empty() || GemBoxModel::emptyPlayCells() == 0) return;
    bool created = false;
    for (int c = 0; c < GemBoxModel::COLS; ++c)
        if (GemBoxModel::emptyPlayCells(c) > 0) created = handleColumn(c, GemBoxModel::ROWS - 1) || created;
    if (created)
        if (GemBox* box = gemBox()) box->onEmptyFilled.dispatch();
}

void DropDown::collapsePass(const std::map<int, std::vector<int>>& emptied) {
    if (guarded() || GemBoxModel::_tiles.empty()) return;
    bool created = false;
    for (const auto& [col, rows] : emptied) {
        if (rows.empty()) continue;
        const int deepest = *std::max_element(rows.begin(), rows.end());
        created = handleColumn(col, std::min(deepest, GemBoxModel::ROWS - 1)) || created;
    }
    if (created)
        if (GemBox* box = gemBox()) box->onEmptyFilled.dispatch();
}

bool DropDown::handleColumn(int c, int s) {
    if (c < 0 || c >= GemBoxModel::COLS || contains(GemBoxModel::lockedCols, c)) return false;
    int gap = 0;
    // The highest barrier met so far: a locked row or a tile (at its row
    // after its fall). The refill fills only the cells above it, so it never
    // reaches into a locked row or onto a taken cell.
    int barrier = -1;
    bool hasBarrier = false;
    for (int r = s; r >= 0; --r) {
        if (GemBoxModel::rowLocked(r)) {
            gap = 0;
            barrier = r;
            hasBarrier = true;
            continue;
        }
        Tile* t = GemBoxModel::getTile(c, r);
        if (!t) {
            ++gap;
            continue;
        }
        if (!t->movable) {
            gap = 0;
        } else if (gap > 0) {
            t->moveTo(c, r + gap, false, FALL_INTERVAL());
        }
        barrier = t->row();
        hasBarrier = true;
    }
    if (GemBoxState::readyCount() <= 0) return false;
    const int top = hasBarrier ? barrier - 1 : s;
    bool created = false;
    const int ts = GemBoxModel::TILE_SIZE;
    for (int row = top; row >= 0; --row) {
        if (GemBoxModel::getTile(c, row)) break;  // never place a gem on a taken cell
        auto g = TilePool::fetchOldGem(c, row);
        if (!g) g = TilePool::fetchGem();
        g->setPosition(c * ts, GameConfig::NewTileYPos + (row - top + 1) * ts);
        const int delay = static_cast<int>(
            (GameConfig::NewTileDelayAppearSecs + (top - row + 1) * GameConfig::NewTileDelayBetweenSecs) * 1000);
        g->moveTo(c, row, false, delay);
        if (!g->parent())
            if (GemBox* box = gemBox()) box->container()->addChild(g);
        created = true;
    }
    return created;
}

}  // namespace qrx
