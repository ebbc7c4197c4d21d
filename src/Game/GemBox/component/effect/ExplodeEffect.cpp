/*
 * Accepts gems of any kind in typeMatched() and does nothing further with them.
 */
#include "Game/GemBox/component/effect/ExplodeEffect.h"

#include "Game/GemBox/tile/Tile.h"

namespace qrx {

bool ExplodeEffect::typeMatched(const TilePtr& tile, const TilePtr&) { return tile->isGem(); }

void ExplodeEffect::doPlayEffect(const TilePtr&, const TilePtr&) {}

}  // namespace qrx
