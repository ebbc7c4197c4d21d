/*
 * Takes the scores of the week that just ended from the score service to a stored record, then to
 * a page the player closes. A timer, the friend-list event and CHECK all lead to check(), which
 * queries when the user's rows show the week neither buffered nor processed. The reply is sorted,
 * the player's rank is found, and the record is written to the core rows. showPrompt() later reads
 * those rows and puts the page up through the Screens hooks; Later or Share closes it and marks
 * the week processed. The two metric rows carry the state across runs, so their comparison decides
 * what happens next.
 */
#include "Game/Managers/WeeklyTournament/ResultPageManager.h"
#include "platform/codec/Json.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Engine/GlobalEngine.h"
#include "Engine/LocalDB/DbInfoCore.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/Test/TestConsole.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/DAPIManagerMobile.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Managers/TrackManager.h"
#include "QLocalization/QLoc.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Timer.h"

namespace qrx {

namespace {

const char* const SECTION = "ResultPageManager";

engine::LocalDataManager& local() { return engine::LocalDataManager::getInstance(); }

// An entry that is no object, has no value or has an unreadable one counts as 0, so it still takes
// part in the sort.
int64_t wholeValue(const nlohmann::json& entry) {
    if (!entry.is_object()) return 0;
    const auto v = entry.find("value");
    return v == entry.end() ? 0 : DAPIManagerMobile::readValue(*v).value_or(0);
}

// An empty result stands for a missing or non-text qid; processDAPIResult treats that as a broken
// entry.
std::string qidOf(const nlohmann::json& entry) {
    if (!entry.is_object()) return {};
    const auto q = entry.find("qid");
    return q != entry.end() && q->is_string() ? q->get<std::string>() : std::string();
}

double nowMs() { return static_cast<double>(platform::Scheduler::current().clock().nowMs()); }

}  // namespace

// The hooks live in one static object. At a process reset they go back to their defaults, under
// which no leaderboard counts as visible and showPrompt does nothing.
ResultPageManager::Screens& ResultPageManager::screens() {
    static Screens s;
    static const platform::ProcessResetHook hook([] { s = Screens{}; });
    return s;
}

ResultPageManager::ResultPageManager() {
    m_timer = std::make_shared<platform::Timer>(CHECK_INTERVAL);
    m_conns += m_timer->addEventListener(platform::TimerEvent::TIMER, [this](platform::Event&) { check(); });
    m_timer->start();
    // The first check makes the board, so its friend-list listener runs before ours.
    check();
    // Set after the check above, so that the CHECK call that made the manager does not run a
    // second one straight away.
    m_checkedOnCreation = true;
    auto& fb = FacebookManager::getInstance();
    m_conns += fb.addEventListener(FacebookEvent::InAppFriendsDataCompleted, [this](platform::Event&) { check(); });
    m_conns += fb.addEventListener(FacebookEvent::Logout, [this](platform::Event&) { clear(); });
}

ResultPageManager::~ResultPageManager() {
    if (m_timer) m_timer->stop();
}

void ResultPageManager::CHECK() {
    auto& m = getInstance();
    // A manager made by this call has just checked.
    if (std::exchange(m.m_checkedOnCreation, false)) return;
    m.check();
}

void ResultPageManager::SHOW_PROMPT() { getInstance().showPrompt(); }

// Without a current user there is no row to ask, so the text is blank, the same as for a key that
// was never set.
std::string ResultPageManager::keyText(const char* key) {
    if (local().curUserQid().empty()) return {};
    return local().getCoreDataCurUser(key)->str_val();
}

void ResultPageManager::setKeyText(const char* key, const std::string& value) {
    auto row = local().getCoreDataCurUser(key);
    row->updateStrValue(value);
    row->saveToDB();
}

// The reset time is in seconds and 604800 is one week of them. A reset time of 1356505200 gives
// "score_1355900400".
std::string ResultPageManager::getLatestWeeklyTournamentScoreMetric() {
    return "score_" + std::to_string(static_cast<int64_t>(LeaderBoardManager::getLeaderboardResetTime()) - 604800);
}

// A week that is buffered but not yet processed is not asked again; it waits for showPrompt. When
// the friend list is not ready the call just ends, and the friend-list event or the next timer
// tick tries again. The player's own qid is added because the friends' list alone would give no
// rank.
void ResultPageManager::check() {
    if (local().curUserQid().empty()) return;
    const std::string metric = getLatestWeeklyTournamentScoreMetric();
    if (keyText(KEY_LAST_PROCESSED_METRIC) == metric) return;
    if (keyText(KEY_LATEST_BUFFERED_METRIC) == metric) return;
    if (!LeaderBoardManager::getInstance().friendListReady()) return;
    std::vector<std::string> ids = FacebookManager::getInstance().getFriendQids();
    ids.push_back(local().curUserQid());
    queryDAPI(metric, ids);
}

void ResultPageManager::queryDAPI(const std::string& metric, const std::vector<std::string>& qids) {
    const double now = nowMs();
    // Limits queries to one in 50 minutes (10 times 300000 ms), although the timer ticks every 5.
    // The stamp is set when the request starts, not when it is answered, so a failed query also
    // waits out this time.
    if (m_dapi_request_time_stamp && now - *m_dapi_request_time_stamp <= DAPI_QUERY_TIME_OUT) return;
    m_dapi_request_time_stamp = now;
    // Kept for the reply: processDAPIResult files the result under this metric and reads none from
    // the reply itself.
    m_saved_metric = metric;
    auto request = BaseMobileRequest::create([](const Json& reply) { getInstance().onDAPIQuerySuccess(reply); },
                                             [] { engine::GlobalEngine::log(SECTION, "query failed"); });
    request->StartRequest(QIDManager::getUserKey(), "Score", "Default",
                          {{"type", "get"}, {"qids", Json(qids).dump()}, {"metric", metric}});
}

// Anything but an array leaves the rows untouched, so the week stays open and a later check can
// ask for it again.
void ResultPageManager::onDAPIQuerySuccess(const Json& reply) {
    if (!reply.is_array()) {
        engine::GlobalEngine::log(SECTION, "reply ignored " + reply.dump());
        return;
    }
    processDAPIResult(reply);
}

// Two missing entries, or two equal ones that are both not the player's, compare false both ways,
// as a sort order requires. With a friend at 50, the player at 50 and another friend at 80, the
// order is 80, player, friend.
bool ResultPageManager::compDAPIItem(const Json& a, const Json& b, const std::string& me) {
    if (a.is_null() != b.is_null()) return b.is_null();
    if (a.is_null()) return false;
    const int64_t va = wholeValue(a), vb = wholeValue(b);
    if (va != vb) return va > vb;
    return qidOf(a) == me && qidOf(b) != me;
}

void ResultPageManager::processDAPIResult(const Json& reply) {
    const std::string me = local().curUserQid();
    if (me.empty()) return;
    // The throws below for broken entries come before any row is written, so such a reply leaves
    // the week unbuffered.
    try {
        std::vector<Json> entries(reply.begin(), reply.end());
        std::stable_sort(entries.begin(), entries.end(),
                         [&me](const Json& a, const Json& b) { return compDAPIItem(a, b, me); });
        int64_t rank = 0, score = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            // Missing entries sort last, so reaching one here means that no entry before it was
            // the player's.
            if (entries[i].is_null()) throw std::runtime_error("empty item " + std::to_string(i) + " ");
            const std::string qid = qidOf(entries[i]);
            if (qid.empty()) throw std::runtime_error("bad qid " + std::to_string(i) + " ");
            if (qid == me) {
                // Places start at 1. As the player sorts first among equals, a tie costs no place:
                // values 80, 50, 50 with the player at 50 give rank 2.
                rank = static_cast<int64_t>(i) + 1;
                score = wholeValue(entries[i]);
                break;
            }
        }
        if (rank == 0) {
            // Without the player's entry the week has no result to show:
            // dealt with, no page, no medal.
            engine::GlobalEngine::log(SECTION, "no entry of the player for " + m_saved_metric);
            setKeyText(KEY_LAST_PROCESSED_METRIC, m_saved_metric);
            return;
        }
        Json top3 = Json::array();
        // Checks the entries again because the search above stops at the player: with the player
        // first, the second and third have not been looked at. Fewer than three entries give a
        // shorter list.
        for (size_t i = 0; i < std::min<size_t>(3, entries.size()); ++i) {
            if (entries[i].is_null()) throw std::runtime_error("top 3 empty item " + std::to_string(i) + " ");
            const std::string qid = qidOf(entries[i]);
            if (qid.empty()) throw std::runtime_error("top 3 bad qid " + std::to_string(i) + " ");
            top3.push_back({{"score", wholeValue(entries[i])}, {"qid", qid}});
        }
        const Json record = {{"metric", m_saved_metric},
                             {"my_rank", rank},
                             {"my_score", score},
                             {"top_3", top3},
                             {"num", static_cast<int64_t>(entries.size())}};
        setKeyText(KEY_LATEST_BUFFERED_METRIC, m_saved_metric);
        setKeyText(KEY_LATEST_BUFFERED_DATA, record.dump());
        // A week with three entries or fewer is marked processed at once, which makes showPrompt
        // pass over it although its record is stored.
        if (static_cast<int>(entries.size()) < MIN_ENTRIES) setKeyText(KEY_LAST_PROCESSED_METRIC, m_saved_metric);
        static const char* const medals[] = {"trophy_gold", "trophy_silver", "trophy_cropper"};
        if (rank >= 1 && rank <= 3) TrackManager::getInstance().milestone("trophy", medals[rank - 1]);
    } catch (const std::exception& e) {
        engine::TestConsole::FATAL(std::string("ResultPageManager.processDAPIResult error ") + e.what());
    }
}

int64_t ResultPageManager::bufferedRank() {
    const Json record = platform::Json::parseOrDiscarded<Json>(keyText(KEY_LATEST_BUFFERED_DATA));
    if (!record.is_object()) return 0;
    const auto r = record.find("my_rank");
    return r != record.end() && r->is_number_integer() ? r->get<int64_t>() : 0;
}

void ResultPageManager::countPopup(const char* level) {
    // By the stored rank: the page may have been fetched in an earlier run.
    const int64_t rank = bufferedRank();
    TrackHooks::get().count(rank >= 1 && rank <= 3 ? "win_tournament_popup" : "not_win_tournament_popup", level, "",
                            "");
}

// A page is due when a buffered week differs from the processed one. Showing it does not mark the
// week; closePage does, so a page that was up when the app ended can come up again in the next
// run.
bool ResultPageManager::showPrompt() {
    if (local().curUserQid().empty() || !screens().leaderboardVisible()) return false;
    const std::string buffered = keyText(KEY_LATEST_BUFFERED_METRIC);
    if (buffered.empty() || buffered == keyText(KEY_LAST_PROCESSED_METRIC)) return false;
    const std::string record = keyText(KEY_LATEST_BUFFERED_DATA);
    if (record.empty()) {
        engine::TestConsole::FATAL("ResultPageManager.showPrompt buffered data blank");
        return false;
    }
    // The leaderboard is hidden after the page is up. If the page could not be shown, the board
    // stays and the week remains due.
    if (!screens().show(record)) return false;
    screens().showLeaderboard(false);
    countPopup("view");
    return true;
}

// The week is marked before the leaderboard returns. With the mark still missing, a prompt raised
// by the returning board would find the same week due and open the page again.
void ResultPageManager::closePage() {
    screens().close();
    markCurrentResultPageProcessed();
    screens().showLeaderboard(true);
}

// Just the processed metric changes. The record stays in its row, where countPopup and
// onFlashDialogShare still read it after the page has closed.
void ResultPageManager::markCurrentResultPageProcessed() {
    setKeyText(KEY_LAST_PROCESSED_METRIC, keyText(KEY_LATEST_BUFFERED_METRIC));
}

void ResultPageManager::onFlashDialogLater() {
    closePage();
    countPopup("decline");
}

// The page closes and the week is processed before the record is read, so an unreadable record
// ends without a story and without a "send" count, but the page does not return.
void ResultPageManager::onFlashDialogShare() {
    closePage();
    const std::string text = keyText(KEY_LATEST_BUFFERED_DATA);
    const Json record = platform::Json::parseOrDiscarded<Json>(text);
    if (!record.is_object()) {
        engine::TestConsole::FATAL("ResultPageManager.onFlashDialogShare fail to share feed " + text);
        return;
    }
    auto& fb = FacebookManager::getInstance();
    const std::string name = fb.getNameByQid(local().curUserQid());
    const int64_t rank = record.value("my_rank", int64_t{0});
    const bool win = rank >= 1 && rank <= 3;
    using QLocalization::QLoc;
    // The first three places have a text each, chosen by a key ending in the rank; other places
    // share one text that takes the number.
    const std::string rankText =
        win ? QLoc::t("Dialogs", "UI_Dialog_TryToWinWeeklyPrize_Rank" + std::to_string(rank))
            : QLoc::t("Dialogs", "UI_Dialog_ResultPage_IPhone_Rank", {{"num", std::to_string(rank)}});
    const std::string kind = win ? "Win" : "Result";
    const std::string feedName = QLoc::t("Feeds", "ResultPage" + kind + "AttachmentName");
    const std::string caption = QLoc::t("Feeds", "ResultPage" + kind + "AttachmentCaption", {{"name", name}});
    const std::string desc =
        QLoc::t("Feeds", "ResultPage" + kind + "AttachmentDesc", {{"name", name}, {"rank", rankText}});
    const auto appUrl = engine::GlobalEngine::getFlashVar("app_url");
    const std::string base = appUrl.is_string() ? appUrl.get<std::string>() : std::string();
    // The file name is joined to app_url without a separator. Rank 2 gives "week_02.png", rank 5
    // "new_high_score.png"; when app_url is no text, the bare file name is passed.
    const std::string image = base + (win ? "week_0" + std::to_string(rank) + ".png" : "new_high_score.png");
    fb.publishFeed(feedName, caption, desc, Json{{"feed", 1}}, image);
    countPopup("send");
}

// Blank rows read like rows never set, so the week counts as open again. The time of the last
// query is kept, and the 50-minute limit still holds after a logout.
void ResultPageManager::clear() {
    if (local().curUserQid().empty()) return;
    for (const char* key : {KEY_LAST_PROCESSED_METRIC, KEY_LATEST_BUFFERED_METRIC, KEY_LATEST_BUFFERED_DATA})
        setKeyText(key, "");
}

}  // namespace qrx
