#pragma once
#include "Game/Classes/GameBoard_mobile.h"

namespace qrx {

/// The phone scene: an 8-column grid scaled to the screen class. Pushes the
/// grid shape into the board model and tile pool before each round, swaps
/// the far background for the round and back, and opens the pause panel.
class GameBoard_iOS_iPhone : public GameBoard_mobile {
public:
    GameBoard_iOS_iPhone() : GameBoard_iOS_iPhone(&GameBoard_iOS_iPhone::updateConfigures) {}
    void startGame() override;
    void showPauseDialog();
    /// The phone layout table (normal or tall screen).
    static void updateConfigures();
    /// The round's constants: board model geometry, pool caps, dirt edges, entry height.
    static void pushRoundConstants();

protected:
    explicit GameBoard_iOS_iPhone(Configure configure) : GameBoard_mobile(configure) {}
    void stopGame() override;
};

}  // namespace qrx
