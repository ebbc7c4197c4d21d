#pragma once
#include "Game/Core/IUpdate.h"
#include "Game/GemBox/component/BaseComponent.h"

namespace qrx {

/// The round clock.
/// Holds its place in the board's component order; its rules come with the
/// board's second part.
class Countdown : public BaseComponent, public IUpdate {
public:
    void update(double /*elapsed*/) override {}
};

}  // namespace qrx
