/*
 * Triggers a burst at the centre of a destroyed gem that is not a common one, naming the effect by
 * appending the mapped colour to a fixed prefix.
 */
#include "Game/GemBox/component/effect/PowerUpEffect.h"

#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/PowerUpDict.h"
#include "Game/GemBox/tile/Tile.h"

namespace qrx {

bool PowerUpEffect::typeMatched(const TilePtr& tile, const TilePtr&) { return tile->isGem() && !tile->isCommonGem(); }

void PowerUpEffect::doPlayEffect(const TilePtr& tile, const TilePtr&) {
    const auto& m = PowerUpDict::typePowerUpToColors();
    auto it = m.find(tile->type());
    if (it == m.end()) return;  // the friend gem and the bomb have no colour
    auto centre = GemBoxModel::getTiledCenter(tile->col(), tile->row());
    // The board coordinates stand as they are when there is no box to convert them to global ones.
    double sx = centre.x, sy = centre.y;
    if (GemBox* box = gemBox()) box->container()->localToGlobal(centre.x, centre.y, sx, sy);
    BoardServices::get().powerUpTriggerEffect(sx, sy, "PowerUpImpact" + it->second);
}

}  // namespace qrx
