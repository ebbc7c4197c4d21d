/*
 * Adds the redeem rule's value to the round's gem count when dirt hiding a Kalith gem is
 * destroyed, then plays a sound and passes the clip on.
 */
#include "Game/GemBox/component/effect/GotXPEffect.h"

#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Dirt.h"
#include "config/GameConfig.h"

namespace qrx {

bool GotXPEffect::typeMatched(const TilePtr& tile, const TilePtr&) {
    return tile->isDirt() && static_cast<Dirt&>(*tile).hiddenType() == TileType::DirtKalithGem;
}

void GotXPEffect::doPlayEffect(const TilePtr& tile, const TilePtr&) {
    // Without a rule, or with one not of type "xp", nothing is added, but the sound and the gem
    // still follow.
    if (const RedeemRule* rule = GameConfig::getRedeemRuleByTileName(TileType::DirtKalithGem);
        rule && rule->type == "xp")
        GemBoxModel::kalithGemNumber += rule->value;
    auto& sv = BoardServices::get();
    sv.playSound("TREASURE_REVEAL");
    sv.addKalithXPGem(static_cast<Dirt&>(*tile).hiddenDisplay().get());
}

}  // namespace qrx
