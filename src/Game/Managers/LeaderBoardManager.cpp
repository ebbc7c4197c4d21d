#include "Game/Managers/LeaderBoardManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Engine/LocalDB/DbInfoCore.h"
#include "Engine/LocalDB/DbInfoScore.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/LocalDB/SnInfoFriend.h"
#include "Engine/Test/TestConsole.h"
#include "Game/Classes/DAPI.h"
#include "Game/Managers/FacebookManager.h"
#include "config/GameConfig.h"
#include "platform/core/Text.h"
#include "platform/time/Scheduler.h"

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
    return ldm.getScore(me);
}

int valueOf(const std::map<std::string, int>& table, const std::string& qid) {
    if (qid.empty()) return -1;
    const auto it = table.find(qid);
    return it == table.end() ? -1 : it->second;
}

}  // namespace

std::string LeaderBoardManager::myQid() const { return local().curUserQid(); }

double LeaderBoardManager::getLeaderboardResetTime() {
    const int64_t nowSeconds = platform::Scheduler::current().clock().epochMs() / 1000;
    return static_cast<double>(
        DAPI::nextResetAfter(nowSeconds, static_cast<int64_t>(GameConfig::LEADERBOARD_RESET_TIME)));
}

double LeaderBoardManager::timeLeftBeforeNextLeaderBoardReset() {
    return getLeaderboardResetTime() * 1000 - static_cast<double>(platform::Scheduler::current().clock().epochMs());
}

double LeaderBoardManager::savedResetTime() const {
    if (local().curUserQid().empty()) return 0;
    const auto row = local().getCoreDataCurUser(SAVED_LEADERBOARD_RESET_TIME);
    return row ? row->num_val() : 0;
}

double LeaderBoardManager::myScore() const {
    const auto& ldm = local();
    if (ldm.curUserQid().empty()) {
        engine::TestConsole::FATAL("LeaderBoardManager.getMyScore() Fail to get cur user qid!");
        return -1;
    }
    const auto row = ldm.getScore(ldm.curUserQid());
    return row ? row->weekly_high_score : -1;
}

double LeaderBoardManager::myWeeklyBest() const {
    const double stored = myScore();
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
    double saved = marker ? marker->num_val() : 0;
    if (marker && (!std::isfinite(saved) || saved <= 0)) {
        saved = now;
        marker->updateNumValue(now);
        marker->saveToDB();
    }
    const int32_t v = platform::toInt32(score);
    bool changed = false;
    if (v > row->weekly_high_score) {
        row->weekly_high_score = v;
        row->saveToDB();
        changed = true;
    } else if (now > saved) {
        row->weekly_high_score = v;
        row->saveToDB();
        if (marker) {
            marker->updateNumValue(now);
            marker->saveToDB();
        }
        changed = true;
    }
    if (changed) refreshScore();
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
    if (v < row->kalith_collect)
        engine::TestConsole::FATAL("LeaderBoardManager.saveMyKalith , new kalith less than existing " +
                                   std::to_string(v) + " " + std::to_string(row->kalith_collect));
    row->kalith_collect = v;
    row->saveToDB();
}

void LeaderBoardManager::resetMyWeeklyScore() {
    if (auto row = myRow()) {
        row->weekly_high_score = 0;
        row->saveToDB();
        refreshScore();
    }
}

// ---- the loaded board -----------------------------------------------------------------

void LeaderBoardManager::ensureLoaded() const {
    // The board follows the current user and the friend list of the moment.
    if (!m_loaded || m_loadedFor != local().curUserQid() ||
        m_loadedFriends != FacebookManager::getInstance().getFriendQids())
        loadFromLocalData();
}

void LeaderBoardManager::loadFromLocalData() const {
    auto& ldm = local();
    m_loadedFor = ldm.curUserQid();
    m_loadedFriends = FacebookManager::getInstance().getFriendQids();
    m_scores.clear();
    m_kaliths.clear();
    std::vector<std::string> ids = m_loadedFriends;
    ids.push_back(m_loadedFor);
    for (const auto& id : ids)
        if (auto row = ldm.getScore(id)) {
            m_scores[id] = row->weekly_high_score;
            m_kaliths[id] = row->kalith_collect;
        }
    m_loaded = true;
    sortByScore();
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
    for (const auto& id : ids) names[id] = nameOf(id);
    std::stable_sort(ids.begin(), ids.end(), [&](const std::string& a, const std::string& b) {
        const int sa = valueOf(m_scores, a), sb = valueOf(m_scores, b);
        if (sa != sb) return sa > sb;
        if (a == me || b == me) return a == me && b != me;
        return names[a] < names[b];
    });
    m_qid_list_order_by_score = std::move(ids);
}

void LeaderBoardManager::refreshScore() { loadFromLocalData(); }

int LeaderBoardManager::getScoreByQid(const std::string& qid) const {
    ensureLoaded();
    return valueOf(m_scores, qid);
}

int LeaderBoardManager::getKalithByQid(const std::string& qid) const {
    ensureLoaded();
    return valueOf(m_kaliths, qid);
}

int LeaderBoardManager::getMyRankByScore() const {
    ensureLoaded();
    if (m_loadedFor.empty()) throw std::logic_error("Fail to get my qid");
    const int mine = valueOf(m_scores, m_loadedFor);
    int higher = 0;
    for (const auto& id : m_loadedFriends)
        if (!id.empty() && valueOf(m_scores, id) > mine) ++higher;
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
        const int64_t d = static_cast<int64_t>(s) - score;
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
    if (rank < 1 || rank > static_cast<int>(m_qid_list_order_by_score.size())) return std::nullopt;
    return m_qid_list_order_by_score[static_cast<size_t>(rank - 1)];
}

std::vector<std::string> LeaderBoardManager::getFriendQidsOrderByScore() const {
    ensureLoaded();
    const auto& all = m_qid_list_order_by_score;
    const size_t from = std::min(all.size(), static_cast<size_t>(m_score_page_start_pos));
    const size_t to = std::min(all.size(), from + PAGE_SIZE);
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.begin() + static_cast<std::ptrdiff_t>(to)};
}

bool LeaderBoardManager::pageUpScore() {
    ensureLoaded();
    const int n = static_cast<int>(m_qid_list_order_by_score.size());
    if (n <= PAGE_SIZE || m_score_page_start_pos == 0) return false;
    m_score_page_start_pos = std::max(0, m_score_page_start_pos - PAGE_SIZE);
    return true;
}

bool LeaderBoardManager::pageDownScore() {
    ensureLoaded();
    const int n = static_cast<int>(m_qid_list_order_by_score.size());
    if (n <= PAGE_SIZE || n - m_score_page_start_pos <= PAGE_SIZE) return false;
    m_score_page_start_pos += PAGE_SIZE;
    if (m_score_page_start_pos + PAGE_SIZE > n) m_score_page_start_pos = n - PAGE_SIZE;
    return true;
}

std::vector<std::string> passedFriends(const std::vector<std::string>& page, const std::string& me, size_t limit) {
    std::vector<std::string> out;
    auto it = std::find(page.begin(), page.end(), me);
    if (it == page.end()) return out;
    for (++it; it != page.end() && out.size() < limit; ++it)
        if (!it->empty()) out.push_back(*it);
    return out;
}

}  // namespace qrx
