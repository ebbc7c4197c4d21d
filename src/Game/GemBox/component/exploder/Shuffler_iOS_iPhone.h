#pragma once
#include "Game/GemBox/component/exploder/Shuffler.h"

namespace qrx {

/// The phone variant of `Shuffler`.
class Shuffler_iOS_iPhone : public Shuffler {};

}  // namespace qrx
