#pragma once

#include "Game/GemBox/component/BaseComponent.h"

namespace qrx {

/// The free-drill tip after deep drill-downs (phone).
/// Holds its place in the board's component order; its rules come with the
/// board's second part.
class FreeDrillHitComponent : public BaseComponent {
public:
};

}  // namespace qrx
