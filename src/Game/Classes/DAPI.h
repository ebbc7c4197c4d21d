#pragma once
#include <cstdint>
#include <optional>
#include <string>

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
};

}  // namespace qrx
