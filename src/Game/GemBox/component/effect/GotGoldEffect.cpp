/*
 * Adds the configured gold amount to the round when dirt hiding gold is destroyed, then sends the
 * new total to the score bar.
 */
#include "Game/GemBox/component/effect/GotGoldEffect.h"

#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Dirt.h"
#include "config/GameConfig.h"

namespace qrx {

bool GotGoldEffect::typeMatched(const TilePtr& tile, const TilePtr&) {
    // isDirt() has to come first: the cast is valid for a dirt tile only.
    return tile->isDirt() && static_cast<Dirt&>(*tile).hiddenType() == TileType::DirtGold;
}

void GotGoldEffect::doPlayEffect(const TilePtr& tile, const TilePtr&) {
    // Added before the text is built, so the total shown includes this find.
    GemBoxModel::addGoldDelta(GameConfig::GOLD_OBTAIN_FOR_DIRTGOLD);
    auto& dirt = static_cast<Dirt&>(*tile);
    // The flight starts at once; the HUD's gold text follows its start.
    BoardServices::get().updateScoreBarGoldText(std::to_string(static_cast<long long>(GemBoxModel::GoldDelta())),
                                                dirt.hiddenDisplay().get());
}

}  // namespace qrx
