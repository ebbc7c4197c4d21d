/*
 * Keeps the weekly friends' board in step with the local score rows, the score service and the
 * Facebook login. Answers from the service arrive as events, are written to the local rows, and
 * refreshScore then rebuilds the in-memory tables and orders and tells the hooked screen. The
 * getters go through ensureLoaded, which reloads when the current user or friend list differs from
 * what was last loaded. A saved reset time tells whether the player's stored score is of the
 * running week, and has to move together with that score. An unsent mark, in memory and on disk,
 * makes sync submit a weekly best again until the service accepts it.
 */
#include "Game/Managers/LeaderBoardManager.h"

#include "Game/Managers/CallToActionManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Engine/GlobalEngine.h"
#include "Engine/LocalDB/DbInfoCore.h"
#include "Engine/LocalDB/DbInfoScore.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/LocalDB/SnInfoFriend.h"
#include "Engine/Test/TestConsole.h"
#include "Game/Classes/DAPI.h"
#include "Game/Events/DAPIEvent.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/Events/LeaderBoardEvent.h"
#include "Game/Managers/DAPIManagerMobile.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/InboxManager.h"
#include "Game/Managers/PushNotificationManager.h"
#include "Game/Managers/TrackManager.h"
#include "config/GameConfig.h"
#include "platform/core/Text.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Timer.h"

namespace qrx {

namespace {

engine::LocalDataManager& local() { return engine::LocalDataManager::getInstance(); }

/// The current user's row, made (every value -1, saved at once) when missing.
std::shared_ptr<engine::DbInfoScore> myRow() {
    auto& ldm = local();
    const std::string me = ldm.curUserQid();
    if (me.empty()) return nullptr;
    if (auto row = ldm.getScore(me)) return row;
    ldm.initMyScore();
    // The row is looked up again after it is made and may still be null, so callers test the
    // result before using it.
    return ldm.getScore(me);
}

// An empty id and an id without an entry both give -1, the value a fresh row starts with, so users
// without data sort below a real score of 0.
int valueOf(const std::map<std::string, int>& table, const std::string& qid) {
    if (qid.empty()) return -1;
    const auto it = table.find(qid);
    return it == table.end() ? -1 : it->second;
}

// The flag lives outside the class so that friendListGot can be asked without constructing the
// board. The hook is static too, so it registers once, on the first call, and puts the flag back
// to false at a process reset.
bool& friendListFlag() {
    static bool got = false;
    static const platform::ProcessResetHook hook([] { friendListFlag() = false; });
    return got;
}

}  // namespace

LeaderBoardManager::LeaderBoardManager() {
    auto& dapi = DAPIManagerMobile::getInstance();
    // The handlers capture this, so the connections are collected in m_conns, which belongs to the
    // board.
    m_conns += dapi.addEventListener(DAPIEvent::DAPI_MY_INFO_GOT,
                                     [this](platform::Event& e) { onMyDataReceived(static_cast<DAPIEvent&>(e)); });
    // Both friend events share one handler, which reads the event's type to decide which kind of
    // value to expect.
    for (const char* type : {DAPIEvent::DAPI_FRIEND_SCORE_INFO_GOT, DAPIEvent::DAPI_FRIEND_ACHIEVEMENT_POINT_INFO_GOT})
        m_conns += dapi.addEventListener(
            type, [this](platform::Event& e) { onFriendDataReceived(static_cast<DAPIEvent&>(e)); });
    auto& fb = FacebookManager::getInstance();
    m_conns += fb.addEventListener(FacebookEvent::Logon, [this](platform::Event&) { onFacebookLogon(); });
    m_conns += fb.addEventListener(FacebookEvent::InAppFriendsDataCompleted,
                                   [this](platform::Event&) { onFacebookInAppFriendListReady(); });
    m_conns += fb.addEventListener(FacebookEvent::Logout, [this](platform::Event&) { onFacebookLogout(); });
    m_btnTimer = std::make_shared<platform::Timer>(TIMER_PERIOD_MS);
    m_weekTimer = std::make_shared<platform::Timer>(TIMER_PERIOD_MS);
    m_conns += m_btnTimer->addEventListener(platform::TimerEvent::TIMER,
                                            [this](platform::Event&) { onBtnCoolDownStatusTimer(); });
    m_conns += m_weekTimer->addEventListener(platform::TimerEvent::TIMER,
                                             [this](platform::Event&) { onScheduledWeeklyTournamentRefresh(); });
    m_btnTimer->start();
    m_weekTimer->start();
}

LeaderBoardManager::~LeaderBoardManager() {
    if (m_btnTimer) m_btnTimer->stop();
    if (m_weekTimer) m_weekTimer->stop();
}

bool LeaderBoardManager::friendListGot() { return friendListFlag(); }

std::string LeaderBoardManager::myQid() const { return local().curUserQid(); }

// Works in whole Unix seconds: the clock's milliseconds are cut off by the integer division before
// the next reset is computed.
double LeaderBoardManager::getLeaderboardResetTime() {
    const int64_t nowSeconds = platform::Scheduler::current().clock().epochMs() / 1000;
    return static_cast<double>(
        DAPI::nextResetAfter(nowSeconds, static_cast<int64_t>(GameConfig::LEADERBOARD_RESET_TIME)));
}

double LeaderBoardManager::timeLeftBeforeNextLeaderBoardReset() {
    // The reset time is in seconds and the clock in milliseconds, hence the factor. With a reset
    // at 1000 s and the clock at 999500 ms, 500 ms are left.
    return getLeaderboardResetTime() * 1000 - static_cast<double>(platform::Scheduler::current().clock().epochMs());
}

// With no user or no saved row the result is 0, which lies before a real reset time, so
// myWeeklyBest treats the stored score as an earlier week's.
double LeaderBoardManager::savedResetTime() const {
    if (local().curUserQid().empty()) return 0;
    const auto row = local().getCoreDataCurUser(SAVED_LEADERBOARD_RESET_TIME);
    return row ? row->num_val() : 0;
}

// ---- the player's own values -------------------------------------------------------------

double LeaderBoardManager::myScore() const {
    const auto& ldm = local();
    if (ldm.curUserQid().empty()) {
        engine::TestConsole::FATAL("LeaderBoardManager.getMyScore() Fail to get cur user qid!");
        return -1;
    }
    // A missing row gives -1 without a log entry; only a missing user is logged.
    const auto row = ldm.getScore(ldm.curUserQid());
    return row ? row->weekly_high_score : -1;
}

double LeaderBoardManager::myWeeklyBest() const {
    const double stored = myScore();
    // Both 0 and the -1 of a missing row or user end here as 0, so callers never see a negative
    // best.
    if (stored <= 0) return 0;
    // A marker before this week's end means the score is an earlier week's.
    return savedResetTime() >= getLeaderboardResetTime() ? stored : 0;
}

void LeaderBoardManager::setMyScore(double score) {
    auto row = myRow();
    if (!row) {
        engine::TestConsole::FATAL("LeaderBoardManager.setMyScore faid to get local buffered my score uid=" +
                                   local().curUserQid());
        return;
    }
    auto marker = local().getCoreDataCurUser(SAVED_LEADERBOARD_RESET_TIME);
    const double now = getLeaderboardResetTime();
    double saved = marker->num_val();
    // A marker that was never set or is unusable is started at the running week. The stored score
    // then counts as this week's, and only a higher one replaces it below.
    if (!std::isfinite(saved) || saved <= 0) {
        saved = now;
        marker->updateNumValue(now);
        marker->saveToDB();
    }
    const int32_t v = platform::toInt32(score);
    bool changed = false;
    // The week first: a stored score of an earlier week gives way to any
    // score, and the marker moves with it, so a higher score never leaves a
    // stale marker behind for a lower one to replace later in the week.
    if (now > saved) {
        // With a marker of 1000, a running week ending at 2000 and 900 stored, a new score of 50
        // is still taken, and the marker becomes 2000. A later 40 in that week then falls to the
        // other branch and is ignored.
        row->weekly_high_score = v;
        row->saveToDB();
        marker->updateNumValue(now);
        marker->saveToDB();
        changed = true;
    } else if (v > row->weekly_high_score) {
        row->weekly_high_score = v;
        row->saveToDB();
        changed = true;
    }
    // An equal or lower score within the same week writes nothing and leaves the screen alone.
    if (changed) {
        sortByScore();
        refreshScore();
    }
}

double LeaderBoardManager::myKalith() const {
    const auto row = local().getScore(local().curUserQid());
    return row ? row->kalith_collect : -1;
}

void LeaderBoardManager::setMyKalith(double count) {
    auto row = myRow();
    if (!row) {
        engine::TestConsole::FATAL("LeaderBoardManager.saveMyKalith ,faid to get local buffered my score uid=" +
                                   local().curUserQid());
        return;
    }
    const int32_t v = platform::toInt32(count);
    // A smaller count is logged but still stored. The board's tables are not reloaded here, so
    // getKalithByQid gives the previous count until the next load.
    if (v < row->kalith_collect)
        engine::TestConsole::FATAL("LeaderBoardManager.saveMyKalith , new kalith less than existing " +
                                   std::to_string(v) + " " + std::to_string(row->kalith_collect));
    row->kalith_collect = v;
    row->saveToDB();
}

double LeaderBoardManager::myAchievementPoint() const {
    const auto row = local().getScore(local().curUserQid());
    return row ? row->achievement_point : -1;
}

void LeaderBoardManager::setMyAchievementPoint(double points) {
    auto row = myRow();
    if (!row) {
        engine::TestConsole::FATAL(
            "LeaderBoardManager.saveMyAchievementPoint ,faid to get local buffered my score uid=" +
            local().curUserQid());
        return;
    }
    const int32_t v = platform::toInt32(points);
    const int32_t before = row->achievement_point;
    // Unlike the kalith count, a smaller total stops here: nothing is stored or submitted.
    if (v < before) {
        engine::TestConsole::FATAL("LeaderBoardManager.saveMyAchievementPoint , new point less than existing " +
                                   std::to_string(v) + " " + std::to_string(before));
        return;
    }
    // The rank before: from the tables as they hold the previous points.
    if (v == before) {
        // Every launch sets the same total: the service hears it again (an
        // earlier send may have failed), the database has it already.
        DAPIManagerMobile::getInstance().updateMyDAPIAchievementPoint(v);
        return;
    }
    // The old rank has to be read before the row changes, because refreshScore below rebuilds the
    // tables from the rows and the previous total is then gone.
    const int oldRank = getMyRankByAchievementPoint();
    row->achievement_point = v;
    row->saveToDB();
    DAPIManagerMobile::getInstance().updateMyDAPIAchievementPoint(v);
    sortByAchievementPoint();
    refreshScore();
    // Sent after the reload, so a listener that asks the board for points or ranks gets the new
    // values.
    dispatchEvent(LeaderBoardEvent(LeaderBoardEvent::ACHIEVEMENT_POINT_UPDATED));
    const int newRank = getMyRankByAchievementPoint();
    // A smaller number is a better rank. Going from 40 to 60 points with friends at 50 and 80
    // moves the player from 3 to 2. A friend level with the old total does not count as higher, so
    // passing only such friends leaves the rank unchanged and ends here.
    if (oldRank <= newRank) return;
    // The friends just passed: their points lay at or above the old total
    // and lie below the new one.
    std::vector<std::string> passed;
    for (const auto& id : FacebookManager::getInstance().getFriendQids()) {
        if (id.empty()) continue;
        const int p = valueOf(m_achievement_points, id);
        if (p >= before && p < v) passed.push_back(id);
        // Ten ids at most, taken in friend-list order and not by points.
        if (passed.size() >= 10) break;
    }
    // The rank can improve with nobody passed: going from 40 to 60 with one friend at exactly 60
    // moves the player from 2 to 1, yet that friend is level and not below.
    if (passed.empty()) return;
    PushNotificationManager::getInstance().sendNotification(PushNotificationManager::Type_AchievementSurpassed, passed);
    TrackManager::getInstance().messageToQIDList(passed, "app_pn", "achievement_surpassed", "8");
}

void LeaderBoardManager::resetMyWeeklyScore() {
    if (auto row = myRow()) {
        // The week marker keeps its value and nothing is submitted; only the local row and the
        // board change.
        row->weekly_high_score = 0;
        row->saveToDB();
        refreshScore();
    }
}

// ---- the score service -------------------------------------------------------------------

void LeaderBoardManager::saveMyScoreToDAPI() {
    auto row = myRow();
    if (!row) return;
    const std::string me = local().curUserQid();
    if (me == engine::LocalDataManager::LOCAL_DEVICE) return;  // nobody to submit for
    // Marked before the request goes out, so a refusal or an answer that never comes leaves the
    // best waiting for the next sync.
    m_unsentFor = me;
    // On disk too: a best refused before a restart still goes at the next start's sync.
    markBestUnsent(true);
    // The callback holds the user id by value and fetches the board again instead of capturing
    // this, since the answer may come after the user has changed.
    DAPIManagerMobile::getInstance().updateMyDAPIScore(row->weekly_high_score, [me](bool ok) {
        auto& board = LeaderBoardManager::getInstance();
        // A success counts only while the board still waits on behalf of the same user; otherwise
        // the marks stay as they are.
        if (!ok || board.m_unsentFor != me) return;
        board.m_unsentFor.clear();
        // markBestUnsent writes to the current user's row, so the mark on disk is cleared only
        // while that is still the user whose best was sent.
        if (local().curUserQid() == me) board.markBestUnsent(false);
    });
}

void LeaderBoardManager::markBestUnsent(bool unsent) {
    if (auto row = local().getCoreDataCurUser(SAVED_BEST_UNSENT)) {
        row->updateNumValue(unsent ? 1 : 0);
        row->saveToDB();
    }
}

void LeaderBoardManager::sync() {
    const std::string cur = local().curUserQid();
    // After a restart the memory mark is empty, so it is restored from the current user's saved
    // row. The device's own user is left out because nothing is submitted for it.
    if (m_unsentFor.empty() && !cur.empty() && cur != engine::LocalDataManager::LOCAL_DEVICE)
        if (auto row = local().getCoreDataCurUser(SAVED_BEST_UNSENT); row && row->num_val() != 0) m_unsentFor = cur;
    // A best the service has not taken yet goes again, for the user it belongs to.
    if (!m_unsentFor.empty()) {
        // For a different user only the memory mark is dropped. The mark on disk stays with its
        // owner and is picked up by a sync once that user is current again.
        if (m_unsentFor == local().curUserQid())
            saveMyScoreToDAPI();
        else
            m_unsentFor.clear();
    }
    // The answers come back as the two friend events and are stored by onFriendDataReceived.
    auto& dapi = DAPIManagerMobile::getInstance();
    dapi.queryFriendScoreFromDAPI();
    dapi.queryFriendAchievementPointFromDAPI();
}

void LeaderBoardManager::SYNC_ON_APP_ACTIVE() {
    getInstance();  // the board follows the login from the first activation on
    const std::string me = local().curUserQid();
    if (me.empty()) {
        engine::TestConsole::FATAL("LeaderBoardManager.SYNC_ON_APP_ACTIVE my qid not accessible");
        return;
    }
    if (me == engine::LocalDataManager::LOCAL_DEVICE) return;
    // The own score is asked for even without a Facebook login or friend list; the friends' values
    // need both, as the test below requires.
    DAPIManagerMobile::getInstance().queryMyScoreFromDAPI();
    const auto& fb = FacebookManager::getInstance();
    if (fb.LoginState == FacebookManager::LoginState_Logon && friendListGot()) getInstance().sync();
}

void LeaderBoardManager::onMyDataReceived(const DAPIEvent& e) {
    if (!e.myInfo) {
        engine::TestConsole::FATAL("LeaderBoardManager.onMyDataReceived DAPI Event with NO data");
        return;
    }
    const auto& item = *e.myInfo;
    const std::string me = local().curUserQid();
    if (item.qid != me) {
        // Asked for a user who is no longer current: it must not become this user's value.
        engine::TestConsole::FATAL("LeaderBoardManager.onMyDataReceived qid miss match " + item.qid + " " + me);
        return;
    }
    // The values go through the setters, so their rules apply: a lower score from the service does
    // not replace a higher one of the same week, and a smaller points total is refused.
    if (item.type == DAPIItemData::SCORE)
        setMyScore(item.score);
    else if (item.type == DAPIItemData::ACHIEVEMENT_POINT)
        setMyAchievementPoint(item.achievementPoint);
    else
        engine::TestConsole::FATAL("LeaderBoardManager.onMyDataReceived unknown data type " + item.type);
    // Reloads even when the setter found nothing to change.
    refreshScore();
}

void LeaderBoardManager::onFriendDataReceived(const DAPIEvent& e) {
    if (!e.friendInfo) {
        engine::TestConsole::FATAL("LeaderBoardManager.onFriendDataReceived DAPI Event with NO data");
        return;
    }
    std::string expected;
    if (e.type() == DAPIEvent::DAPI_FRIEND_SCORE_INFO_GOT)
        expected = DAPIItemData::SCORE;
    else if (e.type() == DAPIEvent::DAPI_FRIEND_ACHIEVEMENT_POINT_INFO_GOT)
        expected = DAPIItemData::ACHIEVEMENT_POINT;
    else
        engine::TestConsole::FATAL("LeaderBoardManager.onFriendDataReceived unknown event type");
    // Only scores belong to a week, so achievement points never trigger this step. It has to come
    // before the loop, so that the scores just received are written after the reset and not wiped
    // by it.
    if (expected == DAPIItemData::SCORE) {
        auto marker = local().getCoreDataCurUser(SAVED_LEADERBOARD_RESET_TIME);
        const double r = getLeaderboardResetTime();
        if (r > marker->num_val()) {
            // Moving the marker also makes setMyScore treat the stored own score as this week's
            // from here on.
            marker->updateNumValue(r);
            marker->saveToDB();
            local().resetBufferedScore();
        }
    }
    for (const auto& item : *e.friendInfo) {
        // An item of the wrong kind is skipped on its own; the rest of the list is still stored.
        if (item.type != expected) {
            engine::TestConsole::FATAL("LeaderBoardManager.onFriendDataReceived event & data type miss match " +
                                       e.type() + " " + item.type);
            continue;
        }
        if (expected == DAPIItemData::SCORE)
            local().saveScoreByQid(item.score, item.qid);
        else
            local().saveAchievementPointByQid(item.achievementPoint, item.qid);
    }
    refreshScore();
}

void LeaderBoardManager::onFacebookLogon() {
    // A new login starts without a friend list, so both flags drop until
    // onFacebookInAppFriendListReady sets them. The activation sync therefore does not query
    // friends on the strength of the previous login's list.
    m_in_app_friend_list_got = friendListFlag() = false;
    // The message centre loads its page at every login, for the button's count.
    InboxManager::getInstance().init();
    const auto& fb = FacebookManager::getInstance();
    if (fb.LoginState == FacebookManager::LoginState_Logon && !fb.qid.empty()) {
        refreshScore();
        withScreen([](LeaderBoardScreenHooks& s) { s.hideFacebookLoginBtn(); });
    }
}

void LeaderBoardManager::onFacebookInAppFriendListReady() {
    // Set before the calls below, because SYNC_ON_APP_ACTIVE checks the flag through
    // friendListGot.
    m_in_app_friend_list_got = friendListFlag() = true;
    refreshScore();
    sync();
    SYNC_ON_APP_ACTIVE();
}

void LeaderBoardManager::onFacebookLogout() {
    InboxManager::getInstance().setIsInitted(false);
    resetCurLocalUser();
    refreshScore();
    withScreen([](LeaderBoardScreenHooks& s) { s.showFacebookLoginBtn(); });
}

void LeaderBoardManager::resetCurLocalUser() {
    const std::string me = local().curUserQid();
    // Only the device's own row may be zeroed. At logout this relies on the current user already
    // being the device user; a signed-in user's row is refused and keeps its values.
    if (me != engine::LocalDataManager::LOCAL_DEVICE) {
        engine::TestConsole::FATAL("LeaderBoardManager.resetCurLocalUser reset of user '" + me + "' is not allowed!");
        return;
    }
    auto row = local().getScore(me);
    if (!row) {
        engine::TestConsole::FATAL("LeaderBoardManager.resetCurLocalUser fail to access local buffered score");
        return;
    }
    row->weekly_high_score = row->kalith_collect = row->achievement_point = 0;
    row->saveToDB();
}

void LeaderBoardManager::onScheduledWeeklyTournamentRefresh() {
    // A week changes only when the reset instant moves on: a clock set back
    // stays in (or before) the week already seen and clears nothing.
    // The first tick only learns the week (the offset is configured by then).
    const double r = getLeaderboardResetTime();
    if (m_prev_reset_time > 0 && r > m_prev_reset_time) {
        // The rows are reset before the board reloads and before the service is asked, so fresh
        // answers land on the new week. The saved marker is not moved here; setMyScore or
        // onFriendDataReceived does that later.
        local().resetBufferedScore();
        refreshScore();
        sync();
        DAPIManagerMobile::getInstance().queryMyScoreFromDAPI();
    }
    // Keeps the latest week seen. If 2000 was seen and the clock is set back so that r is 1000,
    // 2000 stays, and the return to 2000 does not count as a new week.
    m_prev_reset_time = std::max(m_prev_reset_time, r);
    withScreen([](LeaderBoardScreenHooks& s) { s.refreshWeeklyTournament(); });
}

void LeaderBoardManager::onBtnCoolDownStatusTimer() {
    withScreen([](LeaderBoardScreenHooks& s) { s.refreshBtnVisible(); });
}

// ---- the loaded board --------------------------------------------------------------------

void LeaderBoardManager::ensureLoaded() const {
    // The board follows the current user and the friend list of the moment.
    if (!m_loaded || m_loadedFor != local().curUserQid() ||
        m_loadedFriends != FacebookManager::getInstance().getFriendQids())
        loadFromLocalData();
}

void LeaderBoardManager::loadFromLocalData() const {
    auto& ldm = local();
    // The user and friend list are remembered as the key that ensureLoaded compares against, and
    // the sorts below work from these copies.
    m_loadedFor = ldm.curUserQid();
    m_loadedFriends = FacebookManager::getInstance().getFriendQids();
    m_scores.clear();
    m_kaliths.clear();
    m_achievement_points.clear();
    std::vector<std::string> ids = m_loadedFriends;
    ids.push_back(m_loadedFor);
    // A user without a row gets no entry in the tables, which valueOf reports as -1; the id still
    // appears in both orders.
    for (const auto& id : ids)
        if (auto row = ldm.getScore(id)) {
            m_scores[id] = row->weekly_high_score;
            m_kaliths[id] = row->kalith_collect;
            m_achievement_points[id] = row->achievement_point;
        }
    m_loaded = true;
    sortByScore();
    sortByAchievementPoint();
    // A shorter list (another user's) brings a page start back within it.
    const int lastStart = std::max(0, static_cast<int>(ids.size()) - PAGE_SIZE);
    m_score_page_start_pos = std::min(m_score_page_start_pos, lastStart);
    m_achievement_point_page_start_pos = std::min(m_achievement_point_page_start_pos, lastStart);
}

std::string LeaderBoardManager::nameOf(const std::string& qid) const {
    if (qid == engine::LocalDataManager::LOCAL_DEVICE) return "Anonymous";
    if (auto f = local().getSnInfoFriendByQid(qid); f && !f->user_name().empty()) return f->user_name();
    return "Player";
}

void LeaderBoardManager::sortByScore() const {
    const std::string me = m_loadedFor;
    auto ids = m_loadedFriends;
    ids.push_back(me);
    std::map<std::string, std::string> names;
    // Names are looked up once per id before sorting, so the comparator does not go back to the
    // local data for each comparison.
    for (const auto& id : ids) names[id] = nameOf(id);
    std::stable_sort(ids.begin(), ids.end(), [&](const std::string& a, const std::string& b) {
        const int sa = valueOf(m_scores, a), sb = valueOf(m_scores, b);
        if (sa != sb) return sa > sb;
        // On equal scores the player comes first, then the others by name. With Bob at 90 and Ann
        // and the player at 70, the order is Bob, player, Ann, which agrees with the rank of 2
        // from getMyRankByScore. Testing b as well keeps the comparison false for two equal ids,
        // as the sort requires.
        if (a == me || b == me) return a == me && b != me;
        return names[a] < names[b];
    });
    m_qid_list_order_by_score = std::move(ids);
}

void LeaderBoardManager::sortByAchievementPoint() const {
    const std::string me = m_loadedFor;
    auto ids = m_loadedFriends;
    ids.push_back(me);
    std::stable_sort(ids.begin(), ids.end(), [&](const std::string& a, const std::string& b) {
        const int pa = valueOf(m_achievement_points, a), pb = valueOf(m_achievement_points, b);
        if (pa != pb) return pa > pb;
        // The player again leads a tie, but names play no part: the stable sort leaves other tied
        // friends in friend-list order.
        return a == me && b != me;
    });
    m_qid_list_order_by_achievement_point = std::move(ids);
}

void LeaderBoardManager::refreshScore() {
    // Reloads unconditionally, since ensureLoaded notices a changed user or friend list but not
    // changed row values. It comes first so that the steps after it see the new tables.
    loadFromLocalData();
    CallToActionManager::getInstance().caculateCurrentCTA();
    withScreen([](LeaderBoardScreenHooks& s) { s.refresh(); });
}

int LeaderBoardManager::getScoreByQid(const std::string& qid) const {
    ensureLoaded();
    return valueOf(m_scores, qid);
}

int LeaderBoardManager::getKalithByQid(const std::string& qid) const {
    ensureLoaded();
    return valueOf(m_kaliths, qid);
}

int LeaderBoardManager::getAchievementPointByQid(const std::string& qid) const {
    ensureLoaded();
    return valueOf(m_achievement_points, qid);
}

int LeaderBoardManager::getMyRankByScore() const {
    ensureLoaded();
    if (m_loadedFor.empty()) throw std::logic_error("Fail to get my qid");
    const int mine = valueOf(m_scores, m_loadedFor);
    int higher = 0;
    // Counted from the friend list instead of read from the sorted order, so friends with the same
    // score share a rank. With friends at 90, 70 and 70 and the player at 70, the rank is 2.
    for (const auto& id : m_loadedFriends)
        if (!id.empty() && valueOf(m_scores, id) > mine) ++higher;
    return 1 + higher;
}

int LeaderBoardManager::getMyRankByAchievementPoint() const {
    ensureLoaded();
    // setMyAchievementPoint cannot reach this throw through an empty user, because it returns
    // earlier when myRow finds none.
    if (m_loadedFor.empty()) throw std::logic_error("Fail to get my qid");
    const int mine = valueOf(m_achievement_points, m_loadedFor);
    int higher = 0;
    for (const auto& id : m_loadedFriends)
        if (!id.empty() && valueOf(m_achievement_points, id) > mine) ++higher;
    return 1 + higher;
}

std::optional<std::string> LeaderBoardManager::getFriendQidForNearestHigherScore(int score) const {
    ensureLoaded();
    std::optional<std::string> best;
    int64_t margin = 0;
    for (const auto& id : m_loadedFriends) {
        if (id.empty() || id == m_loadedFor) continue;
        const int s = valueOf(m_scores, id);
        if (s <= score) continue;
        // Widened to 64 bits because the difference of two ints can exceed int, as with 2000000000
        // and -2000000000.
        const int64_t d = static_cast<int64_t>(s) - score;
        // The strict comparison keeps the earlier friend on a tie: for a score of 100 and friends
        // at 130, 120 and 120, the second one is returned.
        if (!best || d < margin) {
            best = id;
            margin = d;
        }
    }
    return best;
}

std::optional<std::string> LeaderBoardManager::getQidByRankOfScore(int rank) const {
    ensureLoaded();
    if (m_qid_list_order_by_score.empty()) throw std::logic_error("Empty qid list!");
    // The range is checked before the cast, where a rank of 0 would otherwise wrap to a huge
    // index.
    if (rank < 1 || rank > static_cast<int>(m_qid_list_order_by_score.size())) return std::nullopt;
    return m_qid_list_order_by_score[static_cast<size_t>(rank - 1)];
}

namespace {

std::vector<std::string> pageOf(const std::vector<std::string>& all, int start) {
    // Both ends are clamped to the list, so a negative start reads from the top and a start past
    // the end gives an empty page.
    const size_t from = std::min(all.size(), static_cast<size_t>(std::max(0, start)));
    const size_t to = std::min(all.size(), from + LeaderBoardManager::PAGE_SIZE);
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.begin() + static_cast<std::ptrdiff_t>(to)};
}

// Returns whether the page moved. With 45 ids and a start of 25 it goes to 5, then to 0, and after
// that returns false.
bool pageUp(int n, int& start) {
    if (n <= LeaderBoardManager::PAGE_SIZE || start == 0) return false;
    start = std::max(0, start - LeaderBoardManager::PAGE_SIZE);
    return true;
}

bool pageDown(int n, int& start) {
    constexpr int size = LeaderBoardManager::PAGE_SIZE;
    // Stops when the current page already reaches the end. With 45 ids the starts run 0, 20, 25:
    // the step to 40 is pulled back to 25, and 45 - 25 leaves nothing further to show.
    if (n <= size || n - start <= size) return false;
    start += size;
    if (start + size > n) start = n - size;  // the last page is a full one
    return true;
}

}  // namespace

std::vector<std::string> LeaderBoardManager::getFriendQidsOrderByScore() const {
    ensureLoaded();
    return pageOf(m_qid_list_order_by_score, m_score_page_start_pos);
}

std::vector<std::string> LeaderBoardManager::getFriendQidsOrderByAchievementPoint() const {
    ensureLoaded();
    return pageOf(m_qid_list_order_by_achievement_point, m_achievement_point_page_start_pos);
}

bool LeaderBoardManager::pageUpScore() {
    ensureLoaded();
    return pageUp(static_cast<int>(m_qid_list_order_by_score.size()), m_score_page_start_pos);
}

bool LeaderBoardManager::pageDownScore() {
    ensureLoaded();
    return pageDown(static_cast<int>(m_qid_list_order_by_score.size()), m_score_page_start_pos);
}

// The points page has its own start, so paging here does not move the score page.
bool LeaderBoardManager::pageUpAchievementPoint() {
    ensureLoaded();
    return pageUp(static_cast<int>(m_qid_list_order_by_achievement_point.size()), m_achievement_point_page_start_pos);
}

bool LeaderBoardManager::pageDownAchievementPoint() {
    ensureLoaded();
    return pageDown(static_cast<int>(m_qid_list_order_by_achievement_point.size()), m_achievement_point_page_start_pos);
}

std::vector<std::string> passedFriends(const std::vector<std::string>& page, const std::string& me, size_t limit) {
    std::vector<std::string> out;
    auto it = std::find(page.begin(), page.end(), me);
    // A player who is not on the given page has nobody after them to tell, so the result is empty.
    if (it == page.end()) return out;
    // Empty ids do not use up the limit. For a page of A, me, an empty id, B, C and a limit of 1,
    // the result is B.
    for (++it; it != page.end() && out.size() < limit; ++it)
        if (!it->empty()) out.push_back(*it);
    return out;
}

}  // namespace qrx
