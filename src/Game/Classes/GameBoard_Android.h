#pragma once
#include "Game/Classes/GameBoard_iOS_iPhone.h"

namespace qrx {

/// The Android scene: rows and positions follow the full-screen size, and
/// the whole scene is scaled by the layout scale.
class GameBoard_Android : public GameBoard_iOS_iPhone {
public:
    GameBoard_Android();
    /// The Android layout formulas (replace the phone table whole).
    static void updateConfigures();
};

}  // namespace qrx
