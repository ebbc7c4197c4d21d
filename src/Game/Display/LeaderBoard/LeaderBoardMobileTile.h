#pragma once
#include <memory>
#include <string>

#include "platform/display/MovieClip.h"

namespace platform {
class BitmapData;
class TextField;
}  // namespace platform

namespace qrx {

/// The one stamp every leaderboard row paints itself from (art
/// "LeaderBoardMobileTile"): filled with a row's values, drawn into that
/// row's bitmap, then filled with the next row's. Rows and the result page
/// draw its `photo_frame` over their photos. A part the art lacks is
/// reported once and skipped.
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
    /// Draws `photo_frame` around a photo `side` pixels wide at (x, y) of
    /// `canvas`: scaled from the art's photo (`photo_blank`) to that side and
    /// placed as the art places it around the photo. False without the parts.
    bool drawPhotoFrame(platform::BitmapData& canvas, double x, double y, double side) const;

    std::shared_ptr<platform::TextField> rank, player_name, score, kalith, trophy_1st_num, trophy_2nd_num,
        trophy_3rd_num;
    std::shared_ptr<platform::DisplayObject> icon_kalith, icon_achievement, rank_me, rank_other, bg_me, photo_frame,
        photo_blank, trophy_1, trophy_2, trophy_3;
};

}  // namespace qrx
