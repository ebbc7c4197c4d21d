#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace qrx {

/// Last week's prize of the browser edition: asked for once a run while no
/// game is under way; the host page's answer, last week's board in rank
/// order, settles the week once (stamped in the player flag "weekly_prize")
/// and grants the rank's configured items when enough friends played.
class WeeklyPrize {
public:
    static constexpr const char* POPUP_TYPE = "WEEKLY_PRIZE";
    static constexpr const char* POPUP_QUEUE = "LANDING_SCREEN_BACK";

    /// Asks the page for last week's board when its prize may still be due.
    static void checkWeeklyPrize();
    /// Settles last week (ended at `resetTime`, Unix seconds) from its board.
    static void conditionallyWinWeeklyPrize(const nlohmann::json& board, double resetTime);
    /// The player's 1-based place on the board, -1 when it earns nothing
    /// (fewer active players than required, or the player not on it).
    static int getMyRanking(const nlohmann::json& board);
    /// Whether this run has asked.
    static bool hasCheckedOnEnterGame();
};

}  // namespace qrx
