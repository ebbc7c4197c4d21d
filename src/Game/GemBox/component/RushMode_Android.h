#pragma once
#include "Game/GemBox/component/RushMode.h"

namespace qrx {

/// The phone variant of `RushMode`.
class RushMode_Android : public RushMode {};

}  // namespace qrx
