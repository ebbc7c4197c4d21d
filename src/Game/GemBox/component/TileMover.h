#pragma once
#include "Game/Core/ITick.h"
#include "Game/GemBox/component/BaseComponent.h"

namespace qrx {

/// Carries every moving tile toward its cell at a constant speed, one step a tick.
class TileMover : public BaseComponent, public ITick {
public:
    TileMover();
    /// Pixels per tick on each axis; fixed by the first mover of the process.
    static double SPEED();
    void tick(int index) override;
};

}  // namespace qrx
