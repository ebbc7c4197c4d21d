#pragma once
#include "Game/GemBox/component/effect/EffectBase.h"

namespace qrx {

/// Gold hidden in dirt: adds to the round's gold and flies the coin to the score bar.
class GotGoldEffect : public EffectBase {
protected:
    bool typeMatched(const TilePtr& tile, const TilePtr& hitter) override;
    void doPlayEffect(const TilePtr& tile, const TilePtr& hitter) override;
};

}  // namespace qrx
