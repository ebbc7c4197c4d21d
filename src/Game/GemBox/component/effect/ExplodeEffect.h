#pragma once
#include "Game/GemBox/component/effect/EffectBase.h"

namespace qrx {

/// Reacts to every destroyed gem; shows nothing of its own.
class ExplodeEffect : public EffectBase {
protected:
    bool typeMatched(const TilePtr& tile, const TilePtr& hitter) override;
    void doPlayEffect(const TilePtr& tile, const TilePtr& hitter) override;
};

}  // namespace qrx
