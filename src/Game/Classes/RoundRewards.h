#pragma once
#include <map>
#include <string>

namespace qrx {

/// What a round earned, as the board counted it.
struct RoundResult {
    double score = 0;
    int depth = 0;
    int kaliths = 0;  ///< experience earned
    double coins = 0;
    std::map<std::string, int> collected;  ///< treasure name -> count
};

/// The player's side of a round: the energy a start costs and what the end
/// grants. The start is what power-up selection does, the end what the HUD
/// controller and the score dialog do; until those screens exist the round
/// loop calls these at the same moments.
class RoundRewards {
public:
    /// Spends the round's energy and records it as spent in this session.
    /// False (nothing spent) when the player cannot afford it.
    static bool startRound();
    /// The board's counts of the round that just ended.
    static RoundResult fromBoard();
    /// Grants coins, experience and treasures, stores the depths, checks the
    /// level and counts the round, in one save.
    static void grant(const RoundResult& result);
};

}  // namespace qrx
