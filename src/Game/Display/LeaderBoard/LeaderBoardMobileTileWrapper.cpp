/*
 * Paints one leaderboard row into its own bitmap and handles the presses on its gift buttons.
 * changeContent fills the shared tile, draws it, then starts the photo attempts and sets which
 * buttons show from the friend's cool-downs. Presses come in as coordinates through
 * handleMouseDown and handleMouseUp, are matched to a button area and end in one of three click
 * methods. m_qid names the friend on the row, and the photo, the cool-downs and the clicks all
 * read it.
 */
#include "Game/Display/LeaderBoard/LeaderBoardMobileTileWrapper.h"

#include <cmath>

#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/Test/TestConsole.h"
#include "Game/Display/Dialogs/FlyToHUDAnimationUtil.h"
#include "Game/Display/LeaderBoard/LeaderBoardCoverGiveAnimation.h"
#include "Game/Display/LeaderBoard/LeaderBoardMobileTile.h"
#include "Game/Display/LeaderBoard/LeaderBoardRowButtons.h"
#include "Game/Events/LeaderBoardEvent.h"
#include "Game/Managers/CoolDownManagerMobile.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/NativeDialogManager.h"
#include "Game/Managers/PhotoManager.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/MathUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
using CD = CoolDownManagerMobile;

template <class T>
std::shared_ptr<T> button(const char* symbol) {
    // Missing art is reported and gives null; the row then works without that button.
    auto b = platform::ArtLibrary::getInstance().createAs<T>(symbol);
    if (!b) engine::TestConsole::FATAL(std::string("LeaderBoardMobileTileWrapper no art for ") + symbol);
    return b;
}

// Tests the button's bounding box in the row's coordinates, edges included; a missing button
// contains no point.
bool inside(const platform::DisplayObject* b, double x, double y) {
    return b && x >= b->x() && y >= b->y() && x <= b->x() + b->width() && y <= b->y() + b->height();
}

bool shown(const platform::DisplayObject* b) { return b && b->visible(); }

// Has to pass before isCurrentUser is called, since that goes straight to the local data instance.
bool dataStoreReady(const char* op) {
    if (engine::LocalDataManager::hasInstance()) return true;
    engine::TestConsole::FATAL(std::string("LeaderBoardMobileTileWrapper.") + op + " no local data");
    return false;
}

bool isCurrentUser(const std::string& qid) { return qid == engine::LocalDataManager::getInstance().curUserQid(); }
}  // namespace

LeaderBoardMobileTileWrapper::LeaderBoardMobileTileWrapper() {
    const double r = Defines::Offset_Ratio;
    // Scaled in place, before initCanvas reads the canvas size and place() reads the button
    // positions.
    for (double* v : {&CANVAS_WIDTH, &CANVAS_HEIGHT, &PHOTO_X, &PHOTO_Y, &PHOTO_SIZE, &BTN_SEND_X, &BTN_SEND_Y,
                      &BTN_COVER_X, &BTN_COVER_Y})
        *v *= r;
    initCanvas();
    m_btn_send = button<LeaderBoardBtnSend>("LeaderBoardBtnSend");
    m_btn_cover_get = button<LeaderBoardBtnCoverGet>("LeaderBoardBtnCoverGet");
    m_btn_cover_give = button<LeaderBoardBtnCoverGive>("LeaderBoardBtnCoverGive");
    auto place = [this](const std::shared_ptr<platform::DisplayObject>& b, double x, double y) {
        if (!b) return;
        b->setX(x);
        b->setY(y);
        b->setVisible(false);
        addChild(b);
    };
    // Adding order is stacking order: give lies above get at the same position, and both above
    // send. detectHitArea tests them from the top down and has to match this.
    place(m_btn_send, BTN_SEND_X, BTN_SEND_Y);
    place(m_btn_cover_get, BTN_COVER_X, BTN_COVER_Y);
    place(m_btn_cover_give, BTN_COVER_X, BTN_COVER_Y);
    // A shared instance, so the coins play on one row at a time and starting them here takes them
    // from any other row.
    m_animation_cover_give = LeaderBoardCoverGiveAnimation::getSharedInstance();
    // The row takes no mouse events itself; handleMouseDown and handleMouseUp are given the
    // positions instead.
    setMouseEnabled(false);
    setMouseChildren(false);
}

LeaderBoardMobileTileWrapper::~LeaderBoardMobileTileWrapper() = default;

void LeaderBoardMobileTileWrapper::initCanvas() {
    // A second canvas would leave the first one behind as a child, so a repeat call is refused.
    if (m_canvas_data) {
        engine::TestConsole::FATAL("LeaderBoardMobileTileWrapper.initCanvas called twice");
        return;
    }
    // Rounded to the nearest whole pixel, as the scaled size can be fractional: 320.6 gives 321.
    m_canvas_data = std::make_shared<platform::BitmapData>(
        static_cast<int>(std::lround(CANVAS_WIDTH)), static_cast<int>(std::lround(CANVAS_HEIGHT)), true, INIT_COLOR);
    m_canvas = std::make_shared<platform::Bitmap>(m_canvas_data);
    addChild(m_canvas);
}

void LeaderBoardMobileTileWrapper::changeContent(int rank, const std::string& userName, int score, int achievementPoint,
                                                 const std::string& qid, bool isMe, bool scoreMode, int trophy1st,
                                                 int trophy2nd, int trophy3rd) {
    if (!m_canvas_data) {
        engine::TestConsole::FATAL("LeaderBoardMobileTileWrapper.changeContent no canvas");
        return;
    }
    // Every row paints from the one stamp, so each paint sets every part any row changes.
    auto tile = LeaderBoardMobileTile::getSharedInstance();
    tile->setRank(rank);
    // The local device's entry has no name of its own to show, so it gets the localized anonymous
    // one.
    tile->setUserName(qid == engine::LocalDataManager::LOCAL_DEVICE
                          ? QLocalization::QLoc::t("Dialogs", "UI_Dialog_LeaderBoard_Anonymous_Displayed_Name")
                          : userName);
    tile->setScore(MathUtil::number_format(score));
    tile->setKalith(std::to_string(achievementPoint));
    tile->setMe(isMe);
    tile->setTrophy(trophy1st, trophy2nd, trophy3rd);
    if (scoreMode)
        tile->selectScoreMode();
    else
        tile->selectKalithMode();
    // Wipes the previous content, photo included, before the tile is drawn over it.
    m_canvas_data->fillRect(m_canvas_data->rect(), INIT_COLOR);
    m_canvas_data->draw(*tile);
    m_canvas_data->markChanged();
    // Compared before m_qid is overwritten; a repaint for the same friend keeps a press in
    // progress.
    if (qid != m_qid) releasePress();  // the row shows another friend now, e.g. on a new page
    m_qid = qid;
    m_is_me = isMe;
    m_score = score;
    m_score_mode = scoreMode;
    // Comes after the tile is drawn, because the photo is painted on top of it, and after m_qid is
    // set, because the attempt looks the photo up by it.
    startPhotoAttempts();
    updateBtnVisible();
}

void LeaderBoardMobileTileWrapper::startPhotoAttempts() {
    // New content gets the full number of attempts, even if the previous friend's ran out.
    m_retry_count = 0;
    m_photo_drawn = false;
    attemptPhoto();
}

void LeaderBoardMobileTileWrapper::attemptPhoto() {
    // The immediate attempt counts too: a limit of 3 would mean one now and two after waits.
    ++m_retry_count;
    auto photo = PhotoManager::getInstance().getPhotoData(m_qid);
    // An empty photo is treated as not arrived yet, which also keeps zero out of the divisions
    // below. Each axis is scaled on its own to fill the square: for a 60 pixel square, a 120 by
    // 100 photo is scaled by 0.5 and 0.6.
    if (photo && photo->width() * photo->height() >= 1) {
        platform::Matrix m(PHOTO_SIZE / photo->width(), 0, 0, PHOTO_SIZE / photo->height(), PHOTO_X, PHOTO_Y);
        m_canvas_data->drawBitmap(*photo, m, nullptr, nullptr, true);
        // Drawn after the photo so the frame lies over its edges. The shared tile may hold another
        // row's values by now, but only its frame is used.
        LeaderBoardMobileTile::getSharedInstance()->drawPhotoFrame(*m_canvas_data, PHOTO_X, PHOTO_Y, PHOTO_SIZE);
        m_canvas_data->markChanged();
        m_photo_drawn = true;
        return;
    }
    // Out of attempts: the row keeps the tile's picture until changeContent starts over.
    if (m_retry_count >= MAX_RETRY_TIMES) return;
    // Attempts left over from an earlier content read the current one.
    std::weak_ptr<platform::EventDispatcher> self = shared_from_this();
    // The timer holds the row weakly, so waiting for a photo does not keep a removed row alive.
    // shared_from_this needs a shared_ptr owner, so changeContent must not be called from the
    // constructor.
    platform::setTimeout(
        [self] {
            if (auto me = self.lock()) static_cast<LeaderBoardMobileTileWrapper&>(*me).attemptPhoto();
        },
        RETRY_INTERVAL);
}

void LeaderBoardMobileTileWrapper::updateBtnVisible() {
    auto set = [](const auto& b, bool v) {
        if (b) b->setVisible(v);
    };
    // Players cannot send to or collect from themselves, so their own row shows no button.
    if (m_is_me) {
        set(m_btn_send, false);
        set(m_btn_cover_give, false);
        set(m_btn_cover_get, false);
        return;
    }
    // MYST decides both the send button and the give cover, MYST_BONUS the get cover. With score 0
    // in score mode, MYST cooling down and the bonus free, only the get cover shows; with both
    // free all three are visible and the give cover takes the presses.
    const bool mystFree = CD::GET_STATUS(m_qid, CD::MYST) != CD::IN_COOL_DOWN;
    const bool bonusFree = CD::GET_STATUS(m_qid, CD::MYST_BONUS) != CD::IN_COOL_DOWN;
    // The covers belong to the score page, so a zero score is ignored in the other mode.
    const bool noScore = m_score_mode && m_score == 0;
    set(m_btn_send, mystFree);
    set(m_btn_cover_give, noScore && mystFree);
    set(m_btn_cover_get, noScore && bonusFree);
}

std::string LeaderBoardMobileTileWrapper::detectHitArea(double x, double y) const {
    // The uppermost cover button alone answers while one is shown.
    if (shown(m_btn_cover_give.get())) return inside(m_btn_cover_give.get(), x, y) ? AREA_BTN_COVER_GIVE : AREA_BG;
    // While a cover is shown, a point beside it is background even if it falls on the send button
    // below.
    if (shown(m_btn_cover_get.get())) return inside(m_btn_cover_get.get(), x, y) ? AREA_BTN_COVER_GET : AREA_BG;
    if (shown(m_btn_send.get()) && inside(m_btn_send.get(), x, y)) return AREA_BTN_SEND;
    return AREA_BG;
}

// Gives null for the background and for a button whose art is missing, so callers treat both as no
// button.
LeaderBoardRowButton* LeaderBoardMobileTileWrapper::buttonOf(const std::string& area) const {
    if (area == AREA_BTN_SEND) return m_btn_send.get();
    if (area == AREA_BTN_COVER_GIVE) return m_btn_cover_give.get();
    if (area == AREA_BTN_COVER_GET) return m_btn_cover_get.get();
    return nullptr;
}

void LeaderBoardMobileTileWrapper::handleMouseDown(double x, double y) {
    auto* b = buttonOf(detectHitArea(x, y));
    // Remembers only that some button was pressed, not which one; the release position decides
    // what is clicked.
    m_mouse_down_on_btn = b != nullptr;
    if (b) b->showBtnDown();
}

void LeaderBoardMobileTileWrapper::handleMouseUp(double x, double y) {
    const std::string area = detectHitArea(x, y);
    const bool pressed = m_mouse_down_on_btn;
    // Cleared before anything else can return, so a later release without a new press clicks
    // nothing.
    m_mouse_down_on_btn = false;
    auto* b = buttonOf(area);
    if (!b) return;
    b->showBtnUp();
    if (!pressed) return;
    // The names cross over here: the give cover leads to clickSendBtn, while the plain send button
    // leads to clickSendMysteriousGiftBtn.
    if (area == AREA_BTN_COVER_GIVE)
        clickSendBtn();
    else if (area == AREA_BTN_COVER_GET)
        clickCollectBtn();
    else
        clickSendMysteriousGiftBtn();
}

// Forgets the press and raises all three buttons, since the flag does not tell which one was down.
void LeaderBoardMobileTileWrapper::releasePress() {
    m_mouse_down_on_btn = false;
    for (LeaderBoardRowButton* b : {static_cast<LeaderBoardRowButton*>(m_btn_send.get()),
                                    static_cast<LeaderBoardRowButton*>(m_btn_cover_give.get()),
                                    static_cast<LeaderBoardRowButton*>(m_btn_cover_get.get())})
        if (b) b->showBtnUp();
}

// Sends coins to the row's friend and plays the coin animation if the send went through. Network,
// local data and the friend not being the player are checked before any state changes.
void LeaderBoardMobileTileWrapper::clickSendBtn() {
    if (!NetworkInfoManager::getInstance().isReachable()) {
        NativeDialogManager::getInstance().networkTip();
        return;
    }
    if (!dataStoreReady("clickSendBtn") || isCurrentUser(m_qid)) return;
    CD::ACT(m_qid, CD::RESET, CD::MYST_BONUS);
    // Ends a run that may still be playing on another row before the shared animation is used
    // here.
    m_animation_cover_give->finishPlayingAnimation();
    // Read before the send, which can change it. FREE before and LOCKED after is what marks a send
    // that went out; a friend already locked beforehand plays nothing.
    const bool free = CD::GET_STATUS(m_qid, CD::MYST) == CD::FREE;
    LeaderBoardManager::getInstance().sendCoin10({m_qid});
    // Only a send that went out is answered, and only the answer plays the coins:
    // without one they would sit on this row for good.
    if (!free || CD::GET_STATUS(m_qid, CD::MYST) != CD::LOCKED) return;
    addChild(m_animation_cover_give);
    // The handler disconnects itself on the first end event, because the shared animation will
    // report later runs on other rows too. The buttons are refreshed only then, so they keep their
    // state while the coins play.
    m_animationEnd = m_animation_cover_give->addEventListener(LeaderBoardEvent::ANIMATION_COVER_GIVE_PLAYED,
                                                              [this](platform::Event&) {
                                                                  m_animationEnd.disconnect();
                                                                  updateBtnVisible();
                                                              });
}

void LeaderBoardMobileTileWrapper::clickCollectBtn() {
    if (!dataStoreReady("clickCollectBtn") || isCurrentUser(m_qid)) return;
    LeaderBoardManager::getInstance().collectGiveAndGetBonus(m_qid);
    // The coins start from the button's icon if there is one, else from the button, else from the
    // row's own corner, so missing art still gives a starting point.
    platform::Point from = m_btn_cover_get ? m_btn_cover_get->localToGlobal({0, 0}) : localToGlobal({0, 0});
    if (m_btn_cover_get && m_btn_cover_get->icon) from = m_btn_cover_get->icon->localToGlobal({0, 0});
    FlyToHUDAnimationUtil::getInstance().fly("gold", from);
}

void LeaderBoardMobileTileWrapper::clickSendMysteriousGiftBtn() {
    // The login check runs first and its outcome is not read here; the network, local data and
    // own-row checks decide whether the gift is sent.
    FacebookManager::getInstance().checkLogin();
    if (!NetworkInfoManager::getInstance().isReachable()) {
        NativeDialogManager::getInstance().networkTip();
        return;
    }
    if (!dataStoreReady("clickSendMysteriousGiftBtn") || isCurrentUser(m_qid)) return;
    LeaderBoardManager::getInstance().sendMysteryGift({m_qid});
}

}  // namespace qrx
