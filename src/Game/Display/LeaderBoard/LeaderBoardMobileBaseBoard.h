#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/MovieClip.h"

namespace platform {
class TextField;
}

namespace qrx {

/// The leaderboard's background art (art "LeaderBoardMobileBaseBoard"): the
/// page tab, the week's title with its days left on the score page, the
/// prompt on the achievement page, and one pair of page backgrounds for the
/// screen class (the other class's pair is taken out). Never shown itself:
/// its wrapper draws it into a picture.
class LeaderBoardMobileBaseBoard : public platform::MovieClip {
public:
    LeaderBoardMobileBaseBoard();
    /// The registry's instance once the art has arrived, else one of its own.
    static std::shared_ptr<LeaderBoardMobileBaseBoard> getSharedInstance();

    void selectScorePage();
    void selectAchievementPage();
    /// Counts the page selections that changed what the art shows: a picture
    /// drawn at one count still shows the art while the count stays.
    uint64_t looks() const { return m_looks; }
    /// The week's title: its key with the whole days before the reset.
    static std::string weeklyTournamentTitle();

    std::shared_ptr<platform::DisplayObject> cover_left, cover_right, bg_score_iphone4, bg_score_iphone5,
        bg_achievement_iphone4, bg_achievement_iphone5;
    std::shared_ptr<platform::TextField> tab_title_left_cover, tab_title_left_bg, tab_title_right_cover,
        tab_title_right_bg, title, achievement_prompt;

private:
    uint64_t m_looks = 0;
};

}  // namespace qrx
