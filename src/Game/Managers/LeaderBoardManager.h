#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Singleton.h"

namespace qrx {

/// The friends' weekly score board: the current user's and the in-app
/// friends' values from the local score rows (Game.db), the score order cut
/// into pages of 20, ranks, and the week the stored own score belongs to.
/// The score service itself (fetching the friends' rows, uploading the own
/// score) is a later subsystem's: `saveMyScoreToDAPI` and `sync` do nothing
/// here, so friends have rows only where something else stored them.
class LeaderBoardManager : public platform::Singleton<LeaderBoardManager> {
public:
    static constexpr int PAGE_SIZE = 20;
    /// The current user's core row holding the week of the stored own score.
    static constexpr const char* SAVED_LEADERBOARD_RESET_TIME = "saved_weekly_score_metric";

    virtual ~LeaderBoardManager() = default;
    /// The player's stored weekly best, -1 when no row is stored.
    virtual double myScore() const;
    /// Keeps the higher of the stored and the given score, or stores the
    /// given one when the week has moved on since the last store; saves the
    /// row and reloads the board when it changed.
    virtual void setMyScore(double score);
    /// The stored best of the week now running: 0 when none is stored or the
    /// stored one belongs to an earlier week.
    virtual double myWeeklyBest() const;
    /// The player's kalith count (experience total) in the row, -1 when none.
    double myKalith() const;
    /// Stores the count, also a smaller one (which is logged).
    virtual void setMyKalith(double count);
    /// Sets the stored weekly best to 0 (the service's weekly reset).
    void resetMyWeeklyScore();
    virtual void saveMyScoreToDAPI() {}
    virtual void sync() {}
    /// 1 + the number of friends whose weekly score is strictly higher.
    virtual int getMyRankByScore() const;
    /// The current score page: up to 20 user ids from its start, in board
    /// order, the player included.
    virtual std::vector<std::string> getFriendQidsOrderByScore() const;
    /// The player's own user id on the board (the local data's current user).
    virtual std::string myQid() const;

    /// A user's weekly score as last loaded, -1 when none.
    int getScoreByQid(const std::string& qid) const;
    int getKalithByQid(const std::string& qid) const;
    /// The friend just above `score` (the smallest margin, the earlier friend on a tie), or none.
    std::optional<std::string> getFriendQidForNearestHigherScore(int score) const;
    /// The id at a 1-based rank of the whole score order, or none past its ends.
    std::optional<std::string> getQidByRankOfScore(int rank) const;
    int scorePageStartPos() const { return m_score_page_start_pos; }
    bool pageUpScore();
    bool pageDownScore();
    /// The end of the running week in Unix seconds, on the device clock.
    static double getLeaderboardResetTime();
    /// Milliseconds until that end.
    static double timeLeftBeforeNextLeaderBoardReset();
    /// Reads the rows again for the current user and friend list.
    void refreshScore();
    /// A user's name on the board: "Anonymous" for the device's own user,
    /// a stored friend's name, else "Player".
    std::string nameOf(const std::string& qid) const;

private:
    void ensureLoaded() const;
    void loadFromLocalData() const;
    void sortByScore() const;
    double savedResetTime() const;

    mutable bool m_loaded = false;
    mutable std::string m_loadedFor;
    mutable std::vector<std::string> m_loadedFriends;
    mutable std::map<std::string, int> m_scores, m_kaliths;
    mutable std::vector<std::string> m_qid_list_order_by_score;
    int m_score_page_start_pos = 0;
};

/// The friends the player has just passed, to be told: the ids after the
/// player's own entry in `page` (found by id, not by rank, since the page
/// need not start at the top), non-empty, at most `limit`.
std::vector<std::string> passedFriends(const std::vector<std::string>& page, const std::string& me, size_t limit = 10);

}  // namespace qrx
