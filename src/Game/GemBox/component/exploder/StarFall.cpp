/*
 * Drops meteors that eat their way down locked columns. doExplode starts the first in the bomb's
 * own column and schedules two more, for which startMeteor picks a column; each fixes its target
 * row at the start. tick moves the meteors one row per interval through hit, and complete unlocks
 * a finished column and hands the destroyed rows to onPreCollapse. The map key is the column, so a
 * column holds one meteor at a time, and GemBoxState::inStarfall lasts until lockedCols is empty.
 */
#include "Game/GemBox/component/exploder/StarFall.h"

#include <algorithm>

#include "Game/GemBox/BoardRandom.h"
#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/TilePool.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/component/Schedule.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/GemBox/tile/Gem.h"
#include "config/GameConfig.h"

namespace qrx {

StarFall::StarFall() { handleTypes = {TileType::STAR_FALL}; }

void StarFall::doDeactive() {
    Exploder::doDeactive();
    m_meteors.clear();
}

void StarFall::doExplode(const TilePtr& tile, const TileListPtr&) {
    auto& sv = BoardServices::get();
    auto bomb = std::static_pointer_cast<Gem>(tile);
    sv.playSound("QRX_SFX_Bomb_Explosion");
    startMeteor(tile->col(), bomb);
    if (Schedule* s = schedule()) {
        s->add(INTERVAL, [this, bomb] { startMeteor(-1, bomb); });
        s->add(2 * INTERVAL, [this, bomb] { startMeteor(-1, bomb); });
    }
    explodeOneTile(tile, bomb);
    sv.playSound("Meteor_Fall");
    sv.playSound("SFX_VOICE_STAR_FALL");
}

void StarFall::startMeteor(int col, const std::shared_ptr<Gem>& bomb) {
    const int rows = GemBoxModel::ROWS;
    if (col < 0) {
        // Dirt rows are searched from the top, and the first row with a dirt that can be hit in a
        // column without a meteor decides; the choice within that row is random.
        for (int r = rows - GemBoxModel::DIRT_ROWS; r <= rows - 1 && col < 0; ++r) {
            auto it = GemBoxModel::_dirts.find(r);
            if (it == GemBoxModel::_dirts.end()) continue;
            std::vector<int> cols;
            for (auto& d : it->second)
                if (d->explodable() && !m_meteors.count(d->col())) cols.push_back(d->col());
            if (!cols.empty()) col = cols[BoardRandom::runtimeIndex(cols.size())];
        }
        // With no such dirt, a column holding at least one tile will do; if those all have
        // meteors, none is started.
        if (col < 0) {
            std::vector<int> cols;
            for (int c = 0; c < GemBoxModel::COLS; ++c) {
                if (m_meteors.count(c)) continue;
                for (int r = 0; r < rows; ++r)
                    if (GemBoxModel::getTile(c, r)) {
                        cols.push_back(c);
                        break;
                    }
            }
            if (cols.empty()) return;
            col = cols[BoardRandom::runtimeIndex(cols.size())];
        }
    }
    Meteor m;
    m.next = 0;
    m.target = rows - 1;
    m.bomb = bomb;
    auto& locked = GemBoxModel::lockedCols;
    if (std::find(locked.begin(), locked.end(), col) == locked.end()) locked.push_back(col);
    GemBoxState::inStarfall = true;
    // The topmost living dirt is the target and is hit too; with none, the meteor runs to the
    // bottom row.
    for (int r = 0; r < rows; ++r) {
        Tile* t = GemBoxModel::getTile(col, r);
        if (t && t->isDirt() && t->health() > 0) {
            m.target = r;
            break;
        }
    }
    Tile* anchor = GemBoxModel::getTile(col, m.target);
    if (!anchor)
        for (int r = rows - 1; r >= 0 && !anchor; --r) anchor = GemBoxModel::getTile(col, r);
    // The effect's result is taken as seconds: 0.25 becomes 250 ms. The interval is shared, so the
    // newest meteor sets the pace for those already falling.
    if (anchor) m_interval = static_cast<int>(BoardServices::get().playStarFallMeteor(anchor) * 1000);
    if (m_interval <= 0) m_interval = 100;
    m_meteors[col] = std::move(m);
}

void StarFall::tick(int) {
    m_clock += GameConfig::TICK_MS;
    if (m_clock < m_interval) return;
    m_clock -= m_interval;
    // Finished columns are collected first because complete erases from the map being walked.
    std::vector<int> done;
    for (auto& [col, m] : m_meteors) {
        hit(GemBoxModel::getTilePtr(col, m.next), m);
        ++m.next;
        if (m.next > m.target) done.push_back(col);
    }
    for (int c : done) complete(c);
}

void StarFall::hit(const TilePtr& tile, Meteor& m) {
    if (!tile || (tile->isGem() && !tile->isCommonGem()) || !tile->explodable()) return;
    tile->damage(m.bomb ? m.bomb->hurt() : 1, m.bomb.get());
    if (tile->health() > 0) return;
    if (std::find(m.rows.begin(), m.rows.end(), tile->row()) == m.rows.end()) m.rows.push_back(tile->row());
    TilePool::recycle(tile);
    if (GemBox* box = gemBox()) box->onTileExploded.dispatch(tile, m.bomb);
}

void StarFall::complete(int col) {
    auto it = m_meteors.find(col);
    if (it == m_meteors.end()) return;
    // The meteor is taken out of the map before the dispatch, so listeners find the column already
    // unlocked and free.
    Meteor m = std::move(it->second);
    m_meteors.erase(it);
    std::erase(GemBoxModel::lockedCols, col);
    if (GemBoxModel::lockedCols.empty()) GemBoxState::inStarfall = false;
    CollapseMap record;
    if (!m.rows.empty()) record[col] = m.rows;
    if (GemBox* box = gemBox()) box->onPreCollapse.dispatch(m.bomb, std::move(record));
}

}  // namespace qrx
