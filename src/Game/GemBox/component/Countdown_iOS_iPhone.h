#pragma once
#include "Game/GemBox/component/Countdown.h"

namespace qrx {

/// The phone variant of `Countdown`.
class Countdown_iOS_iPhone : public Countdown {};

}  // namespace qrx
