#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/core/Hook.h"
#include "platform/core/Singleton.h"

namespace platform {
class Timer;
}

namespace qrx {

/// Last week's result among the friends, shown once: when a week has ended
/// that the current user has not dealt with, the week's scores of the
/// player and the friends are asked of the score service, reduced to a
/// record (rank, score, top three, entries) in the user's core rows, and
/// the result page goes up over the leaderboard the next time it slides
/// in. Later or Share deals with the week; Share also posts a story.
class ResultPageManager : public platform::Singleton<ResultPageManager> {
public:
    using Json = nlohmann::json;
    static constexpr int64_t CHECK_INTERVAL = 5 * 60 * 1000;
    static constexpr int64_t DAPI_QUERY_TIME_OUT = 10 * CHECK_INTERVAL;
    static constexpr const char* KEY_LAST_PROCESSED_METRIC = "result_page_last_processed_metric";
    static constexpr const char* KEY_LATEST_BUFFERED_METRIC = "result_page_latest_buffered_metric";
    static constexpr const char* KEY_LATEST_BUFFERED_DATA = "result_page_latest_buffered_data";
    /// Weeks with fewer entries are never shown.
    static constexpr int MIN_ENTRIES = 4;

    /// What the manager needs of the screens: whether the leaderboard is up,
    /// showing it again, and putting the page up (false when it could not)
    /// and taking it down. The wiring pass installs the result page's.
    struct Screens {
        platform::Hook<bool()> leaderboardVisible{"ResultPageManager.leaderboardVisible", [] { return false; }};
        platform::Hook<void(bool)> showLeaderboard{"ResultPageManager.showLeaderboard", [](bool) {}};
        platform::Hook<bool(const std::string& record)> show{"ResultPageManager.show",
                                                             [](const std::string&) { return false; }};
        platform::Hook<void()> close{"ResultPageManager.close", [] {}};
    };
    static Screens& screens();

    ResultPageManager();
    ~ResultPageManager();

    static void CHECK();
    static void SHOW_PROMPT();

    void check();
    void queryDAPI(const std::string& metric, const std::vector<std::string>& qids);
    void onDAPIQuerySuccess(const Json& reply);
    void processDAPIResult(const Json& entries);
    /// The sort's order: larger value first, the player first among equals, missing entries last.
    static bool compDAPIItem(const Json& a, const Json& b, const std::string& me);
    /// "score_" and the reset that ended last week.
    static std::string getLatestWeeklyTournamentScoreMetric();
    /// True when the page went up.
    bool showPrompt();
    void onFlashDialogLater();
    void onFlashDialogShare();
    void markCurrentResultPageProcessed();
    void clear();

    /// The user's key text ("" when never set).
    static std::string keyText(const char* key);

private:
    static void setKeyText(const char* key, const std::string& value);
    /// The buffered record's rank, 0 without a readable one.
    static int64_t bufferedRank();
    void countPopup(const char* level);
    void closePage();

    std::shared_ptr<platform::Timer> m_timer;
    std::string m_saved_metric;
    std::optional<double> m_dapi_request_time_stamp;
    bool m_checkedOnCreation = false;
    platform::ConnectionBag m_conns;
};

}  // namespace qrx
