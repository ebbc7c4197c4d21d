#pragma once
#include "Game/GemBox/component/effect/GotGoldEffect.h"

namespace qrx {

/// The phone gold flight: a 0.3 s tween to the score bar, then its gold text.
class GotGoldEffect_iOS_iPhone : public GotGoldEffect {
protected:
    void doPlayEffect(const TilePtr& tile, const TilePtr& hitter) override;
};

}  // namespace qrx
