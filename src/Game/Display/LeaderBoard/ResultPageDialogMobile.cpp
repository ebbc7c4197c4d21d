/*
 * Paints the result page into one bitmap and connects it to ResultPageManager. changeContext
 * decodes the record, stamps the board and up to three rows onto the canvas, then starts the photo
 * loading, which retries on a timer until each photo is drawn or the tries run out. Board and row
 * art serve as stamps and are never added to the page; only the canvas and two buttons are live
 * children. One shared page is reused between shows, so its canvas and listeners are set up once.
 * installPrompt supplies the hooks through which the manager shows and closes it.
 */
#include "Game/Display/LeaderBoard/ResultPageDialogMobile.h"
#include "platform/codec/Json.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/Test/TestConsole.h"
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "Game/Display/LeaderBoard/LeaderBoardMobileTile.h"
#include "Game/Display/LeaderBoard/ResultPageParts.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/LeaderBoardEvent.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/PhotoManager.h"
#include "Game/Managers/WeeklyTournament/ResultPageManager.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Singleton.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {

void fatal(const std::string& line) { engine::TestConsole::FATAL(line); }

// A missing key, or a value that is not an integer (a string "5" or 5.0), reads as 0.
int64_t whole(const nlohmann::json& o, const char* key) {
    const auto it = o.find(key);
    return it != o.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

std::string nameOf(const std::string& qid) { return FacebookManager::getInstance().getNameByQid(qid); }

/// Each screen class has its own package, drawn for it (the 1280 x 720 one
/// at 1.5 times the 800 x 480 one's size): its art goes on as it is.
platform::Matrix at(double x, double y) { return platform::Matrix(1, 0, 0, 1, x, y); }

}  // namespace

ResultPageDialogMobile::ResultPageDialogMobile() {
    auto& art = platform::ArtLibrary::getInstance();
    m_base_board = art.createAs<ResultPageBaseBoardMobile>("ResultPageBaseBoardMobile");
    m_tile_top3 = art.createAs<ResultPageTileTop3>("ResultPageTileTop3");
    m_btn_later = art.createAs<ResultPageBtnLater>("ResultPageBtnLater");
    m_btn_share = art.createAs<ResultPageBtnShare>("ResultPageBtnShare");
}

ResultPageDialogMobile::~ResultPageDialogMobile() {
    // The pending callback holds this page's raw pointer, so it must not outlive the page.
    if (m_retry_timer) platform::clearTimeout(m_retry_timer);
}

std::shared_ptr<ResultPageDialogMobile> ResultPageDialogMobile::getSharedInstance() {
    static std::shared_ptr<ResultPageDialogMobile> s;
    // Drops the shared page on a process reset; the next call then builds a new one.
    static const platform::ProcessResetHook resetHook([] { s.reset(); });
    // The parts' classes are registered before their package arrives: a page
    // made from them alone would have no art and no Later to close it by.
    if (!s && platform::ArtLibrary::getInstance().locate("ResultPageBaseBoardMobile").symbol)
        s = std::make_shared<ResultPageDialogMobile>();
    // May be null. Nothing is remembered about the failure, so a later call tries again once the
    // art is there.
    return s;
}

void ResultPageDialogMobile::changeContext(const std::string& text) {
    const double r = Defines::Offset_Ratio;
    // Done on the first call only; later records are painted over the same canvas, and the buttons
    // keep their places.
    if (!m_canvas_data) {
        const int w = std::max(1, static_cast<int>(std::round(WIDTH * r)));
        const int h = std::max(1, static_cast<int>(std::round(HEIGHT * r)));
        m_canvas_data = std::make_shared<platform::BitmapData>(w, h, true, BACKDROP);
        m_canvas = std::make_shared<platform::Bitmap>(m_canvas_data);
        addChild(m_canvas);
        const std::pair<platform::DisplayObject*, std::pair<double, double>> buttons[] = {
            {m_btn_later.get(), {BTN_LATER_X, BTN_LATER_Y}}, {m_btn_share.get(), {BTN_SHARE_X, BTN_SHARE_Y}}};
        for (const auto& [b, xy] : buttons) {
            if (!b) continue;
            b->setX(xy.first * r);
            b->setY(xy.second * r);
        }
        // Added after the canvas so that they lie above it and can be seen and pressed.
        if (m_btn_later) addChild(m_btn_later);
        if (m_btn_share) addChild(m_btn_share);
    }
    nlohmann::json record;
    try {
        record = platform::Json::parseOrThrow<nlohmann::json>(text);
    } catch (const std::exception& e) {
        fatal(std::string("ResultPageDialogMobile.changeContext fail to decode buffered data ") + e.what() + " " +
              text);
        // Bad input ends here, before any drawing, so the canvas keeps what it showed.
        return;
    }
    // Valid JSON can still be an array or a plain value, in which the fields below could not be
    // looked up.
    if (!record.is_object()) {
        fatal("ResultPageDialogMobile.changeContext fail to decode buffered data not an object " + text);
        return;
    }
    const int64_t rank = whole(record, "my_rank");
    const int64_t score = whole(record, "my_score");
    const std::string me = engine::LocalDataManager::getInstance().curUserQid();
    if (m_base_board) {
        m_base_board->setMyInfo(rank, score, nameOf(me));
        // Drawn before the rows, which go on top of it.
        m_canvas_data->draw(*m_base_board, at(0, DIALOG_Y * r));
    }
    const auto top = record.find("top_3");
    if (top == record.end() || !top->is_array()) return;
    // Both lists are emptied together because they are read by the same row index.
    m_top_3_qids.clear();
    m_top_3_photo_loaded.clear();
    // Extra entries beyond the third are ignored, and a shorter list simply leaves rows undrawn.
    for (size_t i = 0; i < std::min<size_t>(3, top->size()); ++i) {
        const auto& item = (*top)[i];
        if (!item.is_object()) continue;
        const std::string qid = item.value("qid", std::string());
        if (m_tile_top3) {
            // One tile serves all the rows: it is filled and drawn at once, before the next entry
            // overwrites it. Entry 0 is place 1.
            m_tile_top3->changeContent(static_cast<int>(i) + 1, nameOf(qid), whole(item, "score"));
            m_canvas_data->draw(*m_tile_top3,
                                at(TOP_3_INFO_X * r, (TOP_3_INFO_Y + TOP_3_INFO_Y_GAP * static_cast<double>(i)) * r));
        }
        m_top_3_qids.resize(i + 1);
        // Slots skipped because their entry was no object are filled as loaded, so they do not
        // keep the retries going. If entry 1 is skipped, entry 2 grows the list to three: slot 1
        // stays true and slot 2 is set to false below.
        m_top_3_photo_loaded.resize(i + 1, true);
        m_top_3_qids[i] = qid;
        m_top_3_photo_loaded[i] = false;
    }
    m_canvas_data->markChanged();
    // The player's own photo is wanted from place 4 on. Places 1 to 3 have theirs in the top rows,
    // and a missing rank reads as 0 and asks for none.
    startLoadingPhoto(rank > 3);
}

// True when no photo is still awaited; with no top rows it depends on the player's own photo
// alone.
bool ResultPageDialogMobile::photosDone() const {
    if (!m_my_photo_loaded) return false;
    for (bool b : m_top_3_photo_loaded)
        if (!b) return false;
    return true;
}

void ResultPageDialogMobile::startLoadingPhoto(bool wantMine) {
    // Stops the retries of an earlier record; otherwise two chains would run side by side and
    // share one counter.
    if (m_retry_timer) platform::clearTimeout(m_retry_timer);
    m_retry_timer = 0;
    m_retry_count = 0;
    // A photo that is not wanted counts as loaded, so photosDone need not know the difference.
    m_my_photo_loaded = !wantMine;
    // The first try is made at once, so photos already at hand appear without a delay.
    retryLoadPhoto();
}

void ResultPageDialogMobile::retryLoadPhoto() {
    // The timer that led here has fired, so its id must not be cleared again later.
    m_retry_timer = 0;
    ++m_retry_count;
    // Flags already true are skipped, so a photo is drawn once per record and only the missing
    // ones are asked for again.
    if (!m_my_photo_loaded) m_my_photo_loaded = retryLoadMyPhoto();
    for (size_t i = 0; i < m_top_3_photo_loaded.size(); ++i)
        if (!m_top_3_photo_loaded[i]) m_top_3_photo_loaded[i] = retryLoadTop3Photo(i);
    if (m_canvas_data) m_canvas_data->markChanged();
    // The immediate first try is counted too: MAX_RETRY_TIMES is the total number of tries, with
    // one timer fewer than that.
    if (!photosDone() && m_retry_count < MAX_RETRY_TIMES)
        m_retry_timer = platform::setTimeout([this] { retryLoadPhoto(); }, RETRY_INTERVAL);
}

bool ResultPageDialogMobile::retryLoadMyPhoto() {
    return drawPhoto(engine::LocalDataManager::getInstance().curUserQid(), MY_PHOTO_X, MY_PHOTO_Y);
}

bool ResultPageDialogMobile::retryLoadTop3Photo(size_t row) {
    // The index picks both the qid and the height on the page, so a row's photo stays beside its
    // own text.
    return drawPhoto(m_top_3_qids[row], TOP_3_PHOTO_X, TOP_3_PHOTO_Y + TOP_3_PHOTO_Y_GAP * static_cast<double>(row));
}

// False means not drawn yet and makes the caller try again. An empty qid gives false each time, so
// such a row uses up all the tries.
bool ResultPageDialogMobile::drawPhoto(const std::string& qid, double x, double y) {
    if (qid.empty() || !m_canvas_data) return false;
    const auto photo = PhotoManager::getInstance().getPhotoData(qid);
    // A picture without width or height is treated as not arrived, which also keeps the divisions
    // below from dividing by zero.
    if (!photo || photo->width() < 1 || photo->height() < 1) return false;
    const double r = Defines::Offset_Ratio;
    // Each side is scaled by itself to fill the square, so a photo of 100 by 50 is stretched to
    // twice the scale in height.
    const double sx = PHOTO_SIZE * r / photo->width(), sy = PHOTO_SIZE * r / photo->height();
    m_canvas_data->drawBitmap(*photo, platform::Matrix(sx, 0, 0, sy, x * r, y * r), nullptr, nullptr, true);
    // The rows' frame, fitted to this page's smaller photos.
    LeaderBoardMobileTile::getSharedInstance()->drawPhotoFrame(*m_canvas_data, x * r, y * r, PHOTO_SIZE * r);
    m_canvas_data->markChanged();
    return true;
}

namespace {
McHome_iOS_iPhone* home() { return McHome_iOS_iPhone::installed(); }
}  // namespace

// The hooks look up the home page and the result page when they are called, not here, so neither
// has to exist yet.
void ResultPageDialogMobile::installPrompt(const platform::WiringKey& key) {
    auto& s = ResultPageManager::screens();
    s.leaderboardVisible.install(key, [] {
        auto* h = home();
        return h && h->leaderboardShown();
    });
    s.showLeaderboard.install(key, [](bool on) {
        // Without a home page or its leaderboard the request is dropped.
        if (auto* h = home(); h && h->leaderBoard()) h->leaderBoard()->setVisible(on);
    });
    s.show.install(key, [](const std::string& record) {
        auto* stage = Global::stage;
        if (!stage) {
            fatal("ResultPageManager.showFlashDialog fail to access Global.stage");
            return false;
        }
        auto layer = stage->getChildByName(UI::DIALOG_LAYER_NAME);
        auto* container = dynamic_cast<platform::DisplayObjectContainer*>(layer.get());
        // One check covers both a layer that was not found and one that cannot hold children.
        if (!container) {
            fatal("ResultPageManager.showFlashDialog fail to access dialog layer");
            return false;
        }
        auto page = getSharedInstance();
        if (!page) {
            fatal("ResultPageManager.showFlashDialog no result page art");
            return false;
        }
        // The page outlives a single show, so the listeners are added once; added at each show,
        // one press of Later would reach the manager several times.
        if (!page->m_managerHooked) {
            page->m_managerHooked = true;
            page->m_managerConns +=
                page->addEventListener(LeaderBoardEvent::RESULT_PAGE_ON_LATER,
                                       [](platform::Event&) { ResultPageManager::getInstance().onFlashDialogLater(); });
            page->m_managerConns +=
                page->addEventListener(LeaderBoardEvent::RESULT_PAGE_ON_SHARE,
                                       [](platform::Event&) { ResultPageManager::getInstance().onFlashDialogShare(); });
        }
        // The content is painted before the page joins the stage, so the former record is not
        // shown first.
        page->changeContext(record);
        page->setScaleX(Defines::scaleXY);
        page->setScaleY(Defines::scaleXY);
        container->addChild(page);
        return true;
    });
    s.close.install(key, [] {
        // The page is taken off the stage but kept for the next show. If it is not on display,
        // nothing happens.
        if (auto page = getSharedInstance(); page && page->parent()) page->parent()->removeChild(page.get());
    });
    // The home page asks each time its leaderboard slides in.
    McHome_iOS_iPhone::joinPendingPrompt(key, "ResultPageManager", [] { ResultPageManager::SHOW_PROMPT(); });
}

}  // namespace qrx
