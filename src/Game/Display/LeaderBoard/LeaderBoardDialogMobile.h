#pragma once
#include <memory>

#include "norvo2/rad/dialogs/QBaseDialog.h"

namespace platform {
class TextField;
}

namespace qrx {

class QCommonButton;

/// The phone leaderboard screen, as far as the home page needs it before
/// the social layer exists: its Play button (which leads to power-up
/// selection through the home page), a title and the player's own best
/// score of the week in place of the friends' list.
class LeaderBoardDialogMobile : public norvo2::QBaseDialog {
public:
    static constexpr const char* ACHIEVEMENT_LIST_BTN_CLICKED = "ACHIEVEMENT_LIST_BTN_CLICKED";
    static inline double DIALOG_WIDTH = 640;
    static inline double CTA_Y = 120;
    static inline double LIST_Y = 194;
    static inline double LIST_Y_OFFSET = 13;

    LeaderBoardDialogMobile();
    ~LeaderBoardDialogMobile() override;

    /// The one shared instance, made on first call from the art's linkage
    /// class (a bare one when the art is not loaded).
    static std::shared_ptr<LeaderBoardDialogMobile> getSharedInstance();

    std::shared_ptr<QCommonButton> btnPlay;
    std::shared_ptr<platform::TextField> playerNameTxt, myScoreTxt;

    void initDisplay() override;
    std::string getTitleString() override;
    /// Rewrites the player's row from the player.
    void refresh();
};

}  // namespace qrx
