#pragma once
// Header only, for the whole-round tests of both editions: the player's
// figures around a round, and the check that the round end's grant, and
// nothing else, credited it.
#include <gtest/gtest.h>

#include <string>

#include "Game/Classes/Player.h"
#include "Game/Classes/RoundRewards.h"
#include "config/Global.h"

namespace qrxtest {

/// The player's coins, experience, level and rounds played.
struct RoundBalance {
    double gold = 0, xp = 0, level = 0;
    int rounds = 0;
    static RoundBalance now() {
        const auto& p = *qrx::Global::player;
        return {p.gold(), p.xp(), p.level(), p.roundPlayed()};
    }
};

/// After a round: the figures moved by the latest grant exactly once (its
/// coins and those of the levels it passed, its experience, its level, one
/// round played), as the screens after the round show it.
inline void expectCreditedOnceByTheGrant(const RoundBalance& before, const RoundBalance& after) {
    const auto& g = qrx::RoundRewards::lastGrant();
    ASSERT_TRUE(g.granted) << "the round end granted the round";
    int levelCoins = 0;
    for (const auto& item : g.allLevelItems())
        if (item.name == "coin") levelCoins += item.num;
    EXPECT_GT(g.coins, 0) << "every round earns its base coins";
    EXPECT_DOUBLE_EQ(after.gold, before.gold + g.coins + levelCoins);
    EXPECT_DOUBLE_EQ(g.xpBefore, before.xp);
    EXPECT_DOUBLE_EQ(after.xp, before.xp + g.xp);
    EXPECT_DOUBLE_EQ(g.xpAfter, after.xp);
    EXPECT_EQ(g.levelBefore, static_cast<int>(before.level));
    EXPECT_EQ(static_cast<int>(after.level), g.levelAfter);
    EXPECT_EQ(after.rounds, before.rounds + 1);
}

/// Later in the same round's screens: nothing more was credited.
inline void expectNothingMoreCredited(const RoundBalance& credited, const RoundBalance& later) {
    EXPECT_DOUBLE_EQ(later.gold, credited.gold);
    EXPECT_DOUBLE_EQ(later.xp, credited.xp);
    EXPECT_DOUBLE_EQ(later.level, credited.level);
    EXPECT_EQ(later.rounds, credited.rounds);
}

}  // namespace qrxtest
