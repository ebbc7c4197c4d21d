#include "Game/GemBox/component/regenerator/GemRegenerator.h"

#include <algorithm>

#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/TilePool.h"
#include "Game/GemBox/tile/Gem.h"
#include "config/GameConfig.h"

namespace qrx {

void GemRegenerator::tick(int) {
    if (m_counter == -1 || m_counter >= FALL_TIME) {
        // A wave held back stays due, so the first one after the intro runs on
        // its first tick, before that frame's ready check could find the empty
        // board settled and hand the whole first fill, Green and all, to the
        // refill. A frame may run no tick: until one does, the flag keeps the
        // board from counting as settled.
        const bool held = heldBack();
        GemBoxState::firstWaveHeld = held && GemBoxState::inInitializing && GemBoxState::readyCount() == 0;
        m_counter = held ? -1 : 0;
        if (!held) wave();
    } else {
        m_counter += GameConfig::TICK_MS;
    }
}

void GemRegenerator::doDeactive() { GemBoxState::firstWaveHeld = false; }

bool GemRegenerator::heldBack() {
    return GemBoxState::inDrilldown || GemBoxState::inInitializing || GemBoxModel::regenerateLocked;
}

void GemRegenerator::wave() {
    if (heldBack()) return;
    if (GemBoxState::readyCount() >= 1 || GemBoxModel::_tiles.empty()) return;
    const int cols = GemBoxModel::COLS;
    const int rows = GemBoxModel::ROWS;
    m_next.assign(static_cast<size_t>(cols), -1);
    int m = -1;
    for (int c = 0; c < cols; ++c) {
        if (std::find(GemBoxModel::lockedCols.begin(), GemBoxModel::lockedCols.end(), c) !=
            GemBoxModel::lockedCols.end())
            continue;
        int value = rows - 1;
        for (int r = 0; r < rows; ++r) {
            if (GemBoxModel::getTile(c, r)) {
                value = r - 1;
                break;
            }
        }
        m_next[static_cast<size_t>(c)] = value;
        m = std::max(m, value);
    }
    if (m < 0 || m >= rows) return;
    GemBox* box = gemBox();
    const int ts = GemBoxModel::TILE_SIZE;
    for (int c = 0; c < cols; ++c) {
        if (m_next[static_cast<size_t>(c)] != m) continue;
        auto g = TilePool::fetchOldGem(c, m);
        if (!g) g = TilePool::fetchGem();
        g->setPosition(c * ts, GameConfig::NewTileYPos);
        g->moveTo(c, m, false, static_cast<int>(GameConfig::NewTileDelayBetweenSecs * 1000));
        if (!g->parent() && box) box->addGem(g);
    }
}

std::shared_ptr<Gem> GemRegenerator::createGemWithoutFall(int col, int row) {
    auto g = TilePool::fetchGem();
    const int ts = GemBoxModel::TILE_SIZE;
    g->setPosition(col * ts, row * ts);
    g->moveTo(col, row);
    if (!g->parent())
        if (GemBox* box = gemBox()) box->addGem(g);
    return g;
}

}  // namespace qrx
