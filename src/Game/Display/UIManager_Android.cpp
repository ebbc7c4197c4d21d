/*
 * Scales the shared leaderboard layout by Defines::Offset_Ratio when that package arrives, ahead
 * of the base call, which may build its dialogs at once.
 */
#include "Game/Display/UIManager_Android.h"

#include "config/Defines.h"
#include "platform/core/Singleton.h"

namespace qrx {

LeaderBoardMobileLayout& LeaderBoardMobileLayout::values() {
    static LeaderBoardMobileLayout v;
    static const platform::ProcessResetHook hook([] { values() = LeaderBoardMobileLayout(); });
    return v;
}

void UIManager_Android::buildArrived(const std::string& path) {
    if (path == RAD_LEADBOARD_MOBILE_URL) {
        auto& v = LeaderBoardMobileLayout::values();
        // At a ratio of 2 this gives 555, the same as the field's default.
        v.BTN_PLAY_Y = 277.5 * Defines::Offset_Ratio;
        v.BTN_PLAY_Y_OFFSET = 50 * Defines::Offset_Ratio;
        v.DIALOG_WIDTH = 320 * Defines::Offset_Ratio;
        v.CTA_Y = 60 * Defines::Offset_Ratio;
        v.LIST_Y = 97 * Defines::Offset_Ratio;
        v.LIST_Y_OFFSET = 13 * Defines::Offset_Ratio;
    }
    UIManager_iOS_iPhone::buildArrived(path);
}

}  // namespace qrx
