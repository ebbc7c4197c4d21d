// The round's end grants in the model, against the real player record on
// device files: base and dug coins, experience, treasures, the awards of every
// level passed (one save), and the power-up a level-up unlocks.
#include <gtest/gtest.h>

#include "Game/Classes/RoundRewards.h"
#include "Game/Display/Dialogs/LevelUp/LevelUpDialog.h"
#include "Game/Score/ScoreFixture.h"

namespace {

using qrx::Global;
using qrx::RoundRewards;

struct RoundGrantTest : playertest::PlayerFixture {
    RoundGrantTest() {
        qrx::GameConfig().loadConfigWithText(scoretest::CONFIG);
        startUp();
        qrx::Player::blob()->setIsNew(false);
    }
    qrx::RoundGrant roundOf(int xp, double coins = 0, std::map<std::string, int> treasures = {}) {
        qrx::RoundResult r;
        r.kaliths = xp;
        r.coins = coins;
        r.collected = std::move(treasures);
        return RoundRewards::grant(r);
    }
};

struct LevelCase {
    const char* name;
    int xpBefore;
    int xpGained;
    int levelBefore, levelAfter;
    double goldGained;  ///< level awards only (the round's coins are 0 here)
    double energyGained, cashGained;
    int treasure2Gained;
    std::vector<int> awardedLevels;
};

// Every level passed gives its awards once; the top level stops the climb.
TEST_F(RoundGrantTest, EachLevelPassedGrantsItsAwardsOnce) {
    const LevelCase cases[] = {
        {"no experience", 0, 0, 1, 1, 0, 0, 0, 0, {}},
        {"within the level", 0, 99, 1, 1, 0, 0, 0, 0, {}},
        {"one level", 0, 100, 1, 2, 140, 0, 0, 0, {2}},
        {"two levels in one round", 0, 260, 1, 3, 140 + 160, 5, 0, 0, {2, 3}},
        {"three levels up to the top", 0, 5000, 1, 4, 140 + 160 + 10, 5, 2, 1, {2, 3, 4}},
        {"already at the top", 460, 100, 4, 4, 0, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        player().setFlag(RoundRewards::PAID_FLAG, c.levelBefore);  // a fresh climb from the level before
        record().setXp(c.xpBefore);
        record().setKeyValue("level", c.levelBefore);
        record().setEnergy(25);
        const double gold0 = player().gold(), cash0 = player().cash(), energy0 = player().energy();
        const int blue0 = player().collections.getCollectableCount("treasure2");
        auto g = roundOf(c.xpGained);
        EXPECT_TRUE(g.granted) << c.name;
        EXPECT_EQ(g.levelBefore, c.levelBefore) << c.name;
        EXPECT_EQ(g.levelAfter, c.levelAfter) << c.name;
        EXPECT_EQ(player().level(), c.levelAfter) << c.name;
        EXPECT_EQ(g.levelUp(), c.levelAfter > c.levelBefore) << c.name;
        EXPECT_DOUBLE_EQ(player().gold() - gold0, c.goldGained) << c.name;
        EXPECT_DOUBLE_EQ(player().energy() - energy0, c.energyGained) << c.name << ": energy is not capped";
        EXPECT_DOUBLE_EQ(player().cash() - cash0, c.cashGained) << c.name;
        EXPECT_EQ(player().collections.getCollectableCount("treasure2") - blue0, c.treasure2Gained) << c.name;
        std::vector<int> levels;
        for (const auto& a : g.levelAwards) levels.push_back(a.level);
        EXPECT_EQ(levels, c.awardedLevels) << c.name;
        EXPECT_EQ(Global::preciousLevel, c.levelBefore) << c.name;
        EXPECT_TRUE(player().saveModelNow) << c.name;
    }
}

// The round pays a level and marks it paid: the level-up screens that pay
// too (the tutorial's, the combo's level step) pay it no second time, and a
// later climb through it again pays nothing.
TEST_F(RoundGrantTest, ALevelPaysOnce) {
    record().setXp(0);
    const double gold0 = player().gold();
    roundOf(100);
    EXPECT_DOUBLE_EQ(player().gold() - gold0, 140);
    EXPECT_FALSE(qrx::LevelAwards::grantOnce(2));
    EXPECT_DOUBLE_EQ(player().gold() - gold0, 140);
    record().setXp(0);
    record().setKeyValue("level", 1);
    EXPECT_TRUE(roundOf(100).levelAwards.empty());
    EXPECT_DOUBLE_EQ(player().gold() - gold0, 140);
    EXPECT_TRUE(qrx::LevelAwards::grantOnce(3)) << "a level not yet paid";
}

// Saved numbers that fit no int: a level counts as level 1, experience as
// the most there is (the top level).
TEST_F(RoundGrantTest, SavedNumbersThatFitNoIntAreReadSafely) {
    for (double level : {1e300, -1e300, 3e9}) {
        record().setKeyValue("level", level);
        EXPECT_EQ(roundOf(0).levelBefore, 1) << level;
        EXPECT_EQ(Global::preciousLevel, 1) << level;
    }
    record().setKeyValue("level", 1);
    record().setXp(1e300);
    const auto g = roundOf(0);
    EXPECT_EQ(g.levelBefore, 1);
    EXPECT_EQ(g.levelAfter, 4);
}

TEST_F(RoundGrantTest, TheRoundsCoinsExperienceAndTreasuresAreGrantedAndSavedOnce) {
    const double gold0 = player().gold();
    const int rounds0 = player().roundPlayed();
    auto g = roundOf(7, 235.6, {{"treasure1", 2}, {"treasure2", 0}});
    EXPECT_EQ(g.coins, 235);
    EXPECT_EQ(g.xp, 7);
    EXPECT_EQ(g.treasures, (std::map<std::string, int>{{"treasure1", 2}})) << "a count of 0 is not listed";
    EXPECT_DOUBLE_EQ(player().gold(), gold0 + 235);
    EXPECT_DOUBLE_EQ(player().xp(), 7);
    EXPECT_EQ(player().collections.getCollectableCount("treasure1"), 2);
    EXPECT_EQ(player().roundPlayed(), rounds0 + 1);
    EXPECT_EQ(&RoundRewards::lastGrant().coins, &RoundRewards::lastGrant().coins);
    EXPECT_EQ(RoundRewards::lastGrant().coins, 235);

    // The one save reaches the device file: a fresh start reads the round back.
    frame(0);
    qrx::Global::player.reset();
    startUp();
    EXPECT_DOUBLE_EQ(player().gold(), gold0 + 235);
    EXPECT_DOUBLE_EQ(player().xp(), 7);
    EXPECT_EQ(player().collections.getCollectableCount("treasure1"), 2);
}

// Merged for the level-up popup's row: one entry per item name, summed.
TEST_F(RoundGrantTest, TheAwardsOfSeveralLevelsShowAsOneRow) {
    auto g = roundOf(5000);
    auto row = g.allLevelItems();
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(row[0].name, "coin");
    EXPECT_EQ(row[0].num, 140 + 160 + 10);
    EXPECT_EQ(row[1].name, "energy");
    EXPECT_EQ(row[2].name, "time_10") << "an item without an effect is shown, not granted";
    EXPECT_EQ(row[3].name, "cash");
    EXPECT_EQ(row[4].name, "treasure2");
}

struct UnlockCase {
    const char* name;
    int xpBefore, levelBefore, xpGained;
    const char* unlocked;
};

// A power-up is announced when a level-up crosses its threshold since the
// start of the level the round began at; the highest threshold wins.
TEST_F(RoundGrantTest, ALevelUpNotesThePowerUpItUnlocked) {
    const UnlockCase cases[] = {
        {"threshold inside the level left", 50, 1, 60, "StarFallBomb"},
        {"two thresholds crossed: the higher", 0, 1, 260, "FireBall"},
        {"no level-up, no note", 0, 1, 80, ""},
        {"crossed before the level the round began at", 250, 3, 200, ""},
    };
    for (const auto& c : cases) {
        player().setFlag(RoundRewards::PAID_FLAG, c.levelBefore);  // a fresh climb from the level before
        record().setXp(c.xpBefore);
        record().setKeyValue("level", c.levelBefore);
        Global::unlockPowerUp = "";
        auto g = roundOf(c.xpGained);
        EXPECT_EQ(g.unlockedPowerUp, c.unlocked) << c.name;
        EXPECT_EQ(Global::unlockPowerUp, c.unlocked) << c.name;
    }
}

TEST_F(RoundGrantTest, WithoutAPlayerRecordNothingIsGranted) {
    qrx::Global::player.reset();
    auto g = roundOf(100, 200);
    EXPECT_FALSE(g.granted);
    EXPECT_FALSE(RoundRewards::lastGrant().granted);
}

}  // namespace
