#pragma once
#include <map>
#include <string>
#include <vector>

#include "config/GameConfig.h"

namespace qrx {

/// What a round earned, as the board counted it.
struct RoundResult {
    double score = 0;
    int depth = 0;
    int kaliths = 0;                       ///< experience earned
    double coins = 0;                      ///< the round's base coins plus those dug up
    std::map<std::string, int> collected;  ///< treasure name -> count
};

/// The awards of one level the player reached.
struct LevelAward {
    int level = 0;
    std::vector<ItemCount> items;
};

/// What the end of a round gave the player: the screens after the round only
/// show this, they grant nothing themselves.
struct RoundGrant {
    bool granted = false;  ///< false: no player record, nothing given
    int levelBefore = 1;
    int levelAfter = 1;
    double xpBefore = 0;
    double xpAfter = 0;
    int coins = 0;
    int xp = 0;
    std::map<std::string, int> treasures;  ///< "treasure1"/"treasure2" -> count above 0
    /// The configured awards of every level passed, lowest first.
    std::vector<LevelAward> levelAwards;
    /// The power-up the round's experience unlocked ("" when none).
    std::string unlockedPowerUp;
    bool levelUp() const { return levelAfter > levelBefore; }
    /// The level awards summed by item name, in the order names first appear.
    std::vector<ItemCount> allLevelItems() const;
};

/// The player's side of a round: the energy a start costs and what the end
/// grants. The start is what power-up selection does; the end is the HUD
/// controller's, before any dialog shows it, so a dialog that never comes,
/// or a popup that is dropped, loses nothing.
class RoundRewards {
public:
    /// Spends the round's energy and records it as spent in this session.
    /// False (nothing spent) when the player cannot afford it.
    static bool startRound();
    /// The board's counts of the round that just ended (coins include the
    /// configured base coins of every round).
    static RoundResult fromBoard();
    /// Grants coins, experience and treasures, stores the depths, checks the
    /// level, grants the awards of every level reached and notes an unlocked
    /// power-up (`Global::unlockPowerUp`), counts the round: one save. Raises
    /// no figure event: the screen that shows the rewards does (announce).
    static RoundGrant grant(const RoundResult& result);
    /// The player flag holding the highest level whose awards were paid: the
    /// level-up screens that pay too read it, so a level pays once.
    static constexpr const char* PAID_FLAG = "levelAwardsPaid";
    /// Grants one level's configured awards ("earn|levelUp") unless the level
    /// was paid already, and marks it paid; the caller saves.
    /// Items other than cash, coin, energy and the two treasures are listed, not granted.
    static std::vector<ItemCount> grantLevelAwards(int level);
    /// Raises the figure events of a grant on the player event hub.
    static void announce(const RoundGrant& grant);
    /// The grant of the latest round end (for the screens that show it).
    static const RoundGrant& lastGrant();
};

}  // namespace qrx
