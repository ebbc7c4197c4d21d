#pragma once
#include "Game/Display/UIManager_iOS_iPhone.h"

namespace qrx {

/// The phone leaderboard's layout values, read when its parts lay out;
/// the Android registry sets them before those parts are built.
struct LeaderBoardMobileLayout {
    double BTN_PLAY_Y = 555;
    double BTN_PLAY_Y_OFFSET = 100;
    double DIALOG_WIDTH = 640;
    double CTA_Y = 120;
    double LIST_Y = 194;
    double LIST_Y_OFFSET = 13;
    static LeaderBoardMobileLayout& values();
};

/// The Android registry: the phone registry with the leaderboard's Android layout.
class UIManager_Android : public UIManager_iOS_iPhone {
protected:
    void buildArrived(const std::string& path) override;
};

}  // namespace qrx
