/*
 * Reads and writes scores and achievement points on the mobile service and hands what it reads to
 * listeners as DAPIEvents. A query goes through send() to a BaseMobileRequest, and its reply comes
 * back to the matching on...Reply method, which checks the shape, reads the rows and dispatches.
 * Scores belong to a week: the query names weekMetric(), and the reply is compared with
 * weekMetric() again on arrival. Achievement points use one fixed key and have no such check.
 * Queries need a Facebook login, friend queries also the friend list, and writes a current user
 * who is not the anonymous device user.
 */
#include "Game/Managers/DAPIManagerMobile.h"

#include <cmath>
#include <stdexcept>

#include "Engine/GlobalEngine.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/Test/TestConsole.h"
#include "Game/Classes/DAPI.h"
#include "Game/Events/DAPIEvent.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/QIDManager.h"
#include "platform/core/Text.h"

namespace qrx {

namespace {

const char* const SECTION = "DAPIManagerMobile";

// The ids travel as JSON text inside one parameter: two ids give ["a","b"], none give [].
std::string idsText(const std::vector<std::string>& ids) { return nlohmann::json(ids).dump(); }

std::vector<DAPIItemData> rowsOf(const nlohmann::json& rows, const char* type) {
    std::vector<DAPIItemData> out;
    if (!rows.is_array()) return out;
    for (const auto& row : rows) {
        // An entry that is no object ends the reading, and the rows before it are kept. An object
        // without a usable id or value is only skipped: from A, a row without qid, B, 7, C the
        // result is A and B.
        if (!row.is_object()) break;
        const auto qid = row.find("qid");
        if (qid == row.end() || !qid->is_string() || qid->get<std::string>().empty()) continue;
        const auto value = row.find("value");
        const auto v = value == row.end() ? std::nullopt : DAPIManagerMobile::readValue(*value);
        // An unreadable value drops the friend's row instead of reporting 0 points.
        if (!v) continue;
        DAPIItemData item;
        item.type = type;
        item.qid = qid->get<std::string>();
        if (item.type == DAPIItemData::SCORE)
            item.score = *v;
        else
            item.achievementPoint = *v;
        out.push_back(std::move(item));
    }
    return out;
}

}  // namespace

std::string DAPIManagerMobile::weekMetric() {
    const double reset = LeaderBoardManager::getLeaderboardResetTime();
    // Written as a negation so that a NaN takes the fallback too.
    if (!(reset > 0)) return FALL_BACK_SCORE_METRIC;
    return DAPI::scoreMetricOf(reset);
}

// Takes a number or a text with an optional sign and digits, and stops at the first other
// character: "12abc" gives 12, "-7" gives -7. Text that does not start that way, such as "", "abc"
// or " 5", gives none.
std::optional<int32_t> DAPIManagerMobile::readValue(const Json& value) {
    if (value.is_number()) {
        const double d = value.get<double>();
        if (!std::isfinite(d)) return std::nullopt;
        return platform::toInt32(d);
    }
    if (!value.is_string()) return std::nullopt;
    const std::string& s = value.get_ref<const std::string&>();
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return std::nullopt;
    uint32_t v = 0;  // wraps as the service's 32-bit integers do
    // Unsigned arithmetic makes the wrap well defined: "4294967297" is 2^32 + 1 and ends as 1.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = v * 10u + static_cast<uint32_t>(s[i] - '0');
    // Negated while still unsigned, so "-2147483648" works although its positive counterpart does
    // not fit in int32_t.
    return static_cast<int32_t>(negative ? 0u - v : v);
}

bool DAPIManagerMobile::loggedOn() {
    return FacebookManager::getInstance().LoginState == FacebookManager::LoginState_Logon;
}

std::vector<std::string> DAPIManagerMobile::friendIds(const char* op) {
    std::vector<std::string> ids;
    for (const auto& id : FacebookManager::getInstance().getFriendQids()) {
        if (id.empty()) {
            engine::TestConsole::FATAL(std::string("DAPIManagerMobile.") + op + " invalid friend qid");
            // One blank id is logged and left out; the other friends are still asked for.
            continue;
        }
        ids.push_back(id);
    }
    return ids;
}

void DAPIManagerMobile::send(const Json& params, std::function<void(const Json&)> onReply,
                             std::function<void()> onError) {
    auto request = BaseMobileRequest::create(std::move(onReply), std::move(onError));
    request->StartRequest(QIDManager::getUserKey(), "Score", "Default", params);
}

void DAPIManagerMobile::queryMyScoreFromDAPI() {
    if (!loggedOn()) return;
    const std::string me = FacebookManager::getInstance().qid;
    // Without an own id the list goes out empty and does not contain a blank id.
    const std::vector<std::string> ids = me.empty() ? std::vector<std::string>{} : std::vector<std::string>{me};
    const std::string metric = weekMetric();
    engine::GlobalEngine::log(SECTION, "queryMyScoreFromDAPI qid=" + me + " metric=" + metric);
    // The reply handler fetches the manager when it runs and captures nothing, so a late reply
    // holds no pointer to an earlier instance.
    send(
        {{"type", "getv2"}, {"qids", idsText(ids)}, {"metric", metric}},
        [](const Json& reply) { DAPIManagerMobile::getInstance().onMyScoreReply(reply); },
        [] { engine::GlobalEngine::log(SECTION, "queryMyScoreFromDAPI failed"); });
}

void DAPIManagerMobile::queryMyAchievementPointFromDAPI() {
    if (!loggedOn()) return;
    const std::string me = FacebookManager::getInstance().qid;
    const std::vector<std::string> ids = me.empty() ? std::vector<std::string>{} : std::vector<std::string>{me};
    // This query type answers with a bare array, while the "getv2" replies are read as an object
    // with "metric" and "leadboard". No error handler is given, so a failed request passes
    // silently.
    send(
        {{"type", "get"}, {"qids", idsText(ids)}, {"metric", ACHIEVEMENT_POINT_KEY}},
        [](const Json& reply) { DAPIManagerMobile::getInstance().onMyAchievementPointReply(reply); }, nullptr);
}

void DAPIManagerMobile::queryFriendScoreFromDAPI() {
    // The queries for the player's own values return quietly here; a friend query without a login
    // is logged as an error of the caller.
    if (!loggedOn()) {
        engine::TestConsole::FATAL("DAPIManagerMobile.queryFriendScoreFromDAPI facebook not logon");
        return;
    }
    // Before the friend list has arrived, the ids sent would not stand for the player's friends.
    if (!LeaderBoardManager::friendListGot()) {
        engine::TestConsole::FATAL("DAPIManagerMobile.queryFriendScoreFromDAPI in app friends list not got");
        return;
    }
    const std::string metric = weekMetric();
    send(
        {{"type", "getv2"}, {"qids", idsText(friendIds("queryFriendScoreFromDAPI"))}, {"metric", metric}},
        [](const Json& reply) { DAPIManagerMobile::getInstance().onFriendScoreReply(reply); },
        [] { engine::GlobalEngine::log(SECTION, "queryFriendScoreFromDAPI failed"); });
}

void DAPIManagerMobile::queryFriendAchievementPointFromDAPI() {
    if (!loggedOn()) {
        engine::TestConsole::FATAL("DAPIManagerMobile.queryFriendAchievementPointFromDAPI facebook not logon");
        return;
    }
    if (!LeaderBoardManager::friendListGot()) {
        engine::TestConsole::FATAL("DAPIManagerMobile.queryFriendAchievementPointFromDAPI in app friends list not got");
        return;
    }
    send(
        {{"type", "get"},
         {"qids", idsText(friendIds("queryFriendAchievementPointFromDAPI"))},
         {"metric", ACHIEVEMENT_POINT_KEY}},
        [](const Json& reply) { DAPIManagerMobile::getInstance().onFriendAchievementPointReply(reply); }, nullptr);
}

void DAPIManagerMobile::set(const std::string& metric, int32_t value, SetDone done) {
    const std::string me = engine::LocalDataManager::getInstance().curUserQid();
    // A caller must make sure that a user is set; this is the one case that throws and does not
    // report through done.
    if (me.empty()) throw std::logic_error("Fail to get cur user qid!");
    if (me == engine::LocalDataManager::LOCAL_DEVICE) {
        // The anonymous device user has no account on the service.
        engine::GlobalEngine::log(SECTION, "no set of " + metric + " before a login");
        // Runs inside the call, whereas the outcome of a real request is reported by one of the
        // handlers below.
        if (done) done(false);
        return;
    }
    // The value goes as decimal text, and the key is computed from the same number, so both have
    // to change together.
    const Json params = {{"type", "set"},
                         {"qid", me},
                         {"metric", metric},
                         {"value", std::to_string(value)},
                         {"key", DAPI::encryptDataByTS(value)}};
    send(
        params,
        [done, metric](const Json& reply) {
            // Only an object with "error" is a refusal. Any other reply counts as accepted, an
            // empty one (null) included.
            const bool refused = reply.is_object() && reply.contains("error");
            engine::GlobalEngine::log(SECTION, "set " + metric + " reply " + reply.dump());
            if (done) done(!refused);
        },
        [done, metric] {
            engine::GlobalEngine::log(SECTION, "set " + metric + " failed");
            if (done) done(false);
        });
}

// The score is filed under the week in force when this is called, so a score held back past the
// reset would go to the new week.
void DAPIManagerMobile::updateMyDAPIScore(int32_t score, SetDone done) { set(weekMetric(), score, std::move(done)); }

void DAPIManagerMobile::updateMyDAPIKalith(int32_t total, SetDone done) {
    set(WEB_DAPI_KALITH_KEY, total, std::move(done));
}

void DAPIManagerMobile::updateMyDAPIAchievementPoint(int32_t points, SetDone done) {
    set(ACHIEVEMENT_POINT_KEY, points, std::move(done));
}

void DAPIManagerMobile::onMyScoreReply(const Json& reply) {
    if (!reply.is_object()) return;
    const auto metric = reply.find("metric");
    // A query sent just before the weekly reset can be answered after it. Its metric then differs
    // from the current one, and last week's score must not appear as this week's.
    if (metric == reply.end() || !metric->is_string() || metric->get<std::string>() != weekMetric()) {
        engine::GlobalEngine::log(SECTION, "my score reply for another week dropped");
        return;
    }
    const auto rows = reply.find("leadboard");
    if (rows == reply.end() || !rows->is_array()) {
        engine::TestConsole::FATAL("DAPIManagerMobile.onDAPIQueryMyScoreSuccess 0 " + reply.dump());
        return;
    }
    // Sends one event per row. Unlike in rowsOf(), a row with an unreadable value is not dropped
    // but reported with 0, and a missing qid leaves the item's id unset.
    for (const auto& row : *rows) {
        DAPIItemData item;
        item.type = DAPIItemData::SCORE;
        if (row.is_object()) {
            if (auto q = row.find("qid"); q != row.end() && q->is_string()) item.qid = q->get<std::string>();
            if (auto v = row.find("value"); v != row.end()) item.score = readValue(*v).value_or(0);
        }
        DAPIEvent e(DAPIEvent::DAPI_MY_INFO_GOT);
        e.myInfo = item;
        dispatchEvent(e);
    }
}

void DAPIManagerMobile::onMyAchievementPointReply(const Json& reply) {
    // Null means that the service had nothing to say, so it is not logged; any other reply that is
    // no array is.
    if (reply.is_null()) return;
    if (!reply.is_array()) {
        engine::TestConsole::FATAL("DAPIManagerMobile.onDAPIQueryMyAchievementPointSuccess 0 " + reply.dump());
        return;
    }
    for (const auto& row : reply) {
        DAPIItemData item;
        item.type = DAPIItemData::ACHIEVEMENT_POINT;
        if (row.is_object()) {
            if (auto q = row.find("qid"); q != row.end() && q->is_string()) item.qid = q->get<std::string>();
            if (auto v = row.find("value"); v != row.end()) item.achievementPoint = readValue(*v).value_or(0);
        }
        DAPIEvent e(DAPIEvent::DAPI_MY_INFO_GOT);
        e.myInfo = item;
        dispatchEvent(e);
    }
}

void DAPIManagerMobile::onFriendScoreReply(const Json& reply) {
    if (!reply.is_object()) return;
    const auto rows = reply.find("leadboard");
    if (rows == reply.end() || !rows->is_array()) return;
    const auto metric = reply.find("metric");
    // The same week check as for the player's own score, so the two cannot come from different
    // weeks on the board.
    if (metric == reply.end() || !metric->is_string() || metric->get<std::string>() != weekMetric()) {
        engine::GlobalEngine::log(SECTION, "friend score reply for another week dropped");
        return;
    }
    DAPIEvent e(DAPIEvent::DAPI_FRIEND_SCORE_INFO_GOT);
    // All friends go out in one event, and also when no row was usable: listeners then get an
    // empty list.
    e.friendInfo = rowsOf(*rows, DAPIItemData::SCORE);
    dispatchEvent(e);
}

void DAPIManagerMobile::onFriendAchievementPointReply(const Json& reply) {
    DAPIEvent e(DAPIEvent::DAPI_FRIEND_ACHIEVEMENT_POINT_INFO_GOT);
    // No check of the shape is needed first, since rowsOf() returns an empty list for anything but
    // an array. The event is sent even then, while a friend score reply without rows sends none.
    e.friendInfo = rowsOf(reply, DAPIItemData::ACHIEVEMENT_POINT);
    dispatchEvent(e);
}

}  // namespace qrx
