// The browser edition's score table: the week's scores of the player, the
// app friends and, for a player alone, the configured NPCs, kept from the
// host page's lists.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Engine/HostPage.h"
#include "Engine/Managers/StatsManager.h"
#include "Game/Classes/DAPI.h"
#include "Game/Classes/Player.h"
#include "Game/Classes/WeeklyPrize.h"
#include "Game/Models/UserData.h"
#include "config/GameConfig.h"
#include "platform/core/Singleton.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {

const char* const SECTION = "DAPI";

// The order of byRank is the ranking, and each entry's rank repeats its index. Code that inserts
// or moves entries has to call renumber afterwards, or the two drift apart.
struct Table {
    std::vector<DAPI::Entry> byRank;
    std::set<std::string> ids;  ///< the by-id collection (it yields ids in order)
};

// resetTime names the week the table belongs to, in Unix seconds. lastQuery holds, for each
// metric, the clock time in milliseconds at which the page was last asked.
struct TableState {
    Table table;
    double resetTime = 0;
    std::map<std::string, double> lastQuery;
};

// The one shared instance, built on first use. The hook, registered at the same moment, puts back
// an empty table, week 0 and no cooldowns.
TableState& state() {
    static TableState s;
    static const platform::ProcessResetHook hook([] { state() = TableState{}; });
    return s;
}

// Empty when there is no social network or nobody is logged in.
std::string me() {
    const auto& sn = engine::GlobalEngine::socialNetwork;
    return sn ? sn->getLoggedInUserId().value_or("") : std::string();
}

std::vector<std::string> appFriends() {
    const auto& sn = engine::GlobalEngine::socialNetwork;
    return sn ? sn->getAppFriendsIds() : std::vector<std::string>{};
}

void renumber(Table& t) {
    for (size_t i = 0; i < t.byRank.size(); ++i) t.byRank[i].rank = static_cast<int>(i);
}

int indexOf(const Table& t, const std::string& qid) {
    for (size_t i = 0; i < t.byRank.size(); ++i)
        if (t.byRank[i].qid == qid) return static_cast<int>(i);
    return -1;
}

// Accepts a number or a text that starts with one ("12" gives 12); anything else counts as 0.
// Infinite and NaN values also become 0, because NaN would break the ordering that the sort in
// tableOf relies on.
double valueOf(const nlohmann::json& row) {
    if (!row.is_object()) return 0;
    const auto v = row.find("value");
    if (v == row.end()) return 0;
    if (v->is_number()) return std::isfinite(v->get<double>()) ? v->get<double>() : 0;
    if (v->is_string()) {
        const double d = std::strtod(v->get<std::string>().c_str(), nullptr);
        return std::isfinite(d) ? d : 0;
    }
    return 0;
}

// An id may arrive as text or as an integer. Other forms give an empty id, which tableOf drops
// because its set of wanted ids holds no empty one.
std::string qidOf(const nlohmann::json& row) {
    if (!row.is_object()) return {};
    const auto q = row.find("qid");
    if (q == row.end()) return {};
    if (q->is_string()) return q->get<std::string>();
    if (q->is_number_integer()) return std::to_string(q->get<int64_t>());
    return {};
}

// Acts only on a table of exactly one entry, the player without friends. Each NPC moves up past
// strictly lower values and so lands behind an equal one: a player at 500 with NPCs at 300 and 800
// gives 800, 500, 300.
void fillNPCs(Table& t) {
    if (t.byRank.size() != 1) return;
    for (const auto& npc : GameConfig::getNPCs()) {
        size_t pos = t.byRank.size();
        while (pos > 0 && t.byRank[pos - 1].value < npc.score) --pos;
        t.byRank.insert(t.byRank.begin() + static_cast<std::ptrdiff_t>(pos), DAPI::Entry{npc.qid, npc.score, 0, true});
        t.ids.insert(npc.qid);
    }
    renumber(t);
}

/// The table's rules on a page list: only the player and the friends, in
/// the list's order (sorted by value when the list was not), the others at
/// 0 behind, NPCs for a player alone, and the player first among equals.
Table tableOf(const nlohmann::json& list) {
    Table t;
    const std::string player = me();
    // The ids still waiting for a row. Each is removed once placed, and whatever remains after the
    // list gets 0.
    std::set<std::string> unranked;
    if (!player.empty()) unranked.insert(player);
    for (const auto& f : appFriends())
        if (!f.empty()) unranked.insert(f);
    t.ids = unranked;
    bool outOfOrder = false;
    double previous = 0;
    bool first = true;
    if (list.is_array())
        for (const auto& row : list) {
            const double v = valueOf(row);
            // Checked before the row is filtered, so a stranger's row can also mark the list as
            // out of order.
            if (!first && v > previous) outOfOrder = true;
            first = false;
            previous = v;
            const std::string qid = qidOf(row);
            // Skips strangers as well as repeated rows: an id leaves the set with its first row,
            // so that row wins.
            if (!unranked.count(qid)) continue;
            unranked.erase(qid);
            t.byRank.push_back({qid, v, 0, false});
        }
    // Ids without a row follow in id order, since the set yields them sorted.
    for (const auto& qid : unranked) t.byRank.push_back({qid, 0, 0, false});
    if (outOfOrder)
        std::stable_sort(t.byRank.begin(), t.byRank.end(),
                         [](const DAPI::Entry& a, const DAPI::Entry& b) { return a.value > b.value; });
    renumber(t);
    fillNPCs(t);
    // Lifts the player to the front of those with the same value. With A 900, B 700, C 700 and the
    // player at 700, p is 3 and target is 1, so the player trades places with B. The swap keeps
    // the values in order because both are equal. An absent player (-1) or one already first is
    // left alone.
    const int p = indexOf(t, player);
    if (p > 0) {
        int target = 0;
        for (int j = p - 1; j >= 0; --j)
            if (t.byRank[static_cast<size_t>(j)].value > t.byRank[static_cast<size_t>(p)].value) {
                target = j + 1;
                break;
            }
        if (target != p) std::swap(t.byRank[static_cast<size_t>(target)], t.byRank[static_cast<size_t>(p)]);
        renumber(t);
    }
    return t;
}

/// The server-synchronised clock (the device clock until it runs), as the week calendar reads it.
double serverNowMs() {
    const double ms = engine::GlobalEngine::serverTime();
    return ms > 0 ? ms : static_cast<double>(platform::Scheduler::current().clock().epochMs());
}

// True only when player data is loaded and is not marked as new.
bool playerDataNotNew() {
    auto* blob = Player::blob();
    return blob && !blob->is_new;
}

}  // namespace

// Returns a copy, so a caller's list does not follow later changes to the table.
std::vector<DAPI::Entry> DAPI::leaderboardListByScore() { return state().table.byRank; }

double DAPI::leaderboardResetTime() { return state().resetTime; }

int DAPI::getPositionAtScoreLeaderboard(const std::string& qid) {
    const int i = indexOf(state().table, qid);
    return i < 0 ? -1 : i + 1;
}

std::optional<DAPI::Entry> DAPI::getPlayerAtScoreLeaderboardPosition(int position) {
    const auto& list = state().table.byRank;
    if (position < 1 || position > static_cast<int>(list.size())) return std::nullopt;
    return list[static_cast<size_t>(position - 1)];
}

std::optional<DAPI::Entry> DAPI::getAbovePlayerAtScoreLeaderboard(const std::string& qid) {
    const int i = indexOf(state().table, qid);
    // Covers both an absent id (-1) and the first place (0), which has nobody above.
    if (i <= 0) return std::nullopt;
    return state().table.byRank[static_cast<size_t>(i - 1)];
}

// Walks upward from the player, passing entries that `score` already reaches; the first one beyond
// it decides alone. With a score of 800 and a ratio of 0.25, an entry at 1000 leads by 200 / 1000
// = 0.2 and is returned, while one at 1100 leads by about 0.27 and ends the search with none.
std::optional<DAPI::Entry> DAPI::getChallengingPlayerAtScoreLeaderboard(const std::string& qid, double score,
                                                                        double ratio) {
    const auto& list = state().table.byRank;
    const int i = indexOf(state().table, qid);
    if (i < 0) return std::nullopt;
    for (int j = i - 1; j >= 0; --j) {
        const Entry& e = list[static_cast<size_t>(j)];
        if (e.value <= score) continue;
        if ((e.value - score) / e.value <= ratio) return e;
        return std::nullopt;
    }
    return std::nullopt;
}

double DAPI::getLeaderboardScoreByQid(const std::string& qid) {
    // The clock is in milliseconds and the week's end in seconds. Before the first list is loaded
    // the end is 0, so the answer is 0.
    if (serverNowMs() / 1000 > state().resetTime) return 0;
    const int i = indexOf(state().table, qid);
    return i < 0 ? 0 : state().table.byRank[static_cast<size_t>(i)].value;
}

// Moves a single entry to its new place, then stores the value. A rising entry passes equal values
// and a falling one stops ahead of them, so the entry just changed comes first among equals.
// Example: in 900, 700, 500, raising the last to 700 puts it second.
void DAPI::setLeaderboardScoreByQid(const std::string& qid, double value) {
    auto& t = state().table;
    int i = indexOf(t, qid);
    if (i < 0) {
        // A new id starts last with 0 and then climbs like any other entry.
        t.byRank.push_back({qid, 0, static_cast<int>(t.byRank.size()), false});
        t.ids.insert(qid);
        i = static_cast<int>(t.byRank.size()) - 1;
    }
    auto at = [&t](int k) -> Entry& { return t.byRank[static_cast<size_t>(k)]; };
    const double old = at(i).value;
    if (value > old) {
        while (i > 0 && at(i - 1).value <= value) {
            // Swapping whole entries carries their old ranks along, which the renumber at the end
            // corrects.
            std::swap(at(i - 1), at(i));
            --i;
        }
    } else if (value < old) {
        while (i + 1 < static_cast<int>(t.byRank.size()) && at(i + 1).value > value) {
            std::swap(at(i + 1), at(i));
            ++i;
        }
    }
    // The old value stays in place during the moves, as the loops compare only neighbours with the
    // new one.
    at(i).value = value;
    renumber(t);
}

// Leaves the loaded week and the query times as they are; only the table is replaced, once it is
// complete.
void DAPI::resetScoreLeaderboard() {
    Table t;
    const std::string player = me();
    t.byRank.push_back({player, 0, 0, false});
    t.ids.insert(player);
    // The set drops repeated friends and fixes their order by id, so the player stays first among
    // the zeros.
    std::set<std::string> friends;
    for (const auto& f : appFriends())
        if (!f.empty() && f != player) friends.insert(f);
    for (const auto& f : friends) {
        t.byRank.push_back({f, 0, static_cast<int>(t.byRank.size()), false});
        t.ids.insert(f);
    }
    fillNPCs(t);
    state().table = std::move(t);
}

// The cooldown is kept per metric, so asking for this week does not block asking for last week. A
// second call 9999 ms after the first is dropped; one after 10000 ms goes out.
void DAPI::queryLeaderboard(const std::string& metric) {
    const double now = serverNowMs();
    auto& last = state().lastQuery;
    if (const auto it = last.find(metric); it != last.end() && now - it->second < LEADERBOARD_QUERY_COOLDOWN) return;
    if (!engine::HostPage::available()) return;
    // Noted only once a page is known to exist, so a call without one does not start the cooldown.
    last[metric] = now;
    (void)engine::GlobalEngine::callExternal("queryLeaderboard", engine::GlobalEngine::Json::array({metric}));
}

void DAPI::queryLeaderboardByScore() { queryLeaderboard(getLeaderboardScoreMetric()); }
void DAPI::queryLeaderboardOfLastWeekByScore() { queryLeaderboard(getLeaderboardScoreMetricOfLastWeek()); }
void DAPI::queryLeaderboardByKalith() { queryLeaderboard(getLeaderboardKalithMetric()); }

// The check value is returned whether or not a page is there to receive the score. The table is
// not touched here; it changes when onLeaderboardSetComplete is called.
std::string DAPI::setLeaderboardByScore(double value, bool force) {
    const std::string metric = getLeaderboardScoreMetric();
    engine::StatsManager::getInstance().count("leaderboard", "setScore", metric,
                                              std::to_string(static_cast<int64_t>(value)), force ? "none" : "ifMax");
    std::string check = encryptDataByTS(value);
    if (engine::HostPage::available())
        (void)engine::GlobalEngine::callExternal("setLeaderboard",
                                                 engine::GlobalEngine::Json::array({metric, value, check, force}));
    return check;
}

void DAPI::setLeaderboardByKalith(double value) {
    const std::string metric = getLeaderboardKalithMetric();
    engine::StatsManager::getInstance().count("leaderboard", "setKalith", metric,
                                              std::to_string(static_cast<int64_t>(value)));
    const std::string check = encryptDataByTS(value);
    if (engine::HostPage::available())
        (void)engine::GlobalEngine::callExternal("setLeaderboard",
                                                 engine::GlobalEngine::Json::array({metric, value, check, false}));
}

// Sorts a page list by its metric: last week's scores go to the weekly prize, scores of the loaded
// week or a later one may rebuild the table, and a kalith list is passed on to its listeners.
void DAPI::onLeaderboardQueryComplete(const std::string& metric, const nlohmann::json& given) {
    engine::GlobalEngine::log(SECTION, "onLeaderboardQueryComplete " + metric);
    // Anything but an array is handled as an empty list.
    const nlohmann::json list = given.is_array() ? given : nlohmann::json::array();
    if (metric.find("score") != std::string::npos) {
        double reset = 0;
        // Only a name with exactly one underscore yields a week: "score_259200" gives 259200,
        // while "score" or "score_1_2" leaves 0.
        if (const auto cut = metric.find('_');
            cut != std::string::npos && metric.find('_', cut + 1) == std::string::npos) {
            const std::string digits = metric.substr(cut + 1);
            char* end = nullptr;
            const double d = std::strtod(digits.c_str(), &end);
            if (!digits.empty() && end && *end == '\0' && std::isfinite(d)) reset = d;
        }
        // Exact comparison of doubles works here because both sides are whole seconds. The return
        // below keeps last week's list out of the current table.
        if (reset == getLeaderboardResetTimeOfLastWeek()) {
            // The prize ranks by position: it gets the list in the table's order.
            nlohmann::json board = nlohmann::json::array();
            for (const auto& e : tableOf(list).byRank)
                board.push_back({{"qid", e.qid}, {"value", e.value}, {"isNPC", e.isNPC}});
            WeeklyPrize::conditionallyWinWeeklyPrize(board, reset);
            return;
        }
        if (reset < state().resetTime) return;  // an older week
        state().resetTime = reset;
        const bool hadRows = !list.empty();
        // An empty list does not wipe an existing table. It is used only when the table has no
        // entries, to set everybody up at 0.
        if (hadRows || state().table.byRank.empty()) state().table = tableOf(list);
        // Runs after the table is stored, so the hook can read the new standings.
        webHooks().recheckBestScore(hadRows);
        if (playerDataNotNew()) webLists().homeLeaderboardRebuilt.dispatch();
        return;
    }
    if (metric.find("kalith") != std::string::npos) webLists().kalithList.dispatch(list);
}

void DAPI::onLeaderboardSetComplete(const std::string& metric, double value) {
    engine::GlobalEngine::log(SECTION, "onLeaderboardSetComplete " + metric);
    if (metric.find("score") != std::string::npos) setLeaderboardScoreByQid(me(), value);
}

// The local best score is reset first, then 0 is submitted with force set.
void DAPI::onLeaderboardReset() {
    engine::GlobalEngine::log(SECTION, "onLeaderboardReset");
    webHooks().resetBestScore();
    setLeaderboardByScore(0, true);
    if (Player::blob()) webLists().homeLeaderboardRebuilt.dispatch();
}

void DAPI::registerPageCallbacks() {
    using Json = engine::HostPage::Json;
    // A missing or non-text argument becomes an empty string, which as a metric matches neither
    // "score" nor "kalith", so the handlers then only log it.
    auto text = [](const Json& args, size_t i) {
        return args.is_array() && args.size() > i && args[i].is_string() ? args[i].get<std::string>() : std::string();
    };
    engine::HostPage::addCallback("leaderboardQueryComplete", [text](const Json& args) {
        const nlohmann::json list =
            args.is_array() && args.size() > 1 ? nlohmann::json::parse(args[1].dump()) : nlohmann::json();
        onLeaderboardQueryComplete(text(args, 0), list);
    });
    engine::HostPage::addCallback("leaderboardSetComplete", [text](const Json& args) {
        const double value = args.is_array() && args.size() > 1 && args[1].is_number() ? args[1].get<double>() : -1;
        onLeaderboardSetComplete(text(args, 0), value);
    });
    engine::HostPage::addCallback("leaderboardReset", [](const Json&) { onLeaderboardReset(); });
}

// Callers get a reference to the one shared set, so assigning a hook through it takes effect
// everywhere. A process reset puts the defaults back, which do nothing.
DAPI::WebHooks& DAPI::webHooks() {
    static WebHooks h;
    static const platform::ProcessResetHook hook([] { webHooks() = WebHooks{}; });
    return h;
}

DAPI::WebLists& DAPI::webLists() {
    static WebLists l;
    static const platform::ProcessResetHook hook([] {
        // Empties the signals in place, so references obtained from webLists stay usable.
        webLists().homeLeaderboardRebuilt.removeAll();
        webLists().kalithList.removeAll();
    });
    return l;
}

}  // namespace qrx
