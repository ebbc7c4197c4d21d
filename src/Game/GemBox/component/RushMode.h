#pragma once
#include "Game/Core/ITick.h"
#include "Game/GemBox/component/BaseComponent.h"

namespace qrx {

/// Rush mode.
/// Holds its place in the board's component order; its rules come with the
/// board's second part.
class RushMode : public BaseComponent, public ITick {
public:
    void tick(int /*index*/) override {}
};

}  // namespace qrx
