#pragma once
#include "Game/Core/ITick.h"
#include "Game/GemBox/component/BaseComponent.h"

namespace qrx {

/// The bought drill (phone).
/// Holds its place in the board's component order; its rules come with the
/// board's second part.
class ImpulseBuyComponent : public BaseComponent, public ITick {
public:
    void tick(int /*index*/) override {}
};

}  // namespace qrx
