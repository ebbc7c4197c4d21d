#pragma once
#include "Game/Core/ITick.h"
#include "Game/GemBox/component/BaseComponent.h"

namespace qrx {

/// Drilling down: scrolls the board when the top rows of the dirt band are clear.
/// Holds its place in the board's component order; its rules come with the
/// board's second part.
class DrillDown : public BaseComponent, public ITick {
public:
    void tick(int /*index*/) override {}
};

}  // namespace qrx
