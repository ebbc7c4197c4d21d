#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Connection.h"
#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"

namespace qrx {

/// The player's weekly tournament trophies: every finished week since the
/// first one is asked of the score service, one after another, and the
/// player's place among the friends is kept per week in the current user's
/// core rows; a week with five or more rows and the player 1st, 2nd or 3rd
/// counts a trophy. The player's counts go up to the service, the friends'
/// come down into their score rows. Dispatches TROPHY_UPDATED.
class TrophyManager : public platform::EventDispatcher, public platform::Singleton<TrophyManager> {
public:
    using Json = nlohmann::json;
    static constexpr const char* KEY_LAST_PROCESSED_TIME_STAMP = "trophy_last_processed_time_stamp";
    static constexpr const char* KEY_BUFFERED_WEEKLY_TOURNAMENT_RANK = "trophy_bufferd_weekly_tournament_rank";
    static constexpr const char* METRIC_TROPHY_1ST = "trophy_1st_test_001";
    static constexpr const char* METRIC_TROPHY_2ND = "trophy_2nd_test_001";
    static constexpr const char* METRIC_TROPHY_3RD = "trophy_3rd_test_001";
    static constexpr int64_t WEEK_MS = 604800LL * 1000;
    /// Wednesday 19 December 2012 07:00 UTC: the end of the first week that counts.
    static constexpr int64_t TROPHY_INIT_TIME_STAMP = 1352271600000LL + 6 * WEEK_MS;
    /// Rows a week needs for its places to count.
    static constexpr int MIN_ROWS = 5;

    TrophyManager();

    /// Continues the replay when due, then reads the friends' counts.
    static void CHECK();

    /// A user's stored count of a place (-1 while none is written), 0 without a score row.
    static int getTrophy1stByQid(const std::string& qid);
    static int getTrophy2ndByQid(const std::string& qid);
    static int getTrophy3rdByQid(const std::string& qid);

    /// The end (ms) of the week after the instant `t` (ms), on the weeks' grid.
    static int64_t nextWeekAfter(int64_t t);

    void check();
    void onQueryHistoryWeeklyTournamentSuccess(const Json& reply);
    void onQueryDAPISuccess(const Json& reply);
    /// The week being asked (ms), 0 before the first.
    int64_t processingTimeStamp() const { return m_processing_time_stamp; }

private:
    static bool sessionReady();
    void updateMyTrophy();
    void queryWeek();
    void recount();
    void saveMyTrophy();
    void queryFriendTrophies();

    int64_t m_processing_time_stamp = 0;
    Json m_buffered_weekly_tournament_result = Json::object();
    bool m_dapi_1st_got = false, m_dapi_2nd_got = false, m_dapi_3rd_got = false;
    platform::ConnectionBag m_conns;
};

}  // namespace qrx
