/*
 * Draws the board art into a bitmap and lays the Play, flip and page buttons over it.
 * initWithFlashRes takes the art, paints the score page and places the buttons; redraw then
 * switches pages and repaints only when the art's looks() differs from the count stored at the
 * last drawing. redraw is refused until m_ready is set, which happens only at the end of a
 * successful init. Failed inits still add Play.
 */
#include "Game/Display/LeaderBoard/LeaderBoardMobileBaseBoardWrapper.h"

#include <cmath>

#include "Engine/Test/TestConsole.h"
#include "Game/Display/LeaderBoard/LeaderBoardBoardButtons.h"
#include "Game/Display/LeaderBoard/LeaderBoardMobileBaseBoard.h"
#include "Game/Display/UIManager_Android.h"
#include "config/Defines.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

namespace qrx {

namespace {
template <class T>
std::shared_ptr<T> fromArt(const char* symbol) {
    // Missing art is reported and comes back as null, so callers have to test the result.
    auto b = platform::ArtLibrary::getInstance().createAs<T>(symbol);
    if (!b) engine::TestConsole::FATAL(std::string("LeaderBoardMobileBaseWrapper no art for ") + symbol);
    return b;
}
void fatal(const char* what) { engine::TestConsole::FATAL(std::string("LeaderBoardMobileBaseWrapper.") + what); }
}  // namespace

LeaderBoardMobileBaseBoardWrapper::LeaderBoardMobileBaseBoardWrapper() = default;
LeaderBoardMobileBaseBoardWrapper::~LeaderBoardMobileBaseBoardWrapper() = default;

void LeaderBoardMobileBaseBoardWrapper::addPlay() {
    // Keeps Play single, since both the failure paths and the normal path of initWithFlashRes come
    // through here.
    if (m_btn_play) return;
    m_btn_play = fromArt<LeaderBoardBtnPlay>("LeaderBoardBtnPlay");
    if (!m_btn_play) m_btn_play = LeaderBoardBtnPlay::makePlain();
    m_btn_play->setX(BTN_PLAY_X * Defines::Offset_Ratio);
    const auto& layout = LeaderBoardMobileLayout::values();
    // Only x is multiplied by Offset_Ratio here; y and the tall-screen shift are used as the
    // layout gives them.
    m_btn_play->setY(layout.BTN_PLAY_Y + (Defines::is_IPhone5 ? layout.BTN_PLAY_Y_OFFSET : 0));
    addChild(m_btn_play);
}

void LeaderBoardMobileBaseBoardWrapper::initWithFlashRes(std::shared_ptr<LeaderBoardMobileBaseBoard> art) {
    if (!art) {
        fatal("initWithFlashRes fail to get flash res");
        // Play leads on to the next round even without the board.
        addPlay();
        return;
    }
    if (m_ready) {
        fatal("initWithFlashRes called after init");
        return;
    }
    m_bg = std::move(art);
    m_bg->selectScorePage();
    // The bounds are taken in the art's own coordinates, and the picture starts at that origin.
    // Size therefore means the right and bottom edges: x = -5 with width 325 gives w = 320, and
    // the 5 units left of the origin are not drawn.
    const auto box = m_bg->getBounds(m_bg.get());
    const double w = box.x + box.width, h = box.y + box.height;
    if (w <= 0 || h <= 0) {
        fatal("initWithFlashRes flash score page not visible");
        addPlay();
        return;
    }
    // Rounded up so a partly covered last pixel is kept: a width of 320.4 gives 321.
    m_image_data =
        std::make_shared<platform::BitmapData>(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)), true, 0);
    m_image_data->draw(*m_bg);
    // Ties the picture to the look it was drawn from; redraw compares against this.
    m_drawnLooks = m_bg->looks();
    m_image = std::make_shared<platform::Bitmap>(m_image_data);
    // Added before the buttons in this path, so they lie above the picture.
    addChild(m_image);

    const double r = Defines::Offset_Ratio;
    const bool tall = Defines::is_IPhone5;
    addPlay();
    // The page buttons follow Play; every offset is in screen units, scaled once.
    const auto& layout = LeaderBoardMobileLayout::values();
    const double flipX = BTN_FLIP_X * r, flipY = layout.BTN_PLAY_Y;
    const double pageDown = tall ? layout.BTN_PLAY_Y_OFFSET : 0;
    m_btn_flip = std::make_shared<LeaderBoardBtnFlip>();
    m_btn_flip->setX(flipX);
    m_btn_flip->setY(flipY + pageDown);
    // Starts hidden, and redraw leaves its visibility alone.
    m_btn_flip->setVisible(false);
    addChild(m_btn_flip);
    m_btn_score_page = fromArt<LeaderBoardBtnScorePage>("LeaderBoardBtnScorePage");
    m_btn_achievement_page = fromArt<LeaderBoardBtnAchievementPage>("LeaderBoardBtnAchievementPage");
    m_btn_achievement_list = fromArt<LeaderBoardBtnAchievementList>("LeaderBoardBtnAchievementList");
    auto place = [this](const std::shared_ptr<platform::DisplayObject>& b, double x, double y, bool visible) {
        if (!b) return;
        b->setX(x);
        b->setY(y);
        b->setVisible(visible);
        addChild(b);
    };
    // Score and achievement page buttons share the flip button's position; only one of the two is
    // visible at a time, starting with the score one.
    place(m_btn_score_page, flipX, flipY + pageDown, true);
    place(m_btn_achievement_page, flipX, flipY + pageDown, false);
    place(m_btn_achievement_list, BTN_ACHIEVEMENT_LIST_X * r, BTN_ACHIEVEMENT_LIST_Y * r, false);
    m_ready = true;
}

// Repaints into the existing bitmap without resizing it, so it needs the art and bitmap a
// successful init set up.
void LeaderBoardMobileBaseBoardWrapper::drawArt() {
    const auto box = m_bg->getBounds(m_bg.get());
    // Leaves the old picture and m_drawnLooks untouched, so the next redraw sees the difference
    // and tries again.
    if (box.x + box.width <= 0 || box.y + box.height <= 0) {
        fatal("redraw flash score page not visible");
        return;
    }
    // Cleared to transparent first; otherwise the old page would show through wherever the new one
    // is transparent.
    m_image_data->fillRect(m_image_data->rect(), 0);
    m_image_data->draw(*m_bg);
    m_image_data->markChanged();
    m_drawnLooks = m_bg->looks();
}

void LeaderBoardMobileBaseBoardWrapper::redraw(const std::string& page) {
    if (!m_ready) {
        fatal("redraw called before init");
        return;
    }
    if (!m_bg) {
        fatal("redraw flash assets not exists");
        return;
    }
    // Any text other than "ACHIEVEMENT" selects the score page.
    const bool score = page != "ACHIEVEMENT";
    if (score)
        m_bg->selectScorePage();
    else
        m_bg->selectAchievementPage();
    // The buttons are switched on each call, outside the picture check, because they are separate
    // children and not part of the bitmap.
    if (m_btn_achievement_list) m_btn_achievement_list->setVisible(!score);
    if (m_btn_achievement_page) m_btn_achievement_page->setVisible(!score);
    if (m_btn_score_page) m_btn_score_page->setVisible(score);
    // The picture already shows art that did not change since (a rebuild on the same page, the same day).
    if (m_bg->looks() != m_drawnLooks) drawArt();
}

}  // namespace qrx
