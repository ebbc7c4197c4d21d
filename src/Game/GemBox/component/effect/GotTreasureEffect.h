#pragma once
#include "Game/GemBox/component/effect/EffectBase.h"

namespace qrx {

/// A treasure item hidden in dirt counts into the round's collection.
class GotTreasureEffect : public EffectBase {
protected:
    bool typeMatched(const TilePtr& tile, const TilePtr& hitter) override;
    void doPlayEffect(const TilePtr& tile, const TilePtr& hitter) override;
};

}  // namespace qrx
