#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/display/Sprite.h"

namespace platform {
class WiringKey;
class Bitmap;
class BitmapData;
}  // namespace platform

namespace qrx {

class ResultPageBaseBoardMobile;
class ResultPageTileTop3;
class ResultPageBtnLater;
class ResultPageBtnShare;

/// Last week's result page: one picture into which the board, the top-three
/// rows and the photos are drawn at each showing, with Later and Share live
/// above it. Raises RESULT_PAGE_ON_LATER and RESULT_PAGE_ON_SHARE on itself.
class ResultPageDialogMobile : public platform::Sprite {
public:
    /// Design units (times Offset_Ratio).
    static constexpr double WIDTH = 320, HEIGHT = 568;
    static constexpr double DIALOG_Y = 45;
    static constexpr double BTN_LATER_X = 25, BTN_LATER_Y = 325;
    static constexpr double BTN_SHARE_X = 140, BTN_SHARE_Y = 325;
    static constexpr double TOP_3_INFO_X = 90, TOP_3_INFO_Y = 92.5, TOP_3_INFO_Y_GAP = 50;
    static constexpr double TOP_3_PHOTO_X = 128, TOP_3_PHOTO_Y = 95, TOP_3_PHOTO_Y_GAP = 50;
    static constexpr double MY_PHOTO_X = 146, MY_PHOTO_Y = 45 + 220.5;
    static constexpr double PHOTO_SIZE = 35;
    static constexpr uint32_t BACKDROP = 0x8F000000u;
    static constexpr int MAX_RETRY_TIMES = 10;
    static constexpr int64_t RETRY_INTERVAL = 1000;

    ResultPageDialogMobile();
    ~ResultPageDialogMobile() override;
    /// The one page, made on the first call; null while its art is not loaded.
    static std::shared_ptr<ResultPageDialogMobile> getSharedInstance();
    /// Draws the page from a result record (JSON text).
    void changeContext(const std::string& record);

    /// Makes the result page manager show this page over the leaderboard
    /// and the home page offer it whenever the leaderboard slides in.
    static void installPrompt(const platform::WiringKey& key);

    const std::shared_ptr<platform::BitmapData>& canvas() const { return m_canvas_data; }
    const std::shared_ptr<ResultPageBtnLater>& laterButton() const { return m_btn_later; }
    const std::shared_ptr<ResultPageBtnShare>& shareButton() const { return m_btn_share; }
    const std::shared_ptr<ResultPageBaseBoardMobile>& baseBoard() const { return m_base_board; }
    int retryCount() const { return m_retry_count; }
    bool photosDone() const;

private:
    void startLoadingPhoto(bool wantMine);
    void retryLoadPhoto();
    bool retryLoadMyPhoto();
    bool retryLoadTop3Photo(size_t row);
    bool drawPhoto(const std::string& qid, double x, double y);

    std::shared_ptr<platform::BitmapData> m_canvas_data;
    std::shared_ptr<platform::Bitmap> m_canvas;
    std::shared_ptr<ResultPageBaseBoardMobile> m_base_board;
    std::shared_ptr<ResultPageTileTop3> m_tile_top3;
    std::shared_ptr<ResultPageBtnLater> m_btn_later;
    std::shared_ptr<ResultPageBtnShare> m_btn_share;
    std::vector<std::string> m_top_3_qids;
    std::vector<bool> m_top_3_photo_loaded;
    bool m_my_photo_loaded = true;
    int m_retry_count = 0;
    uint64_t m_retry_timer = 0;
    bool m_managerHooked = false;
    platform::ConnectionBag m_managerConns;
};

}  // namespace qrx
