#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace platform {
class Bitmap;
class BitmapData;
}  // namespace platform

namespace qrx {

class LeaderBoardMobileBaseBoard;
class LeaderBoardBtnPlay;
class LeaderBoardBtnFlip;
class LeaderBoardBtnScorePage;
class LeaderBoardBtnAchievementPage;
class LeaderBoardBtnAchievementList;

/// The board's art drawn into a picture (again when a page change or the
/// week's title changes what it shows), with its five buttons over it. Play
/// exists whatever happens to the art: a plain Play stands in when its art
/// or the board's art fails.
class LeaderBoardMobileBaseBoardWrapper : public platform::Sprite {
public:
    /// Play's y and its tall-screen offset are LeaderBoardMobileLayout's. Layout units, times Offset_Ratio.
    static constexpr double BTN_PLAY_X = 75;
    static constexpr double BTN_FLIP_X = 20;
    static constexpr double BTN_ACHIEVEMENT_LIST_X = 210, BTN_ACHIEVEMENT_LIST_Y = 40;

    LeaderBoardMobileBaseBoardWrapper();
    ~LeaderBoardMobileBaseBoardWrapper() override;

    void initWithFlashRes(std::shared_ptr<LeaderBoardMobileBaseBoard> art);
    /// "SCORE" or "ACHIEVEMENT".
    void redraw(const std::string& page);
    bool ready() const { return m_ready; }

    const std::shared_ptr<LeaderBoardBtnPlay>& btnPlay() const { return m_btn_play; }
    const std::shared_ptr<LeaderBoardBtnFlip>& btnFlip() const { return m_btn_flip; }
    const std::shared_ptr<LeaderBoardBtnScorePage>& btnScorePage() const { return m_btn_score_page; }
    const std::shared_ptr<LeaderBoardBtnAchievementPage>& btnAchievementPage() const { return m_btn_achievement_page; }
    const std::shared_ptr<LeaderBoardBtnAchievementList>& btnAchievementList() const { return m_btn_achievement_list; }
    const std::shared_ptr<platform::BitmapData>& imageData() const { return m_image_data; }

private:
    void addPlay();
    void drawArt();

    bool m_ready = false;
    std::shared_ptr<LeaderBoardMobileBaseBoard> m_bg;
    /// The art's looks() when the picture was drawn.
    uint64_t m_drawnLooks = 0;
    std::shared_ptr<platform::BitmapData> m_image_data;
    std::shared_ptr<platform::Bitmap> m_image;
    std::shared_ptr<LeaderBoardBtnPlay> m_btn_play;
    std::shared_ptr<LeaderBoardBtnFlip> m_btn_flip;
    std::shared_ptr<LeaderBoardBtnScorePage> m_btn_score_page;
    std::shared_ptr<LeaderBoardBtnAchievementPage> m_btn_achievement_page;
    std::shared_ptr<LeaderBoardBtnAchievementList> m_btn_achievement_list;
};

}  // namespace qrx
