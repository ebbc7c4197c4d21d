/*
 * Counts a treasure found in destroyed dirt under the dirt's data string in the round's
 * collection, then plays a sound and passes the hidden clip on.
 */
#include "Game/GemBox/component/effect/GotTreasureEffect.h"

#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Dirt.h"

namespace qrx {

bool GotTreasureEffect::typeMatched(const TilePtr& tile, const TilePtr&) {
    return tile->isDirt() && static_cast<Dirt&>(*tile).hiddenType() == TileType::DirtTreasure;
}

void GotTreasureEffect::doPlayEffect(const TilePtr& tile, const TilePtr&) {
    // typeMatched() has already checked for dirt, so this cast holds.
    auto& dirt = static_cast<Dirt&>(*tile);
    GemBoxModel::CollectionDelta[dirt.data()] += 1;
    auto& sv = BoardServices::get();
    sv.playSound("QRX_SFX_Treasure_Collected");
    sv.addCollectable(dirt.data(), dirt.hiddenDisplay().get());
}

}  // namespace qrx
