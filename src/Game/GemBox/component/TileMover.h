#pragma once
#include <memory>
#include <vector>

#include "Game/Core/ITick.h"
#include "Game/GemBox/component/BaseComponent.h"

namespace qrx {

class Tile;

/// Carries every moving tile toward its cell at a constant speed, one step a tick.
class TileMover : public BaseComponent, public ITick {
public:
    TileMover();
    /// Pixels per tick on each axis; fixed by the first mover of the process.
    static double SPEED();
    void tick(int index) override;

private:
    /// What was left of the list at the tick's first landing, kept between
    /// ticks so no tick allocates.
    std::vector<Tile*> m_moving;
};

}  // namespace qrx
