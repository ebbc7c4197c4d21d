/*
 * Replays the finished weeks one request at a time to count the player's trophies, and reads the
 * friends' counts from the score service. check() starts both. The replay is a chain: queryWeek
 * asks for a week, its reply handler stores the place, moves the saved stamp on and calls
 * queryWeek again until the next reset is reached. The stamp and the per-week results sit in the
 * user's core rows, so a broken chain resumes from the stamp at a later check. recount derives the
 * totals from the stored weeks, and both halves end by dispatching TROPHY_UPDATED.
 */
#include "Game/Managers/WeeklyTournament/TrophyManager.h"
#include "platform/codec/Json.h"

#include <cmath>

#include "Engine/GlobalEngine.h"
#include "Engine/LocalDB/DbInfoCore.h"
#include "Engine/LocalDB/DbInfoScore.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/Test/TestConsole.h"
#include "Game/Classes/DAPI.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/Events/LeaderBoardEvent.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/DAPIManagerMobile.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/QIDManager.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {

const char* const SECTION = "TrophyManager";

engine::LocalDataManager& local() { return engine::LocalDataManager::getInstance(); }

// A missing or unreadable value counts as 0. That differs from the -1 used below for a player
// without a row.
int32_t wholeValue(const nlohmann::json& row) {
    const auto v = row.find("value");
    return v == row.end() ? 0 : DAPIManagerMobile::readValue(*v).value_or(0);
}

// Common way out for all requests here. A failure is logged and not retried, so a lost week query
// ends the chain until the next check.
void send(const nlohmann::json& params, std::function<void(const nlohmann::json&)> onReply, const std::string& what) {
    auto request =
        BaseMobileRequest::create(std::move(onReply), [what] { engine::GlobalEngine::log(SECTION, what + " failed"); });
    request->StartRequest(QIDManager::getUserKey(), "Score", "Default", params);
}

// The reset time comes in seconds, while the stamps here are in milliseconds.
int64_t nextResetMs() { return static_cast<int64_t>(LeaderBoardManager::getLeaderboardResetTime()) * 1000; }

// The member pointer picks the column, so one lookup serves all three places.
int trophyOf(const std::string& qid, int32_t engine::DbInfoScore::*field) {
    const auto row = local().getScore(qid);
    return row ? (*row).*field : 0;
}

}  // namespace

TrophyManager::TrophyManager() {
    engine::LocalDataManager::INIT();
    // The board marks its friend list ready on the same event: it listens first.
    LeaderBoardManager::INIT();
    m_conns += FacebookManager::getInstance().addEventListener(FacebookEvent::InAppFriendsDataCompleted,
                                                               [](platform::Event&) { CHECK(); });
}

void TrophyManager::CHECK() { getInstance().check(); }

void TrophyManager::check() {
    updateMyTrophy();
    queryFriendTrophies();
}

int TrophyManager::getTrophy1stByQid(const std::string& qid) { return trophyOf(qid, &engine::DbInfoScore::trophy_1st); }
int TrophyManager::getTrophy2ndByQid(const std::string& qid) { return trophyOf(qid, &engine::DbInfoScore::trophy_2nd); }
int TrophyManager::getTrophy3rdByQid(const std::string& qid) { return trophyOf(qid, &engine::DbInfoScore::trophy_3rd); }

// A time on the grid moves to the following week end, not to itself. With S as the first week's
// end, a time before S gives S, S gives S plus one week, and S plus one and a half weeks gives S
// plus two, as the division drops the half.
int64_t TrophyManager::nextWeekAfter(int64_t t) {
    if (t < TROPHY_INIT_TIME_STAMP) return TROPHY_INIT_TIME_STAMP;
    return TROPHY_INIT_TIME_STAMP + ((t - TROPHY_INIT_TIME_STAMP) / WEEK_MS + 1) * WEEK_MS;
}

bool TrophyManager::sessionReady() {
    return FacebookManager::getInstance().LoginState == FacebookManager::LoginState_Logon &&
           LeaderBoardManager::friendListGot();
}

// Picks up the replay where the saved stamp left it. A caught-up player passes through here too:
// once the week after the stamp is the running one, queryWeek asks nothing but still recounts,
// uploads the counts and dispatches the event.
void TrophyManager::updateMyTrophy() {
    if (!sessionReady() || local().curUserQid().empty()) return;
    const auto stamp = static_cast<int64_t>(local().getCoreDataCurUser(KEY_LAST_PROCESSED_TIME_STAMP)->num_val());
    auto buffer = local().getCoreDataCurUser(KEY_BUFFERED_WEEKLY_TOURNAMENT_RANK);
    // A stamp of 0 means that no week has been handled yet. The results are emptied along with it,
    // so the replay starts from the first week with nothing left over.
    if (stamp == 0) {
        m_buffered_weekly_tournament_result = Json::object();
        buffer->updateStrValue("{}");
        buffer->saveToDB();
        m_processing_time_stamp = TROPHY_INIT_TIME_STAMP;
        queryWeek();
        return;
    }
    if (stamp >= nextResetMs()) return;
    Json parsed = platform::Json::parseOrDiscarded<Json>(buffer->str_val());
    // Unreadable results stop the replay with the stamp unmoved. Going on with an empty set would
    // lose the weeks before the stamp, as they are not asked again.
    if (!parsed.is_object()) {
        engine::TestConsole::FATAL("TrophyManager.updateMyTrophy fail to decode buffered weekly tournament rank " +
                                   buffer->str_val());
        return;
    }
    m_buffered_weekly_tournament_result = std::move(parsed);
    m_processing_time_stamp = nextWeekAfter(stamp);
    queryWeek();
}

void TrophyManager::queryWeek() {
    const std::string me = local().curUserQid();
    if (me.empty() || me == engine::LocalDataManager::LOCAL_DEVICE) return;
    // A week whose end is not before the next reset is still running and has no final places, so
    // the chain finishes here. recount comes before saveMyTrophy because the upload reads the
    // score row that recount fills.
    if (m_processing_time_stamp >= nextResetMs()) {
        engine::GlobalEngine::log(SECTION, "replay caught up");
        recount();
        saveMyTrophy();
        LeaderBoardEvent e(LeaderBoardEvent::TROPHY_UPDATED);
        dispatchEvent(e);
        return;
    }
    std::vector<std::string> ids = FacebookManager::getInstance().getFriendQids();
    ids.push_back(me);
    // Turns the week's end back into seconds for the metric: 1355900400000 gives
    // "score_1355900400". The reply handler reverses this to learn which week was answered.
    const std::string metric =
        "score_" + std::to_string(static_cast<int64_t>(std::llround(m_processing_time_stamp / 1000.0)));
    send(
        {{"type", "getv2"}, {"qids", Json(ids).dump()}, {"metric", metric}},
        [](const Json& reply) { getInstance().onQueryHistoryWeeklyTournamentSuccess(reply); }, "query " + metric);
}

// Handles one week's reply and asks for the next. Each early return leaves the stamp where it was,
// so the chain stops and a later check asks for the same week again.
void TrophyManager::onQueryHistoryWeeklyTournamentSuccess(const Json& reply) {
    const auto metricIt = reply.is_object() ? reply.find("metric") : reply.end();
    if (!reply.is_object() || metricIt == reply.end() || !metricIt->is_string()) {
        engine::GlobalEngine::log(SECTION, "week query failed " + reply.dump());
        return;
    }
    const std::string metric = metricIt->get<std::string>();
    int64_t weekEnd = 0;
    try {
        // Skips the six characters of "score_" and goes back to milliseconds. Both a metric that
        // is too short and one without a number throw, and end in the catch below.
        weekEnd = std::stoll(metric.substr(6)) * 1000;
    } catch (const std::exception&) {
        engine::GlobalEngine::log(SECTION, "week query failed, metric " + metric);
        return;
    }
    const auto rows = reply.find("leadboard");
    if (rows == reply.end() || !rows->is_array()) {
        engine::GlobalEngine::log(SECTION, "no rows for " + metric + ", the replay waits for the next check");
        return;
    }
    const std::string me = local().curUserQid();
    if (me.empty()) return;
    auto stampRow = local().getCoreDataCurUser(KEY_LAST_PROCESSED_TIME_STAMP);
    const auto stamp = static_cast<int64_t>(stampRow->num_val());
    // A week at or before the stamp is done (a second chain's reply); any
    // other week than the one after the stamp would skip weeks.
    if (weekEnd <= stamp) {
        engine::GlobalEngine::log(SECTION, "duplicate reply for " + metric);
        return;
    }
    // This also admits the very first reply: with a stamp of 0, nextWeekAfter returns the first
    // week's end.
    if (weekEnd != nextWeekAfter(stamp)) {
        engine::GlobalEngine::log(SECTION, "reply for another week " + metric);
        return;
    }
    // All rows are checked before one is used, as the loops below read qid without asking for its
    // type. One bad row rejects the whole week, because a place worked out from part of the rows
    // could be wrong.
    for (const auto& row : *rows) {
        const bool usable = row.is_object() && row.contains("value") && row.contains("qid") && row["qid"].is_string() &&
                            !row["qid"].get<std::string>().empty();
        if (!usable) {
            engine::TestConsole::FATAL("TrophyManager.onQueryHistoryWeeklyTournamentSuccess unexpected data format " +
                                       reply.dump());
            return;
        }
    }
    // -1 marks that the player has no row this week; a real score of 0 still counts as taking
    // part.
    int64_t score = -1;
    int rank = 0;
    for (const auto& row : *rows)
        if (row["qid"].get<std::string>() == me) {
            score = wholeValue(row);
            rank = 1;
            break;
        }
    // Starting from 1, each higher value pushes the player down one place, and equal values do
    // not. With 90, 70 and 70 and the player at 70, the rank is 2. The order of the rows in the
    // reply does not matter.
    for (const auto& row : *rows)
        if (wholeValue(row) > score) ++rank;
    // Only weeks with the player's row can count: the others are not kept,
    // the stamp alone moves past them.
    if (score != -1) {
        // Stored under the metric, so a week that is answered again replaces its entry and is not
        // counted twice.
        m_buffered_weekly_tournament_result[metric] = {
            {"score", score}, {"rank", rank}, {"num", static_cast<int>(rows->size())}};
        auto buffer = local().getCoreDataCurUser(KEY_BUFFERED_WEEKLY_TOURNAMENT_RANK);
        buffer->updateStrValue(m_buffered_weekly_tournament_result.dump());
        // The results are saved before the stamp. If the app ends between the two, the week is
        // asked again and overwritten; the other way round, the stamp would pass a week whose
        // place was lost.
        buffer->saveToDB();
        recount();
    }
    stampRow->updateNumValue(static_cast<double>(weekEnd));
    // A kept week saves its stamp with it; the weeks between go behind the
    // frame (a kill only asks them again: they add nothing).
    if (score != -1)
        stampRow->saveToDB();
    else
        stampRow->saveToDBLater();
    m_processing_time_stamp = nextWeekAfter(weekEnd);
    // Continues the chain with the following week, or finishes it when that week has not ended
    // yet.
    queryWeek();
}

// Counts from zero over all stored weeks instead of adding to the old totals, so running it
// repeatedly gives the same result. Rank 1 of 5 rows, rank 1 of 4 rows and rank 4 of 9 rows make
// one first place: the second week has too few rows, the third no trophy.
void TrophyManager::recount() {
    int counts[3] = {0, 0, 0};
    if (m_buffered_weekly_tournament_result.is_object())
        for (const auto& [metric, week] : m_buffered_weekly_tournament_result.items()) {
            if (!week.is_object()) continue;
            const int64_t score = week.value("score", int64_t{-1});
            const int64_t rank = week.value("rank", int64_t{0});
            const int64_t num = week.value("num", int64_t{0});
            // The range test also protects the array, since rank minus 1 is the index below.
            if (score == -1 || num < MIN_ROWS || rank < 1 || rank > 3) continue;
            ++counts[rank - 1];
        }
    const std::string me = local().curUserQid();
    // The score row is made if the user has none. If there is still none, the totals are dropped
    // here, but the next recount can build them again from the weeks.
    if (!local().getScore(me)) local().initMyScore();
    auto row = local().getScore(me);
    if (!row) return;
    // Avoids a write when nothing changed. A row still at its initial -1 differs from 0, so a
    // player without trophies gets zeros written once.
    if (row->trophy_1st == counts[0] && row->trophy_2nd == counts[1] && row->trophy_3rd == counts[2]) return;
    row->trophy_1st = counts[0];
    row->trophy_2nd = counts[1];
    row->trophy_3rd = counts[2];
    row->saveToDB();
}

// Uploads the three totals as separate requests. They are full counts, not increments, so sending
// them again after a later check does no harm to the totals. The replies are logged and change
// nothing here.
void TrophyManager::saveMyTrophy() {
    const std::string me = local().curUserQid();
    const auto row = local().getScore(me);
    if (!row) {
        engine::TestConsole::FATAL("TrophyManager.saveMyTrophy cannot get record of user qid=" + me);
        return;
    }
    const std::pair<const char*, int32_t> counts[] = {{METRIC_TROPHY_1ST, row->trophy_1st},
                                                      {METRIC_TROPHY_2ND, row->trophy_2nd},
                                                      {METRIC_TROPHY_3RD, row->trophy_3rd}};
    for (const auto& [metric, count] : counts) {
        // The callbacks may run after this loop has ended, so each one takes its own copy of the
        // name.
        const std::string m = metric;
        send(
            {{"type", "set"},
             {"qid", me},
             {"metric", m},
             {"value", std::to_string(count)},
             {"key", DAPI::encryptDataByTS(count)}},
            [m](const Json& reply) { engine::GlobalEngine::log(SECTION, "set " + m + " reply " + reply.dump()); },
            "set " + m);
    }
}

// Asks for the three metrics in three requests, for the friends' qids without the player's own.
// The lowered flags mark a new round, in which onQueryDAPISuccess waits for one reply to each.
void TrophyManager::queryFriendTrophies() {
    const std::string me = local().curUserQid();
    if (me.empty() || me == engine::LocalDataManager::LOCAL_DEVICE || !sessionReady()) return;
    const std::string ids = Json(FacebookManager::getInstance().getFriendQids()).dump();
    for (const char* metric : {METRIC_TROPHY_1ST, METRIC_TROPHY_2ND, METRIC_TROPHY_3RD})
        send(
            {{"type", "getv2"}, {"qids", ids}, {"metric", metric}},
            [](const Json& reply) { getInstance().onQueryDAPISuccess(reply); }, std::string("query ") + metric);
    m_dapi_1st_got = m_dapi_2nd_got = m_dapi_3rd_got = false;
}

// One handler serves all three metrics: the metric named in the reply selects the flag to raise
// and the column to fill, so the replies may arrive in any order.
void TrophyManager::onQueryDAPISuccess(const Json& reply) {
    if (reply.is_null()) {
        engine::TestConsole::FATAL("TrophyManager.onQueryDAPISuccess null para");
        return;
    }
    const auto metricIt = reply.is_object() ? reply.find("metric") : reply.end();
    if (!reply.is_object() || metricIt == reply.end() || !metricIt->is_string()) {
        engine::TestConsole::FATAL("TrophyManager.onQueryDAPISuccess no metric in para");
        return;
    }
    const std::string metric = metricIt->get<std::string>();
    bool* flag = nullptr;
    int32_t engine::DbInfoScore::*field = nullptr;
    if (metric == METRIC_TROPHY_1ST) {
        flag = &m_dapi_1st_got;
        field = &engine::DbInfoScore::trophy_1st;
    } else if (metric == METRIC_TROPHY_2ND) {
        flag = &m_dapi_2nd_got;
        field = &engine::DbInfoScore::trophy_2nd;
    } else if (metric == METRIC_TROPHY_3RD) {
        flag = &m_dapi_3rd_got;
        field = &engine::DbInfoScore::trophy_3rd;
    } else {
        engine::TestConsole::FATAL("TrophyManager.onQueryDAPISuccess unknown metric " + metric);
        return;
    }
    // A second reply for a metric in the same round is dropped, which keeps it from writing the
    // rows and dispatching the event again.
    if (*flag) {
        engine::GlobalEngine::log(SECTION, "duplicate reply for " + metric);
        return;
    }
    *flag = true;
    const std::string me = local().curUserQid();
    const auto rows = reply.find("leadboard");
    // A reply without rows still counts as an answer, as its flag is already up, so it does not
    // hold back the event.
    if (rows != reply.end() && rows->is_array())
        for (const auto& row : *rows) {
            // Leaves the loop, not the method: rows before the bad one keep their new counts, the
            // rest are skipped, and the test for the event still runs.
            if (row.is_null()) {
                engine::TestConsole::FATAL("TrophyManager.onQueryDAPISuccess null result item");
                break;
            }
            if (!row.is_object() || !row.contains("qid") || !row["qid"].is_string()) {
                engine::TestConsole::FATAL("TrophyManager.onQueryDAPISuccess qid null");
                break;
            }
            const std::string qid = row["qid"].get<std::string>();
            // The player's own counts come from recount, and a value from the service must not
            // overwrite them.
            if (qid == me) continue;
            auto score = local().getScore(qid);
            // Updates existing score rows and makes no new ones, so a friend without a row keeps
            // reading as 0.
            if (!score) continue;
            (*score).*field = wholeValue(row);
            score->saveToDBLater();
        }
    // Dispatches once per round, with the third answer. If one of the requests fails, its flag
    // stays down and this round sends no event.
    if (m_dapi_1st_got && m_dapi_2nd_got && m_dapi_3rd_got) {
        LeaderBoardEvent e(LeaderBoardEvent::TROPHY_UPDATED);
        dispatchEvent(e);
    }
}

}  // namespace qrx
