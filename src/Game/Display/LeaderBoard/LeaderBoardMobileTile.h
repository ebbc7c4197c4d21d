#pragma once
#include <memory>
#include <string>

#include "platform/display/MovieClip.h"

namespace platform {
class TextField;
}

namespace qrx {

/// The one stamp every leaderboard row paints itself from (art
/// "LeaderBoardMobileTile"): filled with a row's values, drawn into that
/// row's bitmap, then filled with the next row's. The result page draws its
/// `photo_frame` over its own photos. A part the art lacks is reported once
/// and skipped.
class LeaderBoardMobileTile : public platform::MovieClip {
public:
    LeaderBoardMobileTile();
    /// The registry's instance once the art has arrived, else one of its own.
    static std::shared_ptr<LeaderBoardMobileTile> getSharedInstance();

    void setRank(int n);
    void setUserName(const std::string& text);
    /// The text, then the font shrunk until it fits the field's width.
    void setScore(const std::string& text);
    void setKalith(const std::string& text);
    void setMe(bool me);
    void setTrophy(int first, int second, int third);
    void selectScoreMode();
    void selectKalithMode();

    std::shared_ptr<platform::TextField> rank, player_name, score, kalith, trophy_1st_num, trophy_2nd_num,
        trophy_3rd_num;
    std::shared_ptr<platform::DisplayObject> icon_kalith, icon_achievement, rank_me, rank_other, bg_me, photo_frame,
        photo_blank, trophy_1, trophy_2, trophy_3;
};

}  // namespace qrx
