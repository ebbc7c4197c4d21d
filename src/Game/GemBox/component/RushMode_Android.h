#pragma once
#include "Game/GemBox/component/RushMode.h"

namespace qrx {

/// The Android variant of `RushMode`: fire line geometry of the phone screen
/// and an achievement check on every entry.
class RushMode_Android : public RushMode {
protected:
    void doActive() override;
    void onEntered() override;
};

}  // namespace qrx
