#pragma once
#include "Game/GemBox/component/TimeUp.h"

namespace qrx {

/// The phone variant of `TimeUp`.
class TimeUp_iOS_iPhone : public TimeUp {};

}  // namespace qrx
