/*
 * Loads the packaged Config.xml and AchievementConfig.xml through the game's own readers and
 * checks that the content the game looks up by name is there. The readers are short-lived objects,
 * but what they parse is kept in static members of GameConfig and AchievementConfig, so a test
 * must load first and query afterwards. The first test also parses the raw XML on its own, to
 * compare section and key names without going through the reader. The others pin packaged values,
 * named tables and the numbering of the achievement groups.
 */
#include <set>
#include <string>

#include "ConfigFixture.h"
#include "Game/Achievement/AchievementConfig.h"
#include "support/TempDir.h"

using qrx::GameConfig;
using qrxtest::ConfigTest;

namespace {

// Joins the assets directory, a compile-time macro, with the configs folder: shipped("Config.xml")
// reads configs/Config.xml below QRX_ASSETS_DIR. The tests therefore see the packaged file itself
// and not a copy made for them.
std::string shipped(const char* name) {
    return qrxtest::TempDir::read(std::string(QRX_ASSETS_DIR) + "/configs/" + name);
}

// Returns the load status instead of asserting on it, so each test can stop at its own line. The
// reader is gone when this returns; the loaded values stay reachable through GameConfig's static
// functions and fields.
platform::Status loadShipped() {
    // The column count is static state used by validation, so it has to be set before the text is
    // loaded.
    GameConfig::setBoardColumnsForValidation(10);
    GameConfig reader;
    return reader.loadConfigWithText(shipped("Config.xml"));
}

}  // namespace

TEST_F(ConfigTest, ShippedConfigHasEverySectionAndNoFault) {
    auto status = loadShipped();
    // The test stops here on a failed load, because the checks below would only add noise. The
    // error is read only in the failing branch, where gtest evaluates the streamed message.
    ASSERT_TRUE(status.ok()) << status.error().message;
    // Faults that only spoil a picture or a table let the load succeed: the shipped document has none.
    for (const auto& f : GameConfig::getConfigFaults()) ADD_FAILURE() << f.element << ": " << f.message;

    // A second, direct parse of the same text. It shows which names the document really contains,
    // whereas the static fields cannot tell a value that was read from one that was already there.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(shipped("Config.xml").c_str()));
    std::set<std::string> sections;
    // A set is enough because only presence matters: sections that share a name collapse into one
    // entry, and their order is not checked.
    for (auto s : doc.document_element().children("BasicConfig")) sections.insert(s.attribute("name").value());
    // The check runs one way: each listed section must exist, while an additional section in the
    // document passes. EXPECT keeps the loop going, so one run names all the missing sections.
    for (const char* name : {"Attribute",
                             "Texture",
                             "LayerRock",
                             "Levels",
                             "PowerUps",
                             "TimeGivenOnDrillDown",
                             "MinimalSameColorGroup",
                             "dirtGenerateRules",
                             "rollTables",
                             "tiles",
                             "ScoreMultiplerConfigs",
                             "recipes",
                             "treasures",
                             "DelayedLoadingAssets",
                             "superPowerUps",
                             "GameItems",
                             "cashCoinConfigs",
                             "buyItemConfigs",
                             "Guide",
                             "redeemRule",
                             "LevelAwardItems",
                             "WeeklyPrizes",
                             "SendGiftPrizes",
                             "DailyBonus",
                             "GameSettings",
                             "NPC",
                             "NPC_SOCIAL_FID",
                             "BlobSettings",
                             "BitmapFont",
                             "FreeGift"})
        EXPECT_TRUE(sections.count(name)) << name;

    // Every Attribute key is in the document (a missing one switches a feature off).
    std::set<std::string> keys;
    // Properties of all sections named Attribute are merged into one set, so a key counts as
    // present whichever of them holds it. Values are not looked at here.
    for (auto s : doc.document_element().children("BasicConfig"))
        if (std::string(s.attribute("name").value()) == "Attribute")
            for (auto p : s.children("Property")) keys.insert(p.attribute("name").value());
    // Names are compared exactly, case included: RushmodeScoreRatio has a small m, unlike
    // RushModeClick. A key renamed in the document must be renamed here with the same spelling.
    for (const char* key : {"TileVelocityPerSec",
                            "NewTileVelocityPerSec",
                            "NewTileDelayAppearSecs",
                            "NewTileDelayBetweenSecs",
                            "TileDelayDropSecs",
                            "TimeBarVisible",
                            "GameOverOnTimeUp",
                            "TotalTimeLimit",
                            "StartTimeLimit",
                            "TimeLeftToStartDrillDown",
                            "RushModeClick",
                            "RushModeOn",
                            "PowerUpSpawnTime",
                            "PowerUpAccumulateTime",
                            "FriendDrillMaxNumPerRound",
                            "FriendDrillLevelLimit",
                            "EnableSocialFriendsInDirt",
                            "EnableIncentiveGift",
                            "EnablePowerUpCut",
                            "EnableDailyBonus",
                            "LeaderBoardCountDownType",
                            "EnableUnSelectPowerUpMessage",
                            "EnableFreeGiftAnnounce",
                            "EnableAspirationDialog",
                            "EnableExtraTime",
                            "ExtraTimeItems",
                            "RushModeBaseTime",
                            "RushModeAwardTime",
                            "RushModePunishTime",
                            "RushModeTotalTime",
                            "RushModeRewardAccumulatePoints",
                            "RushModePunishAccumulatePoints",
                            "RushModeDecreaseAccumulatePoints",
                            "RushModeMaxAccumulatePoints",
                            "RushModeMinAccumulatePoints",
                            "LeaderboardResetTime",
                            "ActiveFriendsRequiredToWinWeeklyPrize",
                            "TimeAlert",
                            "TimeToHint",
                            "PlantSpreadTime",
                            "PlantSpreadCount",
                            "KalithRushGenerateCount",
                            "RushmodeScoreRatio",
                            "LevelMultiplerScoreRatio",
                            "ScoreGemNormal",
                            "ScoreDirtNormal",
                            "ScoreDirtPacked",
                            "ScoreDirtOthers",
                            "PowerupScoreRatio",
                            "SpecialGemScoreRatio",
                            "GoldObtainForDirtGold",
                            "BaseGoldForEachRound",
                            "EnableConsoleLog",
                            "MFSMaxAmfPendingTime",
                            "ViralShareBtnMode",
                            "LeaderBoardRequestMode",
                            "LeaderBoardViralCoverMode"})
        EXPECT_TRUE(keys.count(key)) << key;
}

TEST_F(ConfigTest, ShippedConfigCarriesThePackagedValuesAndNamedTables) {
    ASSERT_TRUE(loadShipped().ok());
    // These numbers repeat what the packaged document says, so a deliberate change of balance
    // there has to be made here too.
    EXPECT_EQ(GameConfig::TIME_LENGTH, 60);
    EXPECT_EQ(GameConfig::TIME_START_LENGTH, 60);
    EXPECT_EQ(GameConfig::RUSH_MODE_CLICK, 10);
    EXPECT_EQ(GameConfig::RUSH_MODE_BASE_TIME, 180);
    EXPECT_EQ(GameConfig::RUSH_MODE_PUNISH_TIME, 90);
    EXPECT_EQ(GameConfig::RUSH_MODE_TOTAL_TIME, 300);
    EXPECT_EQ(GameConfig::SCORE_GEM_NORMAL, 50);
    EXPECT_EQ(GameConfig::SCORE_DIRT_PACKED, 750);
    EXPECT_EQ(GameConfig::TIME_TO_HINT, 3);
    EXPECT_DOUBLE_EQ(GameConfig::LEADERBOARD_RESET_TIME, 284400);
    EXPECT_TRUE(GameConfig::ENABLE_EXTRA_TIME);
    EXPECT_TRUE(GameConfig::ENANBLE_DAILY_BONUS);
    // The phone plans friends in the dirt only with the social mode off.
    EXPECT_FALSE(GameConfig::ENABLE_SOCIAL_FRIENDS_IN_DIRT);

    // Every extra-time item must resolve to a game item. ASSERT ends the test at an unknown name,
    // because the next two lines read attributes of the item found. A missing num or cash
    // attribute reads as 0 and so fails the same check as a zero.
    for (const auto& n : GameConfig::EXTRA_TIME_ITEMS) {
        auto item = GameConfig::getGameItemInfoByName(n);
        ASSERT_TRUE(item) << n;
        EXPECT_GT(item.attribute("num").as_int(), 0) << n;
        EXPECT_GT(item.attribute("cash").as_int(), 0) << n;
    }
    // With an empty list the loop above would pass without checking anything, so at least one item
    // is required.
    EXPECT_GE(GameConfig::EXTRA_TIME_ITEMS.size(), 1u);
    for (const char* t :
         {"roll_super_kalith", "roll_recipes_default", "roll_mfs_landing", "roll_mfs_strong", "roll_mfs_weak"})
        EXPECT_TRUE(GameConfig::getRollTableByName(t)) << t;
    for (const char* i : {"coin", "cash", "energy", "treasure1", "treasure2", "friend_in_dirt", "mystery_gift",
                          "energy_3", "coin_10", "coin_50"})
        EXPECT_TRUE(GameConfig::getGameItemInfoByName(i)) << i;
    for (const char* t : {"Super", "StarFallBomb", "FireBall", "SplatterBomb", "ScrambleBomb"})
        EXPECT_NE(GameConfig::getPowerUpItemByType(t), nullptr) << t;
    for (const char* l : {"buyCashConfigs", "buyGlodConfigs", "buyEnergyConfigs", "buyGreenConfigs", "buyBlueConfigs"})
        EXPECT_FALSE(GameConfig::getBuyItemsConfig().at(l).empty()) << l;
    // Days and ranks are counted from 1, not 0. The streamed number tells which day or rank has no
    // prizes.
    for (int day = 1; day <= 7; ++day) EXPECT_FALSE(GameConfig::getDailyBonusByDay(day).empty()) << day;
    for (int rank = 1; rank <= 3; ++rank) EXPECT_FALSE(GameConfig::getWeeklyPrizesByRank(rank).empty()) << rank;
    // Starts at 2, so level 1 needs no award. The end follows HIGHEST_LEVEL: raising it demands an
    // award for each new level.
    for (int level = 2; level <= GameConfig::HIGHEST_LEVEL; ++level)
        EXPECT_TRUE(GameConfig::getAwardItemsByLevel(level).has_value()) << level;
    // The experience table has one entry per level, level 1 included. With a highest level of 50
    // it would need 50 entries, against 49 levels with awards.
    EXPECT_EQ(GameConfig::getLevelXPData().size(), static_cast<size_t>(GameConfig::HIGHEST_LEVEL));
    EXPECT_EQ(GameConfig::getRedeemRuleByTileName("DirtKalithGem")->type, "xp");
    EXPECT_EQ(GameConfig::getBlobSettings("user")->clientRoot(), "UserData");
    EXPECT_EQ(GameConfig::getBlobSettings("user")->clientInit(), "InitializeUserBlob");
    EXPECT_TRUE(GameConfig::getGuideConfig().child("Property"));
    EXPECT_TRUE(GameConfig::bitmapFontConfig());
    EXPECT_FALSE(GameConfig::getNPCs().empty());
    EXPECT_FALSE(GameConfig::getSocialFIDNPCs().empty());
    EXPECT_TRUE(GameConfig::hasDifficultyPointInDirtRule());
    // The rule lookup takes only a depth and works on the rules chosen last, so the level must be
    // set before its depths are asked for. Five levels with five depths each give 25 lookups, from
    // the first row down to depth 999.
    for (int level : {1, 2, 3, 6, 30}) {
        GameConfig::setCurrentDirtGenerateRulesForLevel(level);
        for (int depth : {1, 5, 50, 500, 999}) EXPECT_TRUE(GameConfig::getDirtGenerateRuleByDepth(depth)) << depth;
    }
}

TEST_F(ConfigTest, ShippedAchievementConfigHasNineteenGroupsOfThreeTiers) {
    qrx::AchievementConfig reader;
    ASSERT_TRUE(reader.loadConfigWithText(shipped("AchievementConfig.xml")).ok());
    // Nineteen groups of three tiers make the 57. This is an ASSERT because the lookups of groups
    // "0" and "18" below depend on it.
    ASSERT_EQ(qrx::AchievementConfig::sGids.size(), 19u);  // 57 progress slots
    for (size_t i = 0; i < qrx::AchievementConfig::sGids.size(); ++i) {
        const auto& gid = qrx::AchievementConfig::sGids[i];
        // Group ids are the decimal text of their position, "0" to "18". Reordering groups in the
        // document, or leaving a gap in the ids, fails here.
        EXPECT_EQ(gid, std::to_string(i));
        EXPECT_EQ(qrx::AchievementConfig::sMappingUids.at(gid).size(), 3u) << gid;
        // Both fields are compared as unsigned numbers, so the only value refused is zero.
        for (const auto& t : qrx::AchievementConfig::sMappingContents.at(gid)) {
            EXPECT_GT(t.goal, 0u) << gid;
            EXPECT_GT(t.value, 0u) << gid;
        }
    }
    EXPECT_EQ(qrx::AchievementConfig::sMappingNode.at("0").name, "Senior");
    // Tiers are indexed from 0, so [2] is the third and last tier of the first group.
    EXPECT_EQ(qrx::AchievementConfig::sMappingContents.at("0")[2].award, "coin_500");
    // "18" is the last of the nineteen groups and back() is its third uid, so this pins the very
    // end of the document's numbering.
    EXPECT_EQ(qrx::AchievementConfig::sMappingUids.at("18").back(), "2_android");
}
