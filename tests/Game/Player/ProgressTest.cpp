/*
 * Checks how the player records progress: levels from experience, round history, options and
 * flags, session spends, collectables and crafting. The tests act through the player and its
 * collections object, then read the result back or look into the stored record. Level, item and
 * recipe tables come from the fixture's configuration, so the expected numbers depend on its gaps.
 * Some collectable changes also move the ledger's emerald counter, and the tests pin down which
 * calls do.
 */
#include "PlayerFixture.h"

namespace {

using playertest::Json;
using qrx::Global;
using qrx::PlayerEvent;

struct ProgressTest : playertest::PlayerFixture {
    ProgressTest() { startUp(); }
};

TEST_F(ProgressTest, LevelTableWithAGap) {
    struct Case {
        int xp, level;
    };
    // Levels 1: 0, 2: 100, 3: 250, 5: 600 (no 4).
    const Case cases[] = {{-5, -1}, {0, 1}, {99, 1}, {100, 2}, {249, 2}, {250, 3}, {599, 3}, {600, 5}, {99999, 5}};
    for (const auto& c : cases) EXPECT_EQ(qrx::Player::getLevelByXP(c.xp), c.level) << c.xp;

    // Neighbours are looked up by number, not by table row: from 3 the next would be 4, which is
    // absent, so the answer is -1 and not level 5's 600.
    record().setLevel(3);
    EXPECT_EQ(player().getCurrentLevelXP(), 250);
    EXPECT_EQ(player().getPreviousLevelXP(), 100);
    EXPECT_EQ(player().getNextLevelXP(), -1);  // no level 4
    record().setLevel(qrx::GameConfig::HIGHEST_LEVEL);
    EXPECT_EQ(player().getNextLevelXP(), -1);
    record().setLevel(qrx::GameConfig::HIGHEST_LEVEL + 1);
    EXPECT_EQ(player().getCurrentLevelXP(), -1);
}

TEST_F(ProgressTest, LevelUpIsRecordedOnceAndNeverLowers) {
    // This is global state and not part of the player's record, so the test sets it to the
    // player's level before checking.
    Global::preciousLevel = 1;
    player().setXp(-5);
    EXPECT_FALSE(player().checkLevelUp());
    player().setXp(700);
    EXPECT_TRUE(player().checkLevelUp());  // jumps over 2 and 3
    EXPECT_EQ(player().level(), 5);
    Global::preciousLevel = 5;
    EXPECT_FALSE(player().checkLevelUp());
    // 120 XP is worth level 2, but the stored level 5 is kept.
    player().setXp(120);
    EXPECT_FALSE(player().checkLevelUp());
    EXPECT_EQ(player().level(), 5);
}

TEST_F(ProgressTest, LastTenRoundsAndAverageDepth) {
    // With the 10 logged next, these are the depths 1 to 10 in mixed order, which shows that the
    // average takes the six smallest and not the latest six: 21 / 6 = 3.5, cut to 3.
    const int depths[] = {5, 9, 1, 7, 3, 8, 2, 6, 4};
    for (int d : depths) player().logRecentPlaySession(d * 100, d, 60);
    EXPECT_EQ(player().averageDepth(), 0);  // nine rounds
    player().logRecentPlaySession(1000, 10, 60);
    EXPECT_EQ(player().averageDepth(), 3);  // (1+..+6) / 6 cut
    // The eleventh round pushes the oldest, depth 5 with score 500, out of both lists; the rest
    // stay in playing order.
    player().logRecentPlaySession(1, 11, 60);
    EXPECT_EQ(player().getFlag("recent_ten_rounds_depth"), "9,1,7,3,8,2,6,4,10,11");
    EXPECT_EQ(player().getFlag("recent_ten_rounds_score"), "900,100,700,300,800,200,600,400,1000,1");
    // Logging a session does not set the last depth, which has its own setter.
    EXPECT_EQ(player().lastDepth(), 0);
    player().setLastDepth(7);
    player().setMaxDepth(7);
    player().setMaxDepth(3);
    EXPECT_EQ(player().maxDepth(), 7);
    player().increaseRoundPlayedByOne();
    player().increaseRoundPlayedByOne();
    EXPECT_EQ(player().roundPlayed(), 2);
}

TEST_F(ProgressTest, OptionsFlagsAndStores) {
    // The same unset key reads as on through the notification getter and as off through the plain
    // one, so the two are not interchangeable.
    EXPECT_TRUE(player().getNotificationOption("mobile_ln_FULL_ENERGY_KEY"));
    EXPECT_FALSE(player().getOption("mobile_ln_FULL_ENERGY_KEY"));
    EXPECT_EQ(player().getStringOption("x"), "");
    EXPECT_TRUE(player().getObjectOption("x").is_null());
    player().setMusicDisabled(true);
    EXPECT_TRUE(player().musicDisabled());
    EXPECT_FALSE(player().sfxDisabled());

    // A negative count is stored as 0, whereas -1 is what the weekly prize time returns when it
    // was not set.
    player().setNumOfGiftAcceptedByFriend(-4);
    EXPECT_EQ(player().numOfGiftAcceptedByFriend(), 0);
    EXPECT_EQ(player().weeklyPrizeAquiredTime(), -1);
    EXPECT_FALSE(player().getSeenFlag("seen_fist_play"));
    player().setSeenFlag("seen_fist_play", true);
    EXPECT_TRUE(player().getSeenFlag("seen_fist_play"));

    player().addFriendInDirt("f1");
    player().addFriendInDirt("f2");
    // Adding a friend again leaves the value at 1; it is a mark, not a count.
    player().addFriendInDirt("f2");
    EXPECT_EQ(player().friendsInDirt(), (Json{{"f1", 1}, {"f2", 1}}));
    const std::vector<std::string> used{"f1", "nobody"};
    // Removes the names given and skips one that is not present, such as nobody.
    player().useFriendInDirt(&used);
    EXPECT_EQ(player().friendsInDirt(), (Json{{"f2", 1}}));

    // Reading has a side effect: asking for an unknown achievement creates its entry in the
    // record.
    EXPECT_EQ(player().getAchievementProgress("g&a"), 0u);
    EXPECT_TRUE(record().achievementData.contains("g&a"));
    player().setAchievementProgress("g&a", 4);
    // Setting a status must leave the progress of 4 in place.
    player().setAchievementStatus("g&a", "collected", true);
    EXPECT_EQ(player().getAchievementProgress("g&a"), 4u);
    EXPECT_TRUE(player().getAchievementStatus("g&a", "collected"));

    auto q = player().getQuests();
    ASSERT_TRUE(q);
    player().addQuest(Json{{"id", 1}});
    player().setQuestComplete(Json{{"id", 2}});  // not active: nothing
    EXPECT_EQ(record().quests["activeQuests"].size(), 1u);
    player().setQuestComplete(Json{{"id", 1}});
    EXPECT_EQ(record().quests["completedQuests"], Json::parse(R"([{"id":1}])"));
}

TEST_F(ProgressTest, SessionSpendsAreGivenBackOnce) {
    player().addSesstionSpentItem("energy", 5);
    // A repeated item replaces the noted amount instead of adding to it, so the refund is 5 and
    // not 10.
    player().addSesstionSpentItem("energy", 5);
    player().addSesstionSpentItem("treasure2", 1);
    EXPECT_EQ(player().getLastSessionSpentItems(), (Json{{"energy", 5}, {"treasure2", 1}}));
    // The refund is added to the current 25 without a cap and the list is emptied, which is why a
    // second call changes nothing.
    player().recoverLastSesstionSpentItems();
    EXPECT_EQ(player().energy(), 30);  // above the maximum
    EXPECT_EQ(player().collections.getCollectableCount("treasure2"), 1);
    EXPECT_EQ(player().getLastSessionSpentItems(), Json::object());
    player().recoverLastSesstionSpentItems();
    EXPECT_EQ(player().energy(), 30);
}

TEST_F(ProgressTest, CollectionsAndSuperPowerUps) {
    listen({PlayerEvent::ACHIEVEMENT_EMERALD_CHANGED});
    auto& c = player().collections;
    // A new player already holds 3 of this one. Buying a different power-up writes that default
    // into the record beside the new entry.
    EXPECT_EQ(c.getSuperPowerUpCount("super_kalith_rush"), 3);
    c.boughtOneSuperPowerUp("super_time_freeze");
    EXPECT_EQ(record().usableGameItems["super_power_ups"], (Json{{"super_kalith_rush", 3}, {"super_time_freeze", 1}}));
    c.addCollection("treasure2", 3);
    c.spendCollectable("treasure2", 5);
    EXPECT_EQ(c.getCollectableCount("treasure2"), 0);
    c.addCollection("treasure1", 2);
    // The treasure2 changes above reached neither this counter nor the event; the 2 and the single
    // event come from treasure1.
    EXPECT_EQ(counter("emerald"), 2);
    EXPECT_EQ(events.size(), 1u);
    player().spendCollection(1, "treasure1");
    EXPECT_EQ(counter("emerald"), 1);
    c.useSuperPowerUp("super_time_freeze");
    c.useSuperPowerUp("super_time_freeze");
    EXPECT_EQ(c.getSuperPowerUpCount("super_time_freeze"), 0);
}

// Crafting takes a recipe's collectables (never below 0; it does not test
// itself, the crafting dialog asks first) and adds its super power-ups; it
// reports no economy change and leaves the emerald counter alone.
TEST_F(ProgressTest, CraftingConsumesTheRecipeAndProducesItsSuperPowerUps) {
    auto& c = player().collections;
    int economy = 0;
    platform::ScopedConnection conn = player().economyUpdate.add([&](const qrx::EconomyUpdate&) { ++economy; });
    struct Case {
        const char* name;
        const char* recipe;
        int treasure1, treasure2;
        bool enough;
        int treasure1After, treasure2After, freeze, finish, rush;
    } cases[] = {
        {"one short: not enough, crafting stops at 0", "recipe_freeze", 1, 0, false, 0, 0, 1, 0, 3},
        {"just enough", "recipe_freeze", 2, 7, true, 0, 7, 1, 0, 3},
        {"two of each kind, on the default rush count", "recipe_mixed", 1, 5, true, 0, 2, 0, 2, 4},
        {"a second item short", "recipe_mixed", 0, 5, false, 0, 2, 0, 2, 4},
        {"no such recipe: enough, nothing changes", "recipe_none", 4, 4, true, 4, 4, 0, 0, 3},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Replaces the usable items with a set that has no super power-ups, so a row starts from
        // the default 3 of super_kalith_rush and none of the others. The mixed recipe adds 1 to
        // that default, giving 4.
        player().setUsableGameItems(Json{{"collectables", {{"treasure1", k.treasure1}, {"treasure2", k.treasure2}}}});
        // Read after the items are replaced, so the comparison covers the crafting calls alone.
        const int64_t emerald = counter("emerald");
        economy = 0;
        // Asked before crafting, which consumes what is being counted.
        EXPECT_EQ(c.isCollectableEnough(k.recipe), k.enough);
        c.startCraft(k.recipe);
        EXPECT_EQ(c.getCollectableCount("treasure1"), k.treasure1After);
        EXPECT_EQ(c.getCollectableCount("treasure2"), k.treasure2After);
        EXPECT_EQ(c.getSuperPowerUpCount("super_time_freeze"), k.freeze);
        EXPECT_EQ(c.getSuperPowerUpCount("super_big_finish"), k.finish);
        EXPECT_EQ(c.getSuperPowerUpCount("super_kalith_rush"), k.rush);
        EXPECT_EQ(counter("emerald"), emerald);
        EXPECT_EQ(economy, 0);
    }
    // Finishing produces only; the lookup names every item of the first
    // recipe that consumes the collectable.
    player().setUsableGameItems(Json{{"collectables", {{"treasure2", 3}}}});
    c.finishCraft("recipe_mixed");
    EXPECT_EQ(c.getCollectableCount("treasure2"), 3);
    EXPECT_EQ(c.getSuperPowerUpCount("super_big_finish"), 2);
    // Ordered Json compares key order too. The default stands first although the recipe names
    // super_big_finish first, so it was in place before the products were added.
    EXPECT_EQ(record().usableGameItems["super_power_ups"], (Json{{"super_kalith_rush", 4}, {"super_big_finish", 2}}));
    // recipe_freeze is passed over because it takes treasure1 alone; recipe_mixed is the first
    // with treasure2, and its items come back in configuration order.
    EXPECT_EQ(c.getCollectionByCollectable("treasure2"), (std::vector<std::string>{"treasure2", "treasure1"}));
    EXPECT_EQ(c.getCollectionByCollectable("treasure3"), std::nullopt);
}

}  // namespace
