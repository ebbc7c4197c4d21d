#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Hook.h"
#include "platform/signals/Signal.h"

namespace qrx {

/// The score service's stateless helpers: the week calendar and the check
/// text kept beside the player's best score. The check text only makes a
/// casual edit of the saved best score visible; it is not a protection (the
/// key is a setting every copy of the program carries).
class DAPI {
public:
    /// One leaderboard week, in seconds.
    static constexpr int64_t LEADERBOARD_RESET_PERIOD = 604800;

    /// The end of the week that `nowSeconds` (Unix seconds) lies in, when
    /// weeks end `offsetSeconds` after Sunday 00:00 UTC. At the reset second
    /// itself the answer is that second.
    static int64_t nextResetAfter(int64_t nowSeconds, int64_t offsetSeconds);

    /// The next weekly reset in Unix seconds on the server-synchronised
    /// clock (the device clock while that reads 0), with the configured offset.
    static double getLeaderboardResetTime();
    static double getLeaderboardResetTimeOfLastWeek();
    /// "score_" and the week's end: the score service's metric of a week.
    static std::string scoreMetricOf(double resetSeconds);
    static std::string getLeaderboardScoreMetric();
    static std::string getLeaderboardScoreMetricOfLastWeek();
    static std::string getLeaderboardKalithMetric() { return "kalith_001"; }

    /// The score check value of a submitted value: the value ANDed with the
    /// shared mask (`engine::Config::SCORE_CHECK_MASK`) as decimal text, then
    /// its check digit. The score service recomputes it from the value.
    static std::string encryptDataByTS(double value);
    /// The same with a given mask (the service's side).
    static std::string scoreCheckValue(int32_t value, int32_t mask);

    /// The check text of a best score: decimal digits of the enciphered
    /// value, then one check digit. The key is built from the setting
    /// `engine::Config::SCORE_CHECK_KEY` and the logged-in user id.
    static std::string encryptDataBy3DES(double value);
    /// The value a check text stands for. Texts of at most 10 characters are
    /// plain numbers ("0" gives 0); with `verify`, a text whose check digit
    /// does not match gives 0.
    static uint32_t decryptSecureData(const std::optional<std::string>& text, bool verify = false);
    /// The check digit of a digit text: its digit sum reduced to one digit.
    static char checkDigit(const std::string& digits);

    // ---- The browser edition's score table, kept from the host page.
    /// One entry; `rank` is its 0-based index in the rank list.
    struct Entry {
        std::string qid;
        double value = 0;
        int rank = 0;
        bool isNPC = false;
    };
    static constexpr int64_t LEADERBOARD_QUERY_COOLDOWN = 10000;

    /// The entries in rank order, best first.
    static std::vector<Entry> leaderboardListByScore();
    /// The end (Unix seconds) of the week whose list was last loaded; 0 at start.
    static double leaderboardResetTime();
    /// 1-based, -1 when absent.
    static int getPositionAtScoreLeaderboard(const std::string& qid);
    /// The entry at a 1-based position, none past the ends.
    static std::optional<Entry> getPlayerAtScoreLeaderboardPosition(int position);
    static std::optional<Entry> getAbovePlayerAtScoreLeaderboard(const std::string& qid);
    /// The nearest entry above `qid` worth beating with `score`: none when
    /// its lead is more than `ratio` of its value.
    static std::optional<Entry> getChallengingPlayerAtScoreLeaderboard(const std::string& qid, double score,
                                                                       double ratio);
    /// 0 when absent or once the server clock has passed the loaded week's end.
    static double getLeaderboardScoreByQid(const std::string& qid);
    static void setLeaderboardScoreByQid(const std::string& qid, double value);
    /// Everybody at 0: the player, the app friends, NPCs for a player alone.
    static void resetScoreLeaderboard();

    /// Page calls (only with a host page; one per metric every 10 s).
    static void queryLeaderboardByScore();
    static void queryLeaderboardOfLastWeekByScore();
    static void queryLeaderboardByKalith();
    /// Hands a score to the page; returns its score check value.
    static std::string setLeaderboardByScore(double value, bool force = false);
    static void setLeaderboardByKalith(double value);

    /// The page's callbacks.
    static void onLeaderboardQueryComplete(const std::string& metric, const nlohmann::json& list);
    static void onLeaderboardSetComplete(const std::string& metric, double value = -1);
    static void onLeaderboardReset();
    /// Registers the three callbacks with the host page (nothing without one).
    static void registerPageCallbacks();

    /// What the table tells the browser edition's player model (the wiring
    /// pass fills these in).
    struct WebHooks {
        platform::Hook<void(bool listHadRows)> recheckBestScore{"DAPI.recheckBestScore", [](bool) {}};
        platform::Hook<void()> resetBestScore{"DAPI.resetBestScore", [] {}};
    };
    static WebHooks& webHooks();
    /// The week's lists as they arrive: the browser's home page and side
    /// panel listen while they live (their connections end with them).
    struct WebLists {
        platform::Signal<> homeLeaderboardRebuilt;
        platform::Signal<const nlohmann::json&> kalithList;
    };
    static WebLists& webLists();

private:
    static void queryLeaderboard(const std::string& metric);
};

}  // namespace qrx
