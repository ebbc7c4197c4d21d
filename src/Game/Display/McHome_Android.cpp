/*
 * Scales the leaderboard and sets its top: with both factors 1, y is 44, or 62 under the
 * "-1280x720" suffix.
 */
#include "Game/Display/McHome_Android.h"

#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "config/Defines.h"

namespace qrx {

void McHome_Android::placeLeaderBoard() {
    if (!m_leaderBoard) return;
    const double s = Defines::scaleXY, R = Defines::Offset_Ratio;
    m_leaderBoard->setScaleX(s);
    m_leaderBoard->setScaleY(s);
    m_leaderBoard->setX(0);
    m_leaderBoard->setY(44 * R * s + (Defines::Display_Suffix == "-1280x720" ? 18 * R * s : 0));
}

}  // namespace qrx
