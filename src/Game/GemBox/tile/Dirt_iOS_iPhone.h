#pragma once
#include "Game/GemBox/tile/Dirt.h"

namespace qrx {

/// The phone dirt: each destroyed dirt also counts towards the achievements.
class Dirt_iOS_iPhone : public Dirt {
protected:
    void doExplode() override;
};

}  // namespace qrx
