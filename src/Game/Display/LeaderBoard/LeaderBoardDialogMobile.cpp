/*
 * Builds the leaderboard screen once, then keeps it current through a flag and a one-second timer.
 * Events from the trophy, board and Facebook managers call refresh(), which only marks the work; a
 * later tick redraws the base board and makes new rows from LeaderBoardManager. A flip replaces
 * the live pieces with a picture of them, which a second timer narrows and widens while the page
 * is changed and rebuilt behind it. The current page decides which values are listed, which paging
 * calls are made and which pieces show.
 */
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"

#include <algorithm>
#include <cmath>

#include "Engine/LocalDB/DbInfoScore.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/Test/TestConsole.h"
#include "Game/Display/LeaderBoard/CallToAction.h"
#include "Game/Display/LeaderBoard/LeaderBoardAnonymousAddOn.h"
#include "Game/Display/LeaderBoard/LeaderBoardBoardButtons.h"
#include "Game/Display/LeaderBoard/LeaderBoardInbox.h"
#include "Game/Display/LeaderBoard/LeaderBoardMobileBaseBoard.h"
#include "Game/Display/LeaderBoard/LeaderBoardMobileBaseBoardWrapper.h"
#include "Game/Display/LeaderBoard/LeaderBoardMobileTile.h"
#include "Game/Display/LeaderBoard/LeaderBoardMsgCenter.h"
#include "Game/Display/LeaderBoard/LeaderBoardRowButtons.h"
#include "Game/Display/LeaderBoard/LeaderBoardRowRecord.h"
#include "Game/Display/LeaderBoard/LeaderBoardScrollList.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/UIManager_Android.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/Events/InboxEvent.h"
#include "Game/Events/LeaderBoardEvent.h"
#include "Game/Managers/CallToActionManager.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/InboxManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/TrackManager.h"
#include "Game/Managers/WeeklyTournament/TrophyManager.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/SymbolRegistry.h"
#include "platform/core/Singleton.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Timer.h"

namespace qrx {

namespace {
std::shared_ptr<LeaderBoardDialogMobile>& shared() {
    static std::shared_ptr<LeaderBoardDialogMobile> s;
    static const platform::ProcessResetHook hook([] { shared().reset(); });
    return s;
}

template <class T>
std::shared_ptr<T> fromArt(const char* symbol) {
    auto& lib = platform::ArtLibrary::getInstance();
    // A missing symbol is logged and gives null, so buildParts() leaves that piece out and the
    // later code tests for it before use.
    if (!lib.getDefinition(symbol)) {
        engine::TestConsole::FATAL(std::string("LeaderBoardDialogMobile.initDisplay no art for ") + symbol);
        return nullptr;
    }
    return lib.createAs<T>(symbol);
}

bool anonymous() {
    return engine::LocalDataManager::getInstance().curUserQid() == engine::LocalDataManager::LOCAL_DEVICE;
}

/// Trophy counts of a user's score row: 0 without a row, -1 while none is written.
void trophiesOf(const std::string& qid, LeaderBoardRowRecord& r) {
    auto row = engine::LocalDataManager::getInstance().getScore(qid);
    r.trophy_1st = row ? row->trophy_1st : 0;
    r.trophy_2nd = row ? row->trophy_2nd : 0;
    r.trophy_3rd = row ? row->trophy_3rd : 0;
}
}  // namespace

LeaderBoardDialogMobile::LeaderBoardDialogMobile() = default;

LeaderBoardDialogMobile::~LeaderBoardDialogMobile() {
    // The timers' listeners hold a bare pointer to this dialog, so no tick may come after it is
    // gone.
    if (m_uiTimer) m_uiTimer->stop();
    if (m_flipTimer) m_flipTimer->stop();
}

void LeaderBoardDialogMobile::registerArtClasses(platform::SymbolRegistry& r) {
    // One name stands for the whole set: once it is registered, a second call does nothing.
    if (r.has("LeaderBoardMobileTile")) return;
    r.registerClass<LeaderBoardMobileTile>("LeaderBoardMobileTile");
    r.registerClass<LeaderBoardMobileBaseBoard>("LeaderBoardMobileBaseBoard");
    r.registerClass<LeaderBoardBtnSend>("LeaderBoardBtnSend");
    r.registerClass<LeaderBoardBtnCoverGive>("LeaderBoardBtnCoverGive");
    r.registerClass<LeaderBoardBtnCoverGet>("LeaderBoardBtnCoverGet");
    r.registerClass<LeaderBoardBtnPlay>("LeaderBoardBtnPlay");
    r.registerClass<LeaderBoardBtnScorePage>("LeaderBoardBtnScorePage");
    r.registerClass<LeaderBoardBtnAchievementPage>("LeaderBoardBtnAchievementPage");
    r.registerClass<LeaderBoardBtnAchievementList>("LeaderBoardBtnAchievementList");
    r.registerClass<CallToActionPanel>("CallToActionPanel");
    r.registerClass<CallToActionIcons>("CallToActionIcons");
}

void LeaderBoardDialogMobile::installPrompt(const platform::WiringKey& key) {
    McHome_iOS_iPhone::joinPendingPrompt(
        key, "CallToAction", [] { CallToActionManager::getInstance().caculateCurrentCTA(); }, true);
}

std::shared_ptr<LeaderBoardDialogMobile> LeaderBoardDialogMobile::getSharedInstance() {
    // The dialog registry keeps the one instance once the leaderboard's art
    // has arrived; without a registry (tests) this class keeps its own.
    if (Global::uiManager)
        return Global::uiManager->getSingleDialogAs<LeaderBoardDialogMobile>("LeaderBoardDialogMobile");
    auto& s = shared();
    if (s) return s;
    auto& lib = platform::ArtLibrary::getInstance();
    if (lib.getDefinition("LeaderBoardDialogMobile"))
        s = std::dynamic_pointer_cast<LeaderBoardDialogMobile>(lib.create("LeaderBoardDialogMobile"));
    // Reached when the art is absent and also when it yields an object of another class, since the
    // cast then gives null.
    if (!s) s = QBaseDialog::create<LeaderBoardDialogMobile>();
    return s;
}

std::string LeaderBoardDialogMobile::getTitleString() {
    return QLocalization::QLoc::t("Dialogs", "UI_Dialog_Home_LeaderBoard");
}

void LeaderBoardDialogMobile::initDisplay() {
    QBaseDialog::initDisplay();
    buildParts();
}

void LeaderBoardDialogMobile::buildParts() {
    // A second initDisplay() stops here, so pieces, timers and listeners are not doubled.
    if (m_inner) return;
    const double r = Defines::Offset_Ratio;
    const bool tall = Defines::is_IPhone5;
    const auto& layout = LeaderBoardMobileLayout::values();
    m_inner = std::make_shared<platform::Sprite>();
    addChild(m_inner);

    m_baseBoard = std::make_shared<LeaderBoardMobileBaseBoardWrapper>();
    m_baseBoard->setY(BASE_BOARD_Y);
    m_baseBoard->initWithFlashRes(LeaderBoardMobileBaseBoard::getSharedInstance());
    m_inner->addChild(m_baseBoard);
    // Read only after initWithFlashRes(), which gives the wrapper its board.
    btnPlay = m_baseBoard->btnPlay();

    m_list = tavlist::TavlistComponent::create<LeaderBoardScrollList>();
    m_list->setX(LIST_X * r);
    // The values from LeaderBoardMobileLayout are used as they come, while this class's own
    // constants are multiplied by the ratio. Mixing the two up would scale a position twice or not
    // at all.
    m_list->setY(layout.LIST_Y + (tall ? layout.LIST_Y_OFFSET : 0));
    m_inner->addChild(m_list);
    // The first fill goes straight to the list, with no position to keep. The page and its start
    // are recorded just after, so that the first scheduled rebuild can tell whether it shows the
    // same page.
    m_list->showRows(genList(), false);
    m_shownPage = m_current_page;
    m_shownStart = LeaderBoardManager::getInstance().scorePageStartPos();

    m_cta = CallToAction::create();
    m_cta->initWithFlashRes(CallToActionPanel::getSharedInstance());
    m_cta->setX(CTA_X * r);
    m_cta->setY(layout.CTA_Y + (tall ? CTA_Y_OFFSET * r : 0));
    m_inner->addChild(m_cta);

    m_msgCenter = fromArt<LeaderBoardMsgCenter>("LeaderBoardMsgCenter");
    if (m_msgCenter) {
        m_msgCenter->setX(MSG_X * r);
        m_msgCenter->setY(MSG_Y * r);
        m_inner->addChild(m_msgCenter);
    }
    m_addOn = fromArt<LeaderBoardAnonymousAddOn>("LeaderBoardAnonymousAddOn");
    if (m_addOn) {
        m_addOn->setX(ANONYMOUS_ADDON_X * r);
        // On a tall screen with a ratio of 2 this gives (156.5 + 13) * 2 = 339.
        m_addOn->setY((ANONYMOUS_ADDON_Y + (tall ? ANONYMOUS_ADDON_Y_OFFSET : 0)) * r);
        m_inner->addChild(m_addOn);
    }
    // Transparent, and rounded up so that a fractional ratio cuts off no edge; a ratio of 2 gives
    // 640 x 960.
    m_flipData = std::make_shared<platform::BitmapData>(static_cast<int>(std::ceil(SNAPSHOT_WIDTH * r)),
                                                        static_cast<int>(std::ceil(SNAPSHOT_HEIGHT * r)), true, 0);
    m_flipImage = std::make_shared<platform::Bitmap>(m_flipData);

    // Needs the list and the base board built above, as it listens on their parts.
    hookButtons();
    m_uiTimer = std::make_shared<platform::Timer>(UI_UPDATE_INTERVAL);
    m_conns.add(m_uiTimer->addEventListener(platform::TimerEvent::TIMER, [this](platform::Event&) {
        if (m_refresh_scheduled) doScheduledRefresh();
    }));
    m_uiTimer->start();
    m_flipTimer = std::make_shared<platform::Timer>(FLIP_TICK);
    m_conns.add(m_flipTimer->addEventListener(platform::TimerEvent::TIMER, [this](platform::Event&) { onFlipTick(); }));
    loginCheck();

    auto& board = LeaderBoardManager::getInstance();
    // A change of the inbox count touches only the button's number and needs no rebuild of the
    // rows.
    m_conns.add(InboxManager::getInstance().addEventListener(InboxEvent::InboxCountChange,
                                                             [this](platform::Event&) { refreshMsgCenter(); }));
    // The trophy counts arrive with this event from the trophies' replay.
    m_conns.add(TrophyManager::getInstance().addEventListener(LeaderBoardEvent::TROPHY_UPDATED,
                                                              [this](platform::Event&) { refresh(); }));
    // Points do not appear on the score page, so the event is ignored there; a flip to the other
    // page schedules its own rebuild.
    m_conns.add(board.addEventListener(LeaderBoardEvent::ACHIEVEMENT_POINT_UPDATED, [this](platform::Event&) {
        if (m_current_page == ACHIEVEMENT) refresh();
    }));
    auto& fb = FacebookManager::getInstance();
    // The rebuild ends in loginCheck(), so these events also bring the log-in prompt up to date.
    for (const char* type : {FacebookEvent::Logon, FacebookEvent::Connected, FacebookEvent::Logout,
                             FacebookEvent::LoginFailed, FacebookEvent::InAppFriendsDataCompleted})
        m_conns.add(fb.addEventListener(type, [this](platform::Event&) { refresh(); }));
    // The board tells this screen when the friends' values arrive.
    struct Hooks : LeaderBoardScreenHooks {
        // The dialog is held by a bare pointer: the dialog owns the hooks through m_boardHooks,
        // and a shared pointer back would keep both alive for ever.
        explicit Hooks(LeaderBoardDialogMobile* d) : dialog(d) {}
        void refresh() override { dialog->refresh(); }
        void refreshBtnVisible() override { dialog->refreshBtnVisible(); }
        void refreshWeeklyTournament() override { dialog->refreshWeeklyTournament(); }
        void showFacebookLoginBtn() override { dialog->showFacebookLoginBtn(); }
        void hideFacebookLoginBtn() override { dialog->hideFacebookLoginBtn(); }
        LeaderBoardDialogMobile* dialog;
    };
    m_boardHooks = std::make_shared<Hooks>(this);
    board.setDialog(m_boardHooks);
    CallToActionManager::getInstance().caculateCurrentCTA();
}

void LeaderBoardDialogMobile::hookButtons() {
    // The page events are heard on the content object found now; a list given another content
    // object would have to be hooked again.
    auto* content = m_list->viewport()->content().get();
    m_conns.add(content->addEventListener(LeaderBoardEvent::SCORE_PAGE_UP, [this](platform::Event&) { onPageUp(); }));
    m_conns.add(
        content->addEventListener(LeaderBoardEvent::SCORE_PAGE_DOWN, [this](platform::Event&) { onPageDown(); }));
    // Only the buttons the board could make are hooked.
    if (auto& b = m_baseBoard->btnScorePage())
        m_conns.add(b->addEventListener(LeaderBoardEvent::FLIP, [this](platform::Event&) { flip(); }));
    if (auto& b = m_baseBoard->btnAchievementPage())
        m_conns.add(b->addEventListener(LeaderBoardEvent::FLIP, [this](platform::Event&) { flip(); }));
    if (auto& b = m_baseBoard->btnAchievementList())
        m_conns.add(b->addEventListener(LeaderBoardEvent::ACHIEVEMENT_LIST_BTN_CLICKED,
                                        [this](platform::Event&) { onAchievementListClicked(); }));
}

tavlist::DataProvider LeaderBoardDialogMobile::genList() const {
    auto rows = std::make_shared<tavlist::DataArray>();
    auto& board = LeaderBoardManager::getInstance();
    // Without a user id there is nobody to rank around, so the list is empty rather than an error.
    if (board.myQid().empty() || m_current_page == KALITH) return rows;
    const bool score = m_current_page == SCORE;
    // Ranks go on from the page's start: with a start of 20 the first row gets rank 21.
    int n = score ? board.scorePageStartPos() : board.achievementPointPageStartPos();
    for (const auto& qid : score ? board.getFriendQidsOrderByScore() : board.getFriendQidsOrderByAchievementPoint()) {
        auto row = std::make_shared<LeaderBoardRowRecord>();
        row->rank = ++n;
        row->qid = qid;
        row->user_name = board.nameOf(qid);
        if (score) {
            row->score = board.getScoreByQid(qid);
            trophiesOf(qid, *row);
        } else {
            row->achievement_point = board.getAchievementPointByQid(qid);
        }
        rows->push_back(std::move(row));
    }
    return rows;
}

// Setting the flag again changes nothing, so a log-in followed by friends' data and trophy counts
// within one tick ends in a single rebuild.
void LeaderBoardDialogMobile::refresh() { m_refresh_scheduled = true; }

// The flag drops only at the end, so a rebuild put off by a finger stays due and isRefreshing()
// stays true until the rows are in. The base board must exist, so buildParts() has to come first.
bool LeaderBoardDialogMobile::doScheduledRefresh() {
    if (!m_refresh_scheduled) return false;
    // Rows never change under a finger: the next tick tries again.
    if (m_list && m_list->touching()) return false;
    if (m_baseBoard->ready()) m_baseBoard->redraw(m_current_page);
    const bool score = m_current_page == SCORE;
    if (m_cta) m_cta->setVisible(score);
    if (m_msgCenter) m_msgCenter->setVisible(score);
    if (m_list) {
        auto& board = LeaderBoardManager::getInstance();
        const int start = score ? board.scorePageStartPos() : board.achievementPointPageStartPos();
        // Compared before the shown values are overwritten below. New scores on the page starting
        // at 20 keep the scroll position; a move from 0 to 20, or a flip, does not.
        const bool samePage = m_shownPage == m_current_page && m_shownStart == start;
        m_list->showRows(genList(), samePage);
        m_shownPage = m_current_page;
        m_shownStart = start;
    } else {
        engine::TestConsole::FATAL("LeaderBoardDialog.doScheduledRefresh m_list_score not accessible");
    }
    // Must follow the visibility set above, which goes by page alone and would show the message
    // button to an anonymous user on the score page; this hides it again.
    loginCheck();
    ++m_rebuilds;
    m_refresh_scheduled = false;
    return true;
}

void LeaderBoardDialogMobile::loginCheck() {
    if (anonymous())
        showFacebookLoginBtn();
    else
        hideFacebookLoginBtn();
}

void LeaderBoardDialogMobile::refreshMsgCenter() {
    if (m_msgCenter) m_msgCenter->setCount(LeaderBoardInbox::current().count());
}

void LeaderBoardDialogMobile::refreshBtnVisible() {
    if (m_list) m_list->refreshBtnVisible();
}

void LeaderBoardDialogMobile::refreshWeeklyTournament() {
    // Redraws the base board at once and leaves the rows alone, so it need not wait for a finger
    // to lift.
    if (m_baseBoard && m_baseBoard->ready()) m_baseBoard->redraw(m_current_page);
}

void LeaderBoardDialogMobile::showFacebookLoginBtn() {
    if (m_addOn) m_addOn->setVisible(true);
    if (m_msgCenter) m_msgCenter->setVisible(false);
}

void LeaderBoardDialogMobile::hideFacebookLoginBtn() {
    if (m_addOn) m_addOn->setVisible(false);
    // The button belongs to the score page only, so on the other page it is left as
    // doScheduledRefresh() set it.
    if (m_msgCenter && m_current_page == SCORE) m_msgCenter->setVisible(true);
    refreshMsgCenter();
}

void LeaderBoardDialogMobile::onPageUp() {
    auto& board = LeaderBoardManager::getInstance();
    // The manager reports whether the page really moved; at the end of the range nothing is
    // rebuilt.
    if (m_current_page == SCORE ? board.pageUpScore() : board.pageUpAchievementPoint()) refresh();
}

void LeaderBoardDialogMobile::onPageDown() {
    // While a rebuild is pending the list still shows the old page. A second event before the tick
    // would move the start again, say from 20 to 40, and the page at 20 would never be seen.
    if (isRefreshing()) return;
    auto& board = LeaderBoardManager::getInstance();
    if (m_current_page == SCORE ? board.pageDownScore() : board.pageDownAchievementPoint()) refresh();
}

// The running timer is the flip's only state; before buildParts() there is no timer and the answer
// is false.
bool LeaderBoardDialogMobile::flipping() const { return m_flipTimer && m_flipTimer->running(); }

void LeaderBoardDialogMobile::takeSnapshot() {
    // The picture covers the whole screen below the board's top, whatever its class.
    double w = SNAPSHOT_WIDTH * Defines::Offset_Ratio, h = SNAPSHOT_HEIGHT * Defines::Offset_Ratio;
    // The size is the largest of three: the scaled minimum, the far edge of the pieces and the
    // stage's far corner in this dialog's coordinates. A minimum of 640 x 960 with a corner at 750
    // x 1334 gives 750 x 1334.
    const auto box = m_inner->getBounds(this);
    w = std::max(w, box.x + box.width);
    h = std::max(h, box.y + box.height);
    if (auto* s = stage()) {
        const auto corner =
            globalToLocal({static_cast<double>(s->stageWidth()), static_cast<double>(s->stageHeight())});
        w = std::max(w, corner.x);
        h = std::max(h, corner.y);
    }
    // The picture only grows. The bitmap must be given the new data, or it would go on showing the
    // old.
    if (m_flipData->width() < std::ceil(w) || m_flipData->height() < std::ceil(h)) {
        m_flipData = std::make_shared<platform::BitmapData>(static_cast<int>(std::ceil(w)),
                                                            static_cast<int>(std::ceil(h)), true, 0);
        m_flipImage->setBitmapData(m_flipData);
    }
    // The picture is transparent, so without clearing it the previous page would show through the
    // new one.
    m_flipData->fillRect(m_flipData->rect(), 0);
    // In the middle of a flip the pieces are hidden; they are shown just for the drawing and then
    // put back as they were.
    const bool wasVisible = m_inner->visible();
    m_inner->setVisible(true);
    // The pieces' own matrix puts them in the picture where they stand in the dialog, so swapping
    // one for the other causes no jump.
    m_flipData->draw(*m_inner, m_inner->transformMatrix());
    m_inner->setVisible(wasVisible);
    m_flipData->markChanged();
}

void LeaderBoardDialogMobile::flip() {
    if (!m_flipTimer) {
        engine::TestConsole::FATAL("LeaderBoardDialogMobile.flip flip timer not exists");
        return;
    }
    if (m_flipTimer->running()) return;
    // Taken before the page changes and before the pieces are hidden, so that the first half of
    // the flip shows the old page.
    takeSnapshot();
    m_retaken = false;
    addChild(m_flipImage);
    m_inner->setVisible(false);
    auto& track = TrackManager::getInstance();
    if (m_current_page == SCORE) {
        m_current_page = ACHIEVEMENT;
        track.count("leaderboard_shift", "score_to_achievement");
    } else {
        m_current_page = SCORE;
        track.count("leaderboard_shift", "achievement_to_score");
    }
    // The rows are not rebuilt here but at the next one-second tick, which normally falls in the
    // first half of the two-second flip, in time for the second picture.
    refresh();
    m_flipStart = platform::Scheduler::current().getTimer();
    m_flipTimer->start();
}

// Works from the time elapsed, so late ticks make the flip coarser but not longer.
void LeaderBoardDialogMobile::onFlipTick() {
    const int64_t e = platform::Scheduler::current().getTimer() - m_flipStart;
    if (e > FLIP_PERIOD) {
        // Scale and position go back to normal so that the next flip starts from a full-width
        // picture.
        m_flipImage->setScaleX(1);
        m_flipImage->setX(0);
        m_flipTimer->stop();
        m_inner->setVisible(true);
        if (m_flipImage->parent()) removeChild(m_flipImage.get());
        // The view is counted once the achievement page is really on screen, not when the flip
        // starts.
        if (m_current_page == ACHIEVEMENT) TrackManager::getInstance().count("achievement_list_entrance", "view");
        return;
    }
    const double t = static_cast<double>(e % FLIP_PERIOD) / FLIP_PERIOD;
    // The second picture is taken once, just past the middle, where the image is almost too narrow
    // to see: at 1050 ms t is 0.525 and the scale 0.000125.
    if (t > 0.5 && !m_retaken) {
        takeSnapshot();
        m_retaken = true;
    }
    // The scale falls from 1 to 0 at the middle and rises back, fastest near the ends: t = 0.25
    // and t = 0.75 both give 0.125. At exactly 2000 ms the remainder is 0 and the scale is 1
    // again.
    const double s = std::pow(std::abs(2 * (t - 0.5)), 3);
    m_flipImage->setScaleX(s);
    // Keeps the dialog's middle fixed while the picture narrows: with a width of 320 and a scale
    // of 0.125, x is 140 and the dialog's part of the picture spans 140 to 180.
    m_flipImage->setX(LeaderBoardMobileLayout::values().DIALOG_WIDTH * (1 - s) / 2);
}

void LeaderBoardDialogMobile::onAchievementListClicked() {
    // The button's event does not bubble, so it is raised anew on the dialog for listeners that
    // know only the dialog.
    LeaderBoardEvent e(ACHIEVEMENT_LIST_BTN_CLICKED);
    dispatchEvent(e);
    TrackManager::getInstance().count("achievement_list_entrance", "click");
}

}  // namespace qrx
