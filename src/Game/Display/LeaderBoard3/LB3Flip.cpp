/*
 * Plays the flip between the score rows and the kalith rows of the leaderboard. The board chooses
 * a right or left group by action name; the group fills its row items and starts them one after
 * another, and each item runs its own timeline with a score tile and a kalith tile. Items report
 * their last frame to the group, which reports to the board once none is playing. A frame counter
 * in the group reports a timeout if that takes too long. Rows must be set before playing, since
 * playing only rewinds the items and keeps their data.
 */
#include "Game/Display/LeaderBoard3/LB3Flip.h"

#include "Game/Display/LeaderBoard3/LBHeadIconMgr.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3Items.h"
#include "Game/Test/WebDebug.h"
#include "platform/art/ArtLibrary.h"
#include "platform/events/Event.h"
#include "platform/time/Scheduler.h"

namespace qrx {

// ---- items ------------------------------------------------------------------

LeaderBoard3FlipItem::LeaderBoard3FlipItem() {
    tileA = findChild<LeaderBoard3ItemA>("tileA");
    tileB = findChild<LeaderBoard3ItemB>("tileB");
    gotoAndStop(1);
    // The timeline sets the tiles' visibility on every frame: a tile without
    // a row is hidden again after each.
    for (int f = 1; f < LAST_FRAME; ++f) addFrameScript(f, [this] { applyTiles(); });
    // The item stops before it reports, because the group then asks every item, this one included,
    // whether it is still playing.
    addFrameScript(LAST_FRAME, [this] {
        applyTiles();
        stop();
        if (m_onPlayed) m_onPlayed();
    });
}

// The waiting timer's callback holds this, so it must not outlive the item.
LeaderBoard3FlipItem::~LeaderBoard3FlipItem() { cancelStart(); }

// Only hides, never shows: a tile that has a row keeps the visibility the timeline gave it on this
// frame.
void LeaderBoard3FlipItem::applyTiles() {
    if (tileA && !m_showA) tileA->setVisible(false);
    if (tileB && !m_showB) tileB->setVisible(false);
}

// A null row hides its tile. The rewind comes first because frame 1 sets the tiles' visibility
// itself and would otherwise undo the values set below.
void LeaderBoard3FlipItem::setInfo(const LB3FriendData* score, const LB3FriendData* kalith) {
    gotoAndStop(1);
    auto& icons = LBHeadIconMgr::getInstance();
    m_showA = score != nullptr;
    if (tileA) {
        tileA->setVisible(m_showA);
        if (score) {
            tileA->setInfo(score->scoreStr(), score->name, score->rank, score->isMe, score->score, score->qid);
            tileA->setHeadIcon(icons.getBmp2(score->qid));
        }
    }
    m_showB = kalith != nullptr;
    if (tileB) {
        // Must run before setInfo: the visibility is read back afterwards, and a tile still hidden
        // from an earlier row would be taken for one without a goal.
        tileB->setVisible(m_showB);
        if (kalith) {
            tileB->setInfo(kalith->kalithStr(), kalith->name, kalith->rank, kalith->lv, kalith->isMe, kalith->isGoal);
            // A goal row without a goal hid itself.
            m_showB = tileB->visible();
            tileB->setHeadIcon(icons.getBmp3(kalith->qid));
        }
    }
    applyTiles();
}

// A timer id of 0 means no start is waiting, so calling this again does no harm.
void LeaderBoard3FlipItem::cancelStart() {
    if (m_startTimer) platform::Scheduler::current().clearTimeout(m_startTimer);
    m_startTimer = 0;
}

void LeaderBoard3FlipItem::playAnimation(double delayMs) {
    cancelStart();
    gotoAndStop(1);
    applyTiles();
    if (delayMs < IMMEDIATE_MS) {
        play();
        return;
    }
    m_startTimer = platform::Scheduler::current().setTimeout(
        [this] {
            // The timer has fired, so its id is dropped and a later cancelStart will not clear it.
            m_startTimer = 0;
            play();
        },
        static_cast<int64_t>(delayMs + 0.5));
}

void LeaderBoard3FlipItem::stopAndClearPlayingAnimation() {
    // A start still waiting would run the item on a stopped or restarted group.
    cancelStart();
    stop();
    gotoAndStop(1);
    applyTiles();
}

// ---- groups -----------------------------------------------------------------

const std::array<double, 6>& LB3FlipGroup::DELAY_ARR() {
    // Start delays in milliseconds, written as frame numbers 1, 4, 7, 10, 14 and 18. At 25 frames
    // a second, for example, the fourth row would wait 10 * 1000 / 25 = 400 ms.
    static const std::array<double, 6> d = {1 * 1000 / FPS,  4 * 1000 / FPS,  7 * 1000 / FPS,
                                            10 * 1000 / FPS, 14 * 1000 / FPS, 18 * 1000 / FPS};
    return d;
}

LB3FlipGroup::LB3FlipGroup(const char* symbol, std::string timeOutEntry) : m_timeOutEntry(std::move(timeOutEntry)) {
    auto& lib = platform::ArtLibrary::getInstance();
    for (size_t i = 0; i < m_items.size(); ++i) {
        std::shared_ptr<LeaderBoard3FlipItem> item;
        if (lib.hasDefinition(symbol)) item = lib.createAs<LeaderBoard3FlipItem>(symbol);
        // A missing symbol or a failed creation still gives a plain item, so the loops over
        // m_items can use every entry without a null check.
        if (!item) item = std::make_shared<LeaderBoard3FlipItem>();
        item->setY(static_cast<double>(i) * (LeaderBoard3::HEIGHT_SLOTS + LeaderBoard3::HEIGHT_SLOTS_GAP));
        item->hookAnimationHandlers([this] { onItemPlayed(); });
        item->setVisible(false);
        m_items[i] = item;
        addChild(item);
    }
}

LB3FlipGroup::~LB3FlipGroup() { m_watchdog.disconnect(); }

LB3FlipGroupRight::LB3FlipGroupRight()
    : LB3FlipGroup("LeaderBoard3FlipItemRight", "LeaderBoard3FlipGroupRight.onAnimationTimeOut()") {}
LB3FlipGroupLeft::LB3FlipGroupLeft()
    : LB3FlipGroup("LeaderBoard3FlipItemLeft", "LeaderBoard3FlipGroupLeft.onAnimationTimeOut()") {}

void LB3FlipGroup::hookAnimationHandlers(std::function<void()> onPlayed, std::function<void()> onTimeOut) {
    m_onPlayed = std::move(onPlayed);
    m_onTimeOut = std::move(onTimeOut);
}

// Either list may be null or shorter than the items. With four scores, the items from index 4 on
// get a null score and hide that tile; rows beyond the last item are ignored.
void LB3FlipGroup::setInfoArr(const std::vector<LB3FriendData>* score, const std::vector<LB3FriendData>* kalith) {
    for (size_t i = 0; i < m_items.size(); ++i) {
        const LB3FriendData* s = score && score->size() > i ? &(*score)[i] : nullptr;
        const LB3FriendData* k = kalith && kalith->size() > i ? &(*kalith)[i] : nullptr;
        m_items[i]->setInfo(s, k);
    }
}

void LB3FlipGroup::playAnimation() {
    // The reset comes first because it sets m_stopped and disconnects the watchdog; both are set
    // anew below.
    stopAndClearPlayingAnimation();
    m_stopped = false;
    m_count = 0;
    m_watchdog = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
    const auto& delays = DELAY_ARR();
    for (size_t i = 0; i < m_items.size(); ++i) {
        m_items[i]->playAnimation(i < delays.size() ? delays[i] : 0);
        m_items[i]->setVisible(true);
    }
}

void LB3FlipGroup::stopWatchdog() { m_watchdog.disconnect(); }

void LB3FlipGroup::stopAndClearPlayingAnimation() {
    stopWatchdog();
    m_stopped = true;
    for (auto& item : m_items) {
        item->stopAndClearPlayingAnimation();
        item->setVisible(false);
    }
}

void LB3FlipGroup::onItemPlayed() {
    for (auto& item : m_items)
        if (item->isNowPlaying()) return;
    // The watchdog goes before the callback, which may start a new run: disconnecting afterwards
    // would cut off that run's watchdog.
    stopWatchdog();
    if (m_stopped) return;
    if (m_onPlayed) m_onPlayed();
}

void LB3FlipGroup::onFrame() {
    // With a limit of 3, frames one to three return here and the fourth reports the timeout. The
    // watchdog is then disconnected, so a run times out at most once.
    if (++m_count <= TIME_OUT_FRAME_COUNT) return;
    WebDebug::jslog({m_timeOutEntry});
    stopWatchdog();
    if (m_onTimeOut) m_onTimeOut();
}

// ---- board ------------------------------------------------------------------

LB3BoardFlip::LB3BoardFlip()
    : m_right(std::make_shared<LB3FlipGroupRight>()), m_left(std::make_shared<LB3FlipGroupLeft>()) {
    addChild(m_right);
    addChild(m_left);
    // Reads m_onPlayed when called, so the handler may be set after construction. A timeout calls
    // it too, so whoever waits for the end of the flip is told in both cases.
    const auto played = [this] {
        if (m_onPlayed) m_onPlayed();
    };
    m_right->hookAnimationHandlers(played, [this, played] {
        WebDebug::jslog({"LeaderBoard3BoardFlip.onAnimationTimeOut()", "action", LeaderBoard3::SCORE_TO_KALITH});
        played();
    });
    m_left->hookAnimationHandlers(played, [this, played] {
        WebDebug::jslog({"LeaderBoard3BoardFlip.onAnimationTimeOut()", "action", LeaderBoard3::KALITH_TO_SCORE});
        played();
    });
}

LB3FlipGroup* LB3BoardFlip::groupOf(const std::string& action) const {
    if (action == LeaderBoard3::SCORE_TO_KALITH) return m_right.get();
    if (action == LeaderBoard3::KALITH_TO_SCORE) return m_left.get();
    return nullptr;
}

void LB3BoardFlip::setInfoArr(const std::string& action, const std::vector<LB3FriendData>& score,
                              const std::vector<LB3FriendData>& kalith) {
    // Both groups are hidden first, so only the group of this action shows, and an unknown action
    // shows neither.
    m_right->setVisible(false);
    m_left->setVisible(false);
    if (auto* g = groupOf(action)) {
        g->setInfoArr(&score, &kalith);
        g->setVisible(true);
    }
}

void LB3BoardFlip::playAnimation(const std::string& action) {
    // Must come before the new action is stored, since the stop finds its group through the old
    // one. Otherwise a switch from right to left would leave the right group running.
    stopAndClearPlayingAnimation();
    m_playing_action = action;
    if (auto* g = groupOf(action))
        g->playAnimation();
    else
        WebDebug::jslog({"LeaderBoard3BoardFlip.playAnimation", "unknown action", action});
}

void LB3BoardFlip::stopAndClearPlayingAnimation() {
    // Empty until the first playAnimation. It stays set after a stop, so a second stop just resets
    // the same group again.
    if (!m_playing_action) return;
    if (auto* g = groupOf(*m_playing_action)) g->stopAndClearPlayingAnimation();
}

}  // namespace qrx
