#pragma once

#include "Game/GemBox/component/BaseComponent.h"

namespace qrx {

/// Time-up and the end of the round.
/// Holds its place in the board's component order; its rules come with the
/// board's second part.
class TimeUp : public BaseComponent {
public:
};

}  // namespace qrx
