/*
 * Turns a trigger signal from the board into damaged, recycled and reported tiles. explode()
 * filters by type and remembers the trigger, doExplode() chooses the tiles, explodePattern() hits
 * them, and preExplodeTile() settles one tile at a time. Dead cells gather in explodedTiles and go
 * out in one onPreCollapse after the single onTileExploded signals; explodeOneTile() is the
 * shortcut that reports its one cell by itself.
 */
#include "Game/GemBox/component/exploder/Exploder.h"

#include <algorithm>
#include <utility>

#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/TilePool.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/GemBox/tile/Gem.h"

namespace qrx {

Exploder::Exploder() {
    handleTypes = {TileType::YELLOW,     TileType::PURPLE,      TileType::ORANGE,       TileType::DARKBLUE,
                   TileType::GREEN,      TileType::KALITH_BOMB, TileType::CROSS_NOVA,   TileType::SHUFFLE,
                   TileType::DirtNormal, TileType::DirtIron,    TileType::DirtLavaStone};
}

void Exploder::doActive() {
    GemBox* box = gemBox();
    if (!box) return;
    m_conn = box->onTriggerExplode.add([this, box](const TilePtr& tile, const TileListPtr& group) {
        // A queued trigger whose tile an earlier one already took acts no more.
        if (!box->currentTriggerLive()) return;
        explode(tile, group);
    });
}

void Exploder::doDeactive() {
    m_conn.disconnect();
    sourceBomber.reset();
    explodedTiles.clear();
}

bool Exploder::handles(const std::string& type) const {
    return std::find(handleTypes.begin(), handleTypes.end(), type) != handleTypes.end();
}

void Exploder::explode(const TilePtr& tile, const TileListPtr& group) {
    if (!tile || !handles(tile->type())) return;
    sourceBomber = tile;
    // Marked before doExplode(), so a subclass that keeps its trigger alive has the flag set while
    // its pattern runs.
    if (!explodeTheOriginGem && tile->isGem()) static_cast<Gem&>(*tile).exploding = true;
    doExplode(tile, group);
    if (tile->isGem() && !tile->isCommonGem()) GemBoxModel::addPowerUpUse(tile->type());
}

// A null group and an empty one differ: an empty group takes in the trigger and serves as the
// list, while a null one leaves hasList false, so explodePattern() destroys the trigger alone, if
// at all. Bomb and cross build their own list in both cases.
void Exploder::doExplode(const TilePtr& tile, const TileListPtr& group) {
    std::vector<TilePtr> list;
    bool hasList = group != nullptr;
    if (!group || group->empty()) {
        if (tile->type() == TileType::KALITH_BOMB) {
            list = GemBoxModel::findRect(tile->col(), tile->row(), 1);
            hasList = true;
        } else if (tile->type() == TileType::CROSS_NOVA && tile->isGem()) {
            list = GemBoxModel::findCross(static_cast<Gem*>(tile.get()));
            hasList = true;
            BoardServices::get().playSound("SFX_VOICE_NOVA_FLARE");
            BoardServices::get().playSound("Super_Powerup_02");
        } else if (group) {
            // The tapped power-up joins its (empty) group: click listeners see it.
            group->push_back(tile);
            list = group->tiles;
        }
    } else {
        list = group->tiles;
    }
    explodePattern(tile, std::move(list), hasList);
}

void Exploder::explodePattern(const TilePtr& tile, std::vector<TilePtr> list, bool hasList) {
    explodedTiles.clear();
    // The trigger has to be in its own pattern, or it would not be hit with the rest.
    if (hasList && std::find(list.begin(), list.end(), tile) == list.end()) list.push_back(tile);
    auto source = tile->isGem() ? std::static_pointer_cast<Gem>(tile) : nullptr;
    if (!tile->isCommonGem()) BoardServices::get().playSound("QRX_SFX_Bomb_Explosion");
    if (!list.empty() && source) {
        for (auto& t : list) preExplodeTile(t, source);
        if (source->isCommonGem())
            for (auto& d : GemBoxModel::findDirtNeighbors(list)) preExplodeTile(d, source);
    } else if (explodeTheOriginGem) {
        // Reached by a dirt trigger or without a list; this call reports its own cell and adds
        // nothing to the record sent below.
        explodeOneTile(tile, source);
    }
    // The record goes with the dispatch (it is only this pattern's).
    if (GemBox* box = gemBox()) box->onPreCollapse.dispatch(sourceBomber, std::exchange(explodedTiles, {}));
}

void Exploder::preExplodeTile(const TilePtr& tile, const std::shared_ptr<Gem>& source) {
    if (!tile || !source) return;
    // Another power-up inside the pattern is spared; a power-up trigger itself passes only when
    // explodeTheOriginGem is set.
    if (tile->isGem() && !tile->isCommonGem() && !(explodeTheOriginGem && tile == sourceBomber)) return;
    if (!tile->explodable()) return;
    tile->damage(source->hurt(), source.get());
    if (tile->health() > 0) return;
    // The cell is noted before the tile goes back to the pool, and listeners hear of it last.
    storeExplodedTile(*tile);
    TilePool::recycle(tile);
    if (GemBox* box = gemBox()) box->onTileExploded.dispatch(tile, source);
}

void Exploder::storeExplodedTile(const Tile& tile, CollapseMap* record) {
    // Cells (2,5), (2,6) and (2,5) again leave column 2 with rows 5 and 6: a repeated cell is kept
    // once.
    auto& rows = (record ? *record : explodedTiles)[tile.col()];
    if (std::find(rows.begin(), rows.end(), tile.row()) != rows.end()) return;
    if (rows.empty()) rows.reserve(4);  // a pop empties a few cells of a column: one block for them
    rows.push_back(tile.row());
}

void Exploder::explodeOneTile(const TilePtr& tile, const std::shared_ptr<Gem>& sourceIn) {
    // A tile already taken is not recycled or reported a second time.
    if (!GemBoxModel::isInPlay(tile.get())) return;
    std::shared_ptr<Gem> source = sourceIn;
    if (!source && sourceBomber && sourceBomber->isGem()) source = std::static_pointer_cast<Gem>(sourceBomber);
    // Damage equal to the whole health, whatever the source's strength.
    tile->damage(tile->health(), source.get());
    if (tile->health() > 0) return;
    TilePool::recycle(tile);
    GemBox* box = gemBox();
    if (!box) return;
    box->onTileExploded.dispatch(tile, source);
    // A separate map, so a pattern still gathering in explodedTiles is not disturbed.
    CollapseMap one;
    one[tile->col()].push_back(tile->row());
    box->onPreCollapse.dispatch(sourceBomber, std::move(one));
}

}  // namespace qrx
