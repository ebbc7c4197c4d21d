#pragma once
#include "Game/Core/ITick.h"
#include "Game/GemBox/component/exploder/Exploder.h"

namespace qrx {

/// The friend drill: a friend gem sweeps two rows.
/// Takes its trigger in the board's component order; its sweep comes with
/// the board's second part.
class FriendAiguille : public Exploder, public ITick {
public:
    FriendAiguille() {
        handleTypes = {"Friend"};
        explodeTheOriginGem = true;
    }
    void tick(int /*index*/) override {}

protected:
    void doExplode(const TilePtr& /*tile*/, const TileListPtr& /*group*/) override {}
};

}  // namespace qrx
