/*
 * Adds up the matched gems of each plain colour and turns every filled limit into a power-up on
 * the board. An accepted tap raises the colour's total; when the limit is reached, a place is
 * chosen, the power-up is put there, and the drop signal and effects follow. Choosing the place
 * and filling it are separate steps, joined by a SpawnPlace that names a tile, an empty cell or
 * neither.
 */
#include "Game/GemBox/component/CollectionRecorder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Game/GemBox/BoardRandom.h"
#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/PowerUpDict.h"
#include "Game/GemBox/TilePool.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/GemBox/tile/Gem.h"
#include "config/GameConfig.h"
#include "platform/time/Scheduler.h"

namespace qrx {

void CollectionRecorder::doActive() {
    GemBox* box = gemBox();
    if (!box) return;
    m_conns += box->onClickSuccess.add([this, box](const GemBox::TilePtr& tile, const TileListPtr& group) {
        if (!tile || !group || group->expired) return;  // a stale tap collects nothing
        // The kind at the press: a spent scramble bomb has been recoloured since.
        const std::string& colour = group->tappedType;
        const auto& plain = TileType::COMMON_GEMS();
        // Taps on power-up gems stop here, as only plain colours have a count.
        if (std::find(plain.begin(), plain.end(), colour) == plain.end()) return;
        int count = 0;
        // Compares each tile's present type, so a tile recoloured since the tap is not counted.
        for (auto& t : *group)
            if (t && t->type() == colour) ++count;
        auto& rec = GemBoxModel::gemsCollection[colour];
        if (count > 0) rec._totalCollected += count;
        if (GemBoxModel::isChoicePowerUpByColor(colour)) BoardServices::get().updateGemCollection(colour);
        const int limit = PowerUpDict::getPowerUpLimitByColor(colour);
        // With a limit of 20, a total of 45 and a last mark of 20, the growth of 25 is enough.
        if (limit > 0 && rec._totalCollected - rec._latestPowerUpCollected >= limit) {
            // The mark moves to the full total, 45 in that example and not 40, so the surplus is
            // not carried over and one tap spawns at most one power-up. It moves before the spawn,
            // so the count is spent even if no power-up can be placed.
            rec._latestPowerUpCollected = rec._totalCollected;
            if (auto gem = spawnGemPowerUps(colour)) box->onPowerupSpaw.dispatch(gem);
        }
    });
    m_conns += box->onClickError.add([] {});
}

// The handlers capture this component and its board by plain pointer, so they must not outlive its
// active time.
void CollectionRecorder::doDeactive() { m_conns.clear(); }

namespace {

/// One of `list` by the board's draw; null for an empty list.
std::shared_ptr<Tile> drawOne(const std::vector<std::shared_ptr<Tile>>& list) {
    if (list.empty()) return nullptr;
    const int n = static_cast<int>(list.size());
    // The clamp keeps the index inside the list whatever the draw returns: with three entries, a 3
    // becomes 2.
    return list[static_cast<size_t>(std::clamp(BoardRandom::RandRangeInt(0, n), 0, n - 1))];
}

/// A fresh power-up gem of `type` at a cell.
std::shared_ptr<Gem> placeNew(GemBox& box, const std::string& type, int col, int row) {
    auto g = TilePool::fetchGem(type);
    // The gem may come from the pool, so its pixel position and its cell are both set before the
    // board takes it.
    g->setPosition(col * GemBoxModel::TILE_SIZE, row * GemBoxModel::TILE_SIZE);
    g->moveTo(col, row, true);
    box.addGem(g);
    return g;
}

}  // namespace

CollectionRecorder::SpawnPlace CollectionRecorder::spawnPlace(const std::string& powerUp) {
    if (powerUp == TileType::CROSS_NOVA) {
        // Plain dirt first, then a plain gem, then the hard dirts.
        auto candidates = GemBoxModel::findTileByType({TileType::DirtNormal});
        if (candidates.empty()) candidates = GemBoxModel::findTileByType(TileType::COMMON_GEMS());
        if (candidates.empty()) candidates = GemBoxModel::findTileByType({TileType::DirtIron, TileType::DirtLavaStone});
        return {drawOne(candidates)};
    }
    // The rows above the dirt band (a fireball: the four rows above the
    // bottom two), any tile but a power-up or a dirt that hides something.
    const int rows = GemBoxModel::ROWS;
    // Both ends are included: with 10 rows and 3 dirt rows this covers rows 0 to 6.
    int first = 0, last = rows - GameConfig::DirtRowsCount - 1;
    if (powerUp == TileType::FIREBALL) {
        // With 10 rows a fireball looks at rows 4 to 6. The max keeps the first row from going
        // negative on a board of fewer than six rows.
        first = std::max(0, rows - 6);
        last = rows - 4;
    }
    std::vector<std::shared_ptr<Tile>> candidates;
    std::vector<std::pair<int, int>> empty;
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < GemBoxModel::COLS; ++c) {
            auto t = GemBoxModel::getTilePtr(c, r);
            if (!t) {
                // A cell without a tile is noted only if the model calls it valid, so no power-up
                // lands outside the board's shape.
                if (GemBoxModel::isValidTile(c, r)) empty.emplace_back(c, r);
                continue;
            }
            if (t->isGem() && !t->isCommonGem()) continue;
            if (auto* d = dynamic_cast<Dirt*>(t.get()); d && (!d->hiddenType().empty() || d->superKalith())) continue;
            candidates.push_back(t);
        }
    // Taking over a tile is preferred; empty cells serve only when no tile qualifies.
    if (!candidates.empty()) return {drawOne(candidates)};
    if (empty.empty()) return {};
    const auto [c, r] = empty[BoardRandom::runtimeIndex(empty.size())];
    return {nullptr, c, r};
}

std::shared_ptr<Gem> CollectionRecorder::placePowerUp(GemBox& box, const std::string& powerUp, const SpawnPlace& at) {
    // Without a tile, a column of -1 means that no place was found.
    if (!at.tile) return at.col >= 0 ? placeNew(box, powerUp, at.col, at.row) : nullptr;
    if (at.tile->isDirt()) {
        // A dirt makes room for a new gem.
        const int c = at.tile->col(), r = at.tile->row();
        // The cell is read before this call, since the dirt is given up here and its place goes to
        // the new gem.
        TilePool::recycle(at.tile);
        return placeNew(box, powerUp, c, r);
    }
    // A plain gem stays in its cell and only changes its type. The cast below relies on a
    // candidate being either a dirt or a gem.
    at.tile->setType(powerUp);
    return std::static_pointer_cast<Gem>(at.tile);
}

void CollectionRecorder::showSpawn(GemBox& box, const Gem& spawned, const std::string& colour) {
    auto& sv = BoardServices::get();
    auto from = sv.getPosOfPowerUpBar(colour);
    // Effect names are built from a colour, so the power-up is mapped back to its own; one without
    // an entry uses the colour that was collected.
    const std::string back = PowerUpDict::typePowerUpToColors().count(spawned.type())
                                 ? PowerUpDict::typePowerUpToColors().at(spawned.type())
                                 : colour;
    auto centre = GemBoxModel::getTiledCenter(spawned.col(), spawned.row());
    double sx = 0, sy = 0;
    box.container()->localToGlobal(centre.x, centre.y, sx, sy);
    sv.powerUpSpawnEffect(sx, sy, from, "PowerUpSpawn" + back + GameConfig::POWER_UP_EFFECT_SUFFIX, back);
    // Captures plain values only, so the timer needs neither the gem nor the board when it fires.
    // The spawn time is in seconds: 0.5 becomes 500 ms.
    platform::setTimeout([sx, sy, back] { BoardServices::get().powerUpTriggerEffect(sx, sy, "PowerUpTrigger" + back); },
                         static_cast<int64_t>(GameConfig::POWER_UP_SPAWN_TIME * 1000));
}

std::shared_ptr<Gem> CollectionRecorder::spawnGemPowerUps(const std::string& colour) {
    if (!GemBoxModel::isChoicePowerUpByColor(colour)) return nullptr;
    GemBox* box = gemBox();
    if (!box) return nullptr;
    // at() throws for a colour without an entry, so each colour that can be chosen needs one in
    // this map.
    const std::string powerUp = PowerUpDict::typeColorToPowerUps().at(colour);
    // The spawn is recorded and its sound played before a place is sought, so both happen even
    // when null is returned.
    GemBoxModel::addPowerUpSpawn(powerUp);
    BoardServices::get().playSound("Meteor_Spawn");
    auto spawned = placePowerUp(*box, powerUp, spawnPlace(powerUp));
    if (!spawned) return nullptr;
    // Sent once the power-up is in place, so listeners find it on the board. The effect then reads
    // the gem's cell after this signal.
    box->onForceDropdown.dispatch();
    showSpawn(*box, *spawned, colour);
    return spawned;
}

}  // namespace qrx
