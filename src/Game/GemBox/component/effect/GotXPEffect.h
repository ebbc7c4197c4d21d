#pragma once
#include "Game/GemBox/component/effect/EffectBase.h"

namespace qrx {

/// Gems hidden in dirt count as experience by the redeem rule.
class GotXPEffect : public EffectBase {
protected:
    bool typeMatched(const TilePtr& tile, const TilePtr& hitter) override;
    void doPlayEffect(const TilePtr& tile, const TilePtr& hitter) override;
};

}  // namespace qrx
