#pragma once
#include "Game/GemBox/component/RushMode.h"

namespace qrx {

/// The Android variant of `RushMode`: an achievement check on every entry.
class RushMode_Android : public RushMode {
protected:
    void onEntered() override;
};

}  // namespace qrx
