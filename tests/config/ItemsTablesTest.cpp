/*
 * Feeds small XML configs through the fixture's load and reads the results back from the static
 * tables and limits of GameConfig: power-ups and levels, awards, settings, textures, delayed
 * assets and blob settings. Some tables refer to others, such as awards to roll tables and unlock
 * levels to the Levels records, so those are loaded together in one document. Because the tables
 * are static, a test that loads twice resets them in between. Roll tables also draw on the runtime
 * random source, which a test replaces and must put back.
 */
#include <cmath>
#include <string>

#include "ConfigFixture.h"
#include "config/MathUtil.h"
#include "support/TempDir.h"

using qrx::GameConfig;
using qrxtest::ConfigTest;

namespace {
// Pastes extra into the tag as it stands, so it has to be finished attribute text with its quotes.
std::string powerUp(const std::string& name, const std::string& extra) {
    return "<Property name=\"" + name + "\" costType=\"gold\" " + extra + "/>";
}
}  // namespace

TEST_F(ConfigTest, PowerUpsUnlockByExperienceAndFeedTheLimits) {
    // The order of the records is part of the test: StarFallBomb and SplatterBomb share the
    // threshold 100, and a second StarFallBomb record follows with other numbers. Its gem value
    // "20x" is read as the leading number 20. The levels skip 4 on purpose.
    ASSERT_TRUE(load("<BasicConfig name=\"PowerUps\">" +
                     powerUp("Super", "unlockType=\"kalithGem\" unlockNumber=\"0\"") +
                     powerUp("StarFallBomb", "gem=\"12\" hp=\"4\" unlockType=\"kalithGem\" unlockNumber=\"100\"") +
                     powerUp("FireBall", "unlockType=\"kalithGem\" unlockNumber=\"250\"") +
                     powerUp("SplatterBomb", "unlockType=\"kalithGem\" unlockNumber=\"100\"") +
                     powerUp("ScrambleBomb", "unlockType=\"unOpen\" unlockNumber=\"50\"") +
                     powerUp("StarFallBomb", "gem=\"20x\" hp=\"6\" value=\"300\"") +
                     "</BasicConfig><BasicConfig name=\"Levels\"><Property num=\"1\" requiredXP=\"0\"/>"
                     "<Property num=\"2\" requiredXP=\"50\"/><Property num=\"3\" requiredXP=\"100\"/>"
                     "<Property num=\"5\" requiredXP=\"300\"/></BasicConfig>")
                    .ok());
    // The lookup answers null when nothing qualifies; the dash stands for that, so the results
    // compare as plain text.
    auto unlocked = [](int xp) {
        auto* o = GameConfig::getUnlockPowerUpObject(xp);
        return o ? o->type : std::string("-");
    };
    // ScrambleBomb's threshold of 50 is passed at 99 as well, but its unlockType unOpen keeps it
    // from being the answer.
    EXPECT_EQ(unlocked(99), "-");  // lockNumber 0 is never the result
    EXPECT_EQ(unlocked(100), "StarFallBomb");
    // Among the thresholds reached, the highest one decides: 250 beats 100.
    EXPECT_EQ(unlocked(10000), "FireBall");  // the later one at 100 never wins
    EXPECT_TRUE(GameConfig::getPowerUpItemByType("ScrambleBomb")->isLock());
    EXPECT_FALSE(GameConfig::getPowerUpItemByType("ScrambleBomb")->checkWhetherUnlock(49));
    // Later records of a kind set the limits; the lookup returns the first record.
    EXPECT_EQ(GameConfig::STAR_FALL_LIMIT, 20);
    EXPECT_EQ(GameConfig::STAR_FALL_HP, 6);
    EXPECT_EQ(GameConfig::getPowerUpItemByType("StarFallBomb")->limit, 12);
    // Both StarFallBomb records stay in the list, and the price comes from the value attribute of
    // the last one.
    EXPECT_EQ(GameConfig::powerUpItems().back().price, 300);
    // Levels: 100 xp reaches level 3; 250 xp still level 3 (level 4 has no record, level 5 needs 300).
    EXPECT_EQ(GameConfig::getPowerUpUnlockLevel("StarFallBomb"), 3);
    EXPECT_EQ(GameConfig::getPowerUpUnlockLevel("FireBall"), 3);
    // A kind without a record gives -1, as does experience below the 0 that level 1 requires.
    EXPECT_EQ(GameConfig::getPowerUpUnlockLevel("RainbowBomb"), -1);
    EXPECT_EQ(GameConfig::getLevelByXP(-1), -1);
}

TEST_F(ConfigTest, PowerUpWithoutCostTypeHasAnEmptyMoneyType) {
    // A record that lacks costType is kept in the table and not dropped.
    load("<BasicConfig name=\"PowerUps\"><Property name=\"Super\" gem=\"5\"/></BasicConfig>");
    ASSERT_EQ(GameConfig::powerUpItems().size(), 1u);
    EXPECT_EQ(GameConfig::powerUpItems()[0].moneyType, "");
}

TEST_F(ConfigTest, AwardsByLevelRankAndDayWithRolledCounts) {
    // The awards name their items by the GameItems names. The roll table gives three results of
    // equal weight: a usable count, a zero and a word that is no number.
    ASSERT_TRUE(load("<BasicConfig name=\"GameItems\"><Property name=\"coin\" type=\"coin\" num=\"1\"/>"
                     "<Property name=\"energy\" type=\"energy\" num=\"1\"/></BasicConfig>"
                     "<BasicConfig name=\"rollTables\"><Property name=\"coins\"><roll name=\"500\" percent=\"1\"/>"
                     "<roll name=\"0\" percent=\"1\"/><roll name=\"lots\" percent=\"1\"/></Property></BasicConfig>"
                     "<BasicConfig name=\"LevelAwardItems\"><Property level=\"2\"><Item name=\"coin\" num=\"100\"/>"
                     "<Item name=\"energy\" num=\"5\"/></Property></BasicConfig>"
                     "<BasicConfig name=\"WeeklyPrizes\"><Property rank=\"1\"><Item name=\"coin\" num=\"9\"/>"
                     "</Property></BasicConfig>"
                     "<BasicConfig name=\"DailyBonus\"><Property day=\"1\"><Item name=\"coin\" num=\"10\"/></Property>"
                     "<Property day=\"7\"><Item name=\"coin\" num=\"70\" rollTable=\"coins\"/></Property>"
                     "</BasicConfig>")
                    .ok());
    auto level2 = GameConfig::getAwardItemsByLevel(2);
    ASSERT_TRUE(level2.has_value());
    ASSERT_EQ(level2->size(), 2u);
    EXPECT_EQ((*level2)[1].name, "energy");
    EXPECT_EQ((*level2)[1].num, 5);
    // A level without a record gives an empty optional, while a rank without prizes gives an empty
    // list, so callers test the two in different ways.
    EXPECT_FALSE(GameConfig::getAwardItemsByLevel(3).has_value());
    EXPECT_EQ(GameConfig::getWeeklyPrizesByRank(1).at(0).num, 9);
    EXPECT_TRUE(GameConfig::getWeeklyPrizesByRank(4).empty());

    EXPECT_EQ(GameConfig::getDailyBonusNextDay(7).at(0).num, 10);  // day 7 is followed by day 1
    // Day 6 is asked about the day after it; day 7 counts as random because its item names a roll
    // table, which day 1's does not.
    EXPECT_TRUE(GameConfig::isNextDailyBonusRandom(6));
    EXPECT_FALSE(GameConfig::isDailyBonusRandom(1));
    double u = 0;
    // The source reads u by reference, so the loop below steers each draw by setting u before the
    // call.
    qrx::MathUtil::setRuntimeRandomSource([&] { return u; });
    // Equal weights split the range at one third and two thirds: 0.1 lands on 500, 0.5 on the zero
    // and 0.9 on the word. A roll that gives no positive count leaves the item's own num, 70, in
    // place.
    const std::pair<double, int> draws[] = {{0.1, 500}, {0.5, 70 /* rolled 0 */}, {0.9, 70 /* rolled a word */}};
    for (auto [value, num] : draws) {
        u = value;
        EXPECT_EQ(GameConfig::getDailyBonusByDay(7).at(0).num, num) << value;
    }
    // The source refers to the local u, so it has to be removed before this test returns; a later
    // draw would otherwise read a variable that is gone.
    qrx::MathUtil::setRuntimeRandomSource({});
}

TEST_F(ConfigTest, SettingsCharactersTexturesLayersAndFreeGifts) {
    ASSERT_TRUE(load("<BasicConfig name=\"GameSettings\"><Property key=\"StartingGold\" value=\"12.9\"/>"
                     "<Property key=\"Unknown\" value=\"1\"/></BasicConfig>"
                     "<BasicConfig name=\"NPC\"><Property id=\"n1\" name=\"Ann\" xp=\"12pts\" score=\"none\"/>"
                     "</BasicConfig>"
                     "<BasicConfig name=\"Texture\"><Property name=\"Yellow\" texture=\"gem_y1,gem_y2\"/>"
                     "<Property name=\"Blank\" texture=\"\"/></BasicConfig>"
                     "<BasicConfig name=\"LayerRock\"><Property textureLeft=\"l\" textureRight=\"r\" repeat=\"3\"/>"
                     "<Property textureLeft=\"l2\" repeat=\"0\"/></BasicConfig>"
                     "<BasicConfig name=\"FreeGift\"><Property item=\"A\" mystery=\"B\" coin=\"C\" energy=\"D\"/>"
                     "</BasicConfig>")
                    .ok());
    // The fraction is cut off, not rounded: 12.9 becomes 12.
    EXPECT_EQ(GameConfig::STARTING_GOLD, 12);
    EXPECT_EQ(GameConfig::ENERGY_MAX, 999);
    const auto* npc = GameConfig::getNPC("n1");
    ASSERT_NE(npc, nullptr);
    // Number text is read up to the first character that does not fit, so "12pts" gives 12.
    EXPECT_EQ(npc->xp, 12);
    // Text without a number gives NaN, which is unequal even to itself, so an equality check could
    // not be used here.
    EXPECT_TRUE(std::isnan(npc->score));
    EXPECT_EQ(GameConfig::getNPC("n2"), nullptr);
    EXPECT_EQ(GameConfig::getTextureName("Yellow"), "gem_y1,gem_y2");
    EXPECT_EQ(GameConfig::getTextureName("Blank"), "Blank");
    // A name without a record comes back unchanged, so callers always have a name to work with.
    EXPECT_EQ(GameConfig::getTextureName("HintCircle"), "HintCircle");
    EXPECT_EQ(GameConfig::getLayerRock(0)->repeat, 3);
    // A repeat of 0 stands for no limit and is stored as the largest int.
    EXPECT_EQ(GameConfig::getLayerRock(1)->repeat, std::numeric_limits<int>::max());
    EXPECT_EQ(GameConfig::getLayerRock(2), nullptr);
    // The list order is fixed as item, mystery, coin, energy.
    EXPECT_EQ(GameConfig::FREE_GIFT_ITEMS, (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(ConfigTest, DelayedAssetsChooseTheirListsByModeAndLaunchParameter) {
    const std::string body =
        "<BasicConfig name=\"DelayedLoadingAssets\" optimizedMode=\"true\">"
        "<Property name=\"CommonAssets\"><Property name=\"c\" url=\"c.zip\"/><Property url=\"nameless\"/></Property>"
        "<Property name=\"OptionalAssets_Hardware\"><Property name=\"hw\" url=\"hw.zip\"/></Property>"
        "<Property name=\"DebugModeAssets_Common\"><Property name=\"dc\" url=\"dc.zip\"/></Property>"
        "<Property name=\"DebugModeAssets_Hardware\"><Property name=\"dhw\" url=\"dhw.zip\"/></Property>"
        "</BasicConfig>";
    qrx::Global::gameMode = qrx::Global::GAME_MODE_HARDWARE;
    ASSERT_TRUE(load(body).ok());
    // Joins the names with a blank after each one, so a single comparison checks content, order
    // and length. The entry that has a url but no name must not show up.
    auto names = [] {
        std::string s;
        for (const auto& a : GameConfig::getDelayedLoadingAssets()) s += a.name + " ";
        return s;
    };
    EXPECT_EQ(names(), "c hw ");
    EXPECT_TRUE(GameConfig::USING_OPTIMIZED_ASSETS);

    // Clears the first result, so that the checks after the second load cannot be met by
    // leftovers.
    GameConfig::reset();
    // The text "false" switches to the debug lists all the same, and it also outweighs
    // optimizedMode="true" in the XML.
    engine::GlobalEngine::parseFlashVars(nlohmann::ordered_json{{"disableACO", "false"}});
    ASSERT_TRUE(load(body).ok());
    EXPECT_EQ(names(), "dc dhw ");
    EXPECT_FALSE(GameConfig::USING_OPTIMIZED_ASSETS);
    // The launch parameters and the game mode are static and would carry over into later loads.
    engine::GlobalEngine::parseFlashVars(nlohmann::ordered_json::object());
    qrx::Global::gameMode.clear();
}

TEST_F(ConfigTest, BlobSettingsKeepQsaasAsAMapAndStoreTypesWithoutRoot) {
    // The nested qsaas items become a map from key to value. The second record has no clientRoot,
    // which accounts for the single fault counted below.
    load(
        "<BasicConfig name=\"BlobSettings\"><Property key=\"user\">"
        "<Property key=\"name\" value=\"user\"/><Property key=\"clientRoot\" value=\"UserData\"/>"
        "<Property key=\"qsaas\"><Item key=\"a\" value=\"1\"/><Item key=\"b\" value=\"2\"/></Property></Property>"
        "<Property key=\"extra\"><Property key=\"name\" value=\"extra\"/></Property></BasicConfig>");
    const auto* user = GameConfig::getBlobSettings("user");
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->clientRoot(), "UserData");
    EXPECT_EQ(user->qsaas.size(), 2u);
    EXPECT_EQ(user->qsaas.at("b"), "2");
    EXPECT_NE(GameConfig::getBlobSettings("extra"), nullptr);  // reported once, still stored
    EXPECT_EQ(GameConfig::getConfigFaults().size(), 1u);
    EXPECT_EQ(GameConfig::getBlobSettings().size(), 2u);
}
