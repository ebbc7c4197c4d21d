#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class Timer;
}

namespace qrx {

class DAPIEvent;

/// What the board asks of the leaderboard screen it is hooked to; every call
/// only schedules work there.
class LeaderBoardScreenHooks {
public:
    virtual ~LeaderBoardScreenHooks() = default;
    virtual void refresh() {}
    virtual void refreshBtnVisible() {}
    virtual void refreshWeeklyTournament() {}
    virtual void showFacebookLoginBtn() {}
    virtual void hideFacebookLoginBtn() {}
};

/// The friends' weekly board: the current user's and the in-app friends'
/// weekly scores, kalith counts and achievement points from the local score
/// rows (Game.db), both orders cut into pages of 20, ranks, and the week the
/// stored own score belongs to. It follows the social login and the score
/// service: friends' values arrive as DAPIEvents, the own weekly best goes
/// out at the round end and again at every sync until the service took it.
class LeaderBoardManager : public platform::EventDispatcher, public platform::Singleton<LeaderBoardManager> {
public:
    static constexpr int PAGE_SIZE = 20;
    static constexpr int64_t TIMER_PERIOD_MS = 60000;
    /// The current user's core row holding the week of the stored own score.
    static constexpr const char* SAVED_LEADERBOARD_RESET_TIME = "saved_weekly_score_metric";
    /// The current user's core row marking a weekly best the service has not taken (1) yet.
    static constexpr const char* SAVED_BEST_UNSENT = "saved_weekly_best_unsent";

    LeaderBoardManager();
    ~LeaderBoardManager() override;

    /// Creates the board (it then follows the login and the service).
    static void INIT() { getInstance(); }

    /// The player's stored weekly best, -1 when no row is stored.
    virtual double myScore() const;
    /// Stores the given score when the stored one is an earlier week's, else
    /// keeps the higher of the two; saves and reloads the board on a change.
    virtual void setMyScore(double score);
    /// The stored best of the week now running: 0 when none is stored or the
    /// stored one belongs to an earlier week.
    virtual double myWeeklyBest() const;
    /// The player's kalith count (experience total) in the row, -1 when none.
    double myKalith() const;
    /// Stores the count, also a smaller one (which is logged).
    virtual void setMyKalith(double count);
    double myAchievementPoint() const;
    /// Points never go down: a smaller total is refused (and logged). An
    /// accepted total is submitted, re-ranked and may tell passed friends.
    void setMyAchievementPoint(double points);
    /// Sets the stored weekly best to 0 (the player's data was reset).
    void resetMyWeeklyScore();

    /// Submits the stored weekly best; until the service takes it, every
    /// sync sends it again.
    virtual void saveMyScoreToDAPI();
    /// Asks the service for the friends' weekly scores and points (and
    /// re-sends an unsent best).
    virtual void sync();
    /// The activation's sync: the own score, then the friends' values when
    /// logged on with the friend list in.
    static void SYNC_ON_APP_ACTIVE();
    /// Hooks the leaderboard screen (a later call replaces it).
    void setDialog(std::weak_ptr<LeaderBoardScreenHooks> screen) { m_leader_board_dialog = std::move(screen); }
    /// The in-app friend list of the current login has arrived.
    bool friendListReady() const { return m_in_app_friend_list_got; }
    /// The same, without making a board.
    static bool friendListGot();
    /// Whether the stored best still waits for a "set" the service took.
    bool scoreUnsent() const { return !m_unsentFor.empty(); }

    /// 1 + the number of friends whose weekly score is strictly higher.
    virtual int getMyRankByScore() const;
    int getMyRankByAchievementPoint() const;
    /// The current score page: up to 20 user ids from its start, in board
    /// order, the player included.
    virtual std::vector<std::string> getFriendQidsOrderByScore() const;
    std::vector<std::string> getFriendQidsOrderByAchievementPoint() const;
    /// The player's own user id on the board (the local data's current user).
    virtual std::string myQid() const;

    /// A user's weekly score as last loaded, -1 when none.
    int getScoreByQid(const std::string& qid) const;
    int getKalithByQid(const std::string& qid) const;
    int getAchievementPointByQid(const std::string& qid) const;
    /// The friend just above `score` (the smallest margin, the earlier friend on a tie), or none.
    std::optional<std::string> getFriendQidForNearestHigherScore(int score) const;
    /// The id at a 1-based rank of the whole score order, or none past its ends.
    std::optional<std::string> getQidByRankOfScore(int rank) const;
    int scorePageStartPos() const { return m_score_page_start_pos; }
    int achievementPointPageStartPos() const { return m_achievement_point_page_start_pos; }
    bool pageUpScore();
    bool pageDownScore();
    bool pageUpAchievementPoint();
    bool pageDownAchievementPoint();
    /// The end of the running week in Unix seconds, on the device clock.
    static double getLeaderboardResetTime();
    /// Milliseconds until that end.
    static double timeLeftBeforeNextLeaderBoardReset();
    /// Reads the rows again for the current user and friend list, then
    /// tells the hooked screen.
    void refreshScore();
    /// A user's name on the board: "Anonymous" for the device's own user,
    /// a stored friend's name, else "Player".
    std::string nameOf(const std::string& qid) const;

    // ---- friend gifts (LeaderBoardGifts.cpp)
    void sendMysteryGift(const std::vector<std::string>& qids);
    void sendCoin10(const std::vector<std::string>& qids);
    void collectGiveAndGetBonus(const std::string& qid);
    void sendEnergy(const std::vector<std::string>& qids, int count);
    /// The game ids a request dialog's reply reached.
    static std::vector<std::string> genQidListFromSendMystGiftCallback(const nlohmann::json& reply);
    /// The ids among `qids` free on the gift channel.
    static std::vector<std::string> genAvaliableFriendListForMystGift(const std::vector<std::string>& qids);
    void onSendMystConfirmed(const nlohmann::json& reply);
    void onSendCoin10Confirmed(const nlohmann::json& reply);

    // ---- the service's and the social layer's events
    void onMyDataReceived(const DAPIEvent& e);
    void onFriendDataReceived(const DAPIEvent& e);
    void onFacebookLogon();
    void onFacebookInAppFriendListReady();
    void onFacebookLogout();
    void onScheduledWeeklyTournamentRefresh();
    void onBtnCoolDownStatusTimer();

private:
    template <class F>
    void withScreen(F f) const {
        if (auto s = m_leader_board_dialog.lock()) f(*s);
    }
    void ensureLoaded() const;
    void loadFromLocalData() const;
    void sortByScore() const;
    void sortByAchievementPoint() const;
    double savedResetTime() const;
    void resetCurLocalUser();
    void sendGift(const std::vector<std::string>& qids, bool coins);
    void onGiftConfirmed(const nlohmann::json& reply, bool coins);

    mutable bool m_loaded = false;
    mutable std::string m_loadedFor;
    mutable std::vector<std::string> m_loadedFriends;
    mutable std::map<std::string, int> m_scores, m_kaliths, m_achievement_points;
    mutable std::vector<std::string> m_qid_list_order_by_score, m_qid_list_order_by_achievement_point;
    mutable int m_score_page_start_pos = 0;
    mutable int m_achievement_point_page_start_pos = 0;
    bool m_in_app_friend_list_got = false;
    /// The week the weekly tick last saw (its end, device clock).
    double m_prev_reset_time = 0;
    /// The user whose stored best the service has not taken yet ("" when none).
    std::string m_unsentFor;
    void markBestUnsent(bool unsent);
    std::weak_ptr<LeaderBoardScreenHooks> m_leader_board_dialog;
    std::shared_ptr<platform::Timer> m_btnTimer, m_weekTimer;
    platform::ConnectionBag m_conns;
};

/// The friends the player has just passed, to be told: the ids after the
/// player's own entry in `page` (found by id, not by rank, since the page
/// need not start at the top), non-empty, at most `limit`.
std::vector<std::string> passedFriends(const std::vector<std::string>& page, const std::string& me, size_t limit = 10);

}  // namespace qrx
