#pragma once
#include "Game/Display/McHome_iOS_iPhone.h"

namespace qrx {

/// The Android home page: the phone one with the leaderboard placed by the
/// screen factors.
class McHome_Android : public McHome_iOS_iPhone {
protected:
    void placeLeaderBoard() override;
};

}  // namespace qrx
