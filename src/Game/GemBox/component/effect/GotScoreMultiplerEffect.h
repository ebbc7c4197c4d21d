#pragma once
#include "Game/GemBox/component/effect/EffectBase.h"

namespace qrx {

/// A score multiplier hidden in dirt raises the round's multiplier.
class GotScoreMultiplerEffect : public EffectBase {
protected:
    bool typeMatched(const TilePtr& tile, const TilePtr& hitter) override;
    void doPlayEffect(const TilePtr& tile, const TilePtr& hitter) override;
};

}  // namespace qrx
