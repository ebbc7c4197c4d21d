#pragma once
#include "Game/GemBox/component/effect/EffectBase.h"

namespace qrx {

/// The impact burst of a power-up gem that goes off.
class PowerUpEffect : public EffectBase {
protected:
    bool typeMatched(const TilePtr& tile, const TilePtr& hitter) override;
    void doPlayEffect(const TilePtr& tile, const TilePtr& hitter) override;
};

}  // namespace qrx
