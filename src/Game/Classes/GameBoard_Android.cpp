/*
 * Hands its own layout formulas to the phone constructor, so the shared layout values are set
 * before the scene is built, then scales the finished scene.
 */
#include "Game/Classes/GameBoard_Android.h"

#include "Game/Classes/HudView.h"
#include "config/Defines.h"

namespace qrx {

GameBoard_Android::GameBoard_Android() : GameBoard_iOS_iPhone(&GameBoard_Android::updateConfigures) {
    setScaleX(Defines::scaleXY);
    setScaleY(Defines::scaleXY);
}

void GameBoard_Android::updateConfigures() {
    const double R = Defines::Offset_Ratio, S = Defines::scaleXY > 0 ? Defines::scaleXY : 1;
    const double W = Defines::fullScreenWidth, H = Defines::fullScreenHeight;
    HudView::SIZE_NORMAL = HudView::Size{W, H};
    GridCols = 8;
    TileSize = 40 * R;
    // Square tiles, eight to the width, less two rows: 320 x 568 gives 14.2 - 2, cut to 12.
    // GridBoardEndY below needs this count.
    GridRows = W > 0 ? static_cast<int>(H * 8 / W - 2) : 10;
    EnvBgLongInitY = 0;
    EnvBgLongEndY = -200 * R;
    EnvBgMidInitY = H / S - 80 * R;
    EnvBgMidEndY = -68 * R;
    EnvBgCloseInitY = H / S - 5 * R;
    EnvBgCloseEndY = -110 * R;
    EnvBgLongMoveRatio = 0.068;
    EnvBgMidMoveRatio = 0.813;
    EnvBgCloseMoveRatio = 1;
    GridBoardEndX = 0;
    GridBoardEndY = H / S - TileSize * GridRows - 30 * R;
    GridBoardInitY = GridBoardEndY + TileSize * 4 + 36 * R;
}

}  // namespace qrx
