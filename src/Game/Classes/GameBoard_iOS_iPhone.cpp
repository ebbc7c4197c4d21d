/*
 * Sets the phone layout and carries a round from start to end. The layout values are shared
 * statics, which startGame copies into the board model and tile pool before the base class starts
 * the round. stopGame restores the home background, lets the base class end the round, then picks
 * the home page state from the manual restart and quit flags.
 */
#include "Game/Classes/GameBoard_iOS_iPhone.h"

#include "Game/Classes/HudView.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/TilePool.h"
#include "Game/GemBox/tile/Dirt.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "platform/gpu/Image.h"
#include "platform/tween/Tween.h"

namespace qrx {

void GameBoard_iOS_iPhone::updateConfigures() {
    const double R = Defines::Offset_Ratio;
    const bool tall = Defines::is_IPhone5;
    TileSize = 40 * R;
    GridCols = 8;
    GridRows = tall ? 12 : 10;
    GridBoardInitY = (tall ? 276 : 246) * R;
    GridBoardEndX = 0;
    GridBoardEndY = (tall ? 58 : 50) * R;
    EnvBgLongInitY = 0;
    EnvBgLongEndY = -200 * R;
    EnvBgMidInitY = (tall ? 488 : 400) * R;
    EnvBgMidEndY = -68 * R;
    EnvBgCloseInitY = (tall ? 685 : 595) * R;
    EnvBgCloseEndY = -110 * R;
    EnvBgLongMoveRatio = 0.068;
    EnvBgMidMoveRatio = 0.813;
    EnvBgCloseMoveRatio = 1;
    HudView::SIZE_NORMAL = HudView::Size{320 * R, (tall ? 568 : 480) * R};
}

void GameBoard_iOS_iPhone::pushRoundConstants() {
    GemBoxModel::TILE_SIZE = static_cast<int>(TileSize);
    GemBoxModel::COLS = GridCols;
    GemBoxModel::ROWS = GridRows;
    GemBoxModel::DIRT_ROWS = GameConfig::DirtRowsCount;
    // Both caps are products of the values just set, so they must come after them: 8 columns by 12
    // rows allow 96 gems.
    TilePool::MAX_GEM_LENGTH = GemBoxModel::COLS * GemBoxModel::ROWS;
    TilePool::MAX_DIRT_LENGTH = GemBoxModel::COLS * GemBoxModel::DIRT_ROWS;
    // Cut to whole units: a ratio of 1.5 gives 7, not 7.5.
    const double e = static_cast<int>(5 * Defines::Offset_Ratio);
    auto& off = Dirt::EDGE_OFFSETS();
    off[0] = {-e, -e};
    off[1] = {-100 * e, -e};
    off[2] = {-e, -e};
    off[3] = {-e, -e};
    GameConfig::NewTileYPos = TileSize * -5;
}

void GameBoard_iOS_iPhone::startGame() {
    // Pushed even if the base class postpones the round, because its postponed start calls
    // GameBoard::startGame directly and skips this override.
    pushRoundConstants();
    if (built()) {
        // The round image is optional; without it the current background stays.
        if (auto round = bgImage("env_bg_2", false)) setFarImage(round);
    }
    GameBoard_mobile::startGame();
}

void GameBoard_iOS_iPhone::stopGame() {
    if (auto home = bgImage("EnvBgLong")) setFarImage(home);
    GameBoard::stopGame();
    auto& h = phoneHooks();
    h.homePageInitMC();
    if (GemBoxModel::restartGameManual || GemBoxModel::quitGameManual) {
        if (GemBoxModel::restartGameManual)
            h.homePageState("POWERUPSELECTION", true);
        else
            h.homePageState("LEADERBOARD", false);
        // Cleared once used, or the next round's end would be taken for a manual one.
        GemBoxModel::restartGameManual = false;
        GemBoxModel::quitGameManual = false;
        GemBoxModel::pauseGame = false;
        h.homePageMouse(true);
    }
}

void GameBoard_iOS_iPhone::showPauseDialog() {
    GemBoxModel::pauseGame = true;
    platform::Tween::pauseAll();
    phoneHooks().openPausePanel(Defines::is_IPhone5 ? "PauseGame_IPhone" : "PauseGame");
}

}  // namespace qrx
