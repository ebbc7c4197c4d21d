#pragma once
#include "Game/GemBox/component/Countdown.h"

namespace qrx {

/// The phone variant of `Countdown`: also keeps the round's total seconds
/// (start plus every award asked for) in the board model.
class Countdown_iOS_iPhone : public Countdown {
protected:
    void onActivated() override;
    void onAwarded(int seconds) override;
};

}  // namespace qrx
