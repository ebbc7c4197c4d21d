#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Connection.h"
#include "platform/display/Sprite.h"

namespace platform {
class Bitmap;
class BitmapData;
}  // namespace platform

namespace qrx {

class LeaderBoardBtnSend;
class LeaderBoardBtnCoverGive;
class LeaderBoardBtnCoverGet;
class LeaderBoardCoverGiveAnimation;
class LeaderBoardRowButton;

/// One friend's row as a picture: the shared stamp filled with the row's
/// values and drawn into the row's own bitmap, the photo drawn in when it
/// arrives, and the three live gift buttons above. The row takes no pointer
/// input; the list hands it presses and releases in its own pixels.
class LeaderBoardMobileTileWrapper : public platform::Sprite {
public:
    static constexpr uint32_t INIT_COLOR = 0x00FFFFFF;
    static constexpr int MAX_RETRY_TIMES = 10;
    static constexpr int64_t RETRY_INTERVAL = 1000;
    static constexpr const char* AREA_BG = "AREA_BG";
    static constexpr const char* AREA_BTN_SEND = "AREA_BTN_SEND";
    static constexpr const char* AREA_BTN_COVER_GIVE = "AREA_BTN_COVER_GIVE";
    static constexpr const char* AREA_BTN_COVER_GET = "AREA_BTN_COVER_GET";

    LeaderBoardMobileTileWrapper();
    ~LeaderBoardMobileTileWrapper() override;

    void changeContent(int rank, const std::string& userName, int score, int achievementPoint, const std::string& qid,
                       bool isMe, bool scoreMode, int trophy1st, int trophy2nd, int trophy3rd);
    void updateBtnVisible();
    void handleMouseDown(double x, double y);
    void handleMouseUp(double x, double y);
    /// Shows every button released and forgets the press (a drag, or new content).
    void releasePress();
    /// The button area under a point of the row.
    std::string detectHitArea(double x, double y) const;

    /// Layout units times Offset_Ratio (set at construction).
    double CANVAS_WIDTH = 279, CANVAS_HEIGHT = 43, PHOTO_X = 33, PHOTO_Y = 3.5, PHOTO_SIZE = 35, BTN_SEND_X = 207.5,
           BTN_SEND_Y = 7.5, BTN_COVER_X = 72, BTN_COVER_Y = 3.5;

    const std::shared_ptr<platform::BitmapData>& canvasData() const { return m_canvas_data; }
    const std::shared_ptr<LeaderBoardBtnSend>& btnSend() const { return m_btn_send; }
    const std::shared_ptr<LeaderBoardBtnCoverGive>& btnCoverGive() const { return m_btn_cover_give; }
    const std::shared_ptr<LeaderBoardBtnCoverGet>& btnCoverGet() const { return m_btn_cover_get; }
    int retryCount() const { return m_retry_count; }
    /// The score the row was last drawn with.
    int score() const { return m_score; }
    const std::string& qid() const { return m_qid; }
    bool photoDrawn() const { return m_photo_drawn; }

private:
    void initCanvas();
    void startPhotoAttempts();
    void attemptPhoto();
    void clickSendBtn();
    void clickCollectBtn();
    void clickSendMysteriousGiftBtn();
    LeaderBoardRowButton* buttonOf(const std::string& area) const;

    std::shared_ptr<platform::Bitmap> m_canvas;
    std::shared_ptr<platform::BitmapData> m_canvas_data;
    std::string m_qid;
    bool m_is_me = false;
    int m_score = 0;
    bool m_score_mode = false;
    int m_retry_count = 0;
    bool m_photo_drawn = false;
    std::shared_ptr<LeaderBoardBtnSend> m_btn_send;
    std::shared_ptr<LeaderBoardBtnCoverGive> m_btn_cover_give;
    std::shared_ptr<LeaderBoardBtnCoverGet> m_btn_cover_get;
    bool m_mouse_down_on_btn = false;
    std::shared_ptr<LeaderBoardCoverGiveAnimation> m_animation_cover_give;
    platform::ScopedConnection m_animationEnd;
};

}  // namespace qrx
