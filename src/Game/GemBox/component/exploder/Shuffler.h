#pragma once

#include "Game/GemBox/component/exploder/Exploder.h"

namespace qrx {

/// The scramble shuffle: regroups the gems next to the dirt.
/// Takes its trigger in the board's component order; its sweep comes with
/// the board's second part.
class Shuffler : public Exploder {
public:
    Shuffler() {
        handleTypes = {"ScrambleBomb"};
        explodeTheOriginGem = false;
    }

protected:
    void doExplode(const TilePtr& /*tile*/, const TileListPtr& /*group*/) override {}
};

}  // namespace qrx
