/*
 * Loads the configuration and achievement documents that ship with the game through their real
 * readers and checks that they hold what the game asks for. Each test loads its data itself and
 * then queries the readers' static tables. The first test also parses the XML a second time, to
 * look for sections and keys in the document itself. Others follow a name from one table into
 * another: recipes to power-ups, tiles to guide sequences, dialogs to locale keys. Where EXPECT is
 * used, one run lists all the names that are missing.
 */
#include <set>
#include <string>

#include "Game/Achievement/AchievementConfig.h"
#include "Game/Classes/SuperPowerUpConfig.h"
#include "config/ConfigFixture.h"
#include "support/TempDir.h"

using qrx::GameConfig;
using qrxtest::ConfigTest;

namespace {

std::string shipped(const char* name) {
    return qrxtest::TempDir::read(std::string(QRX_ASSETS_DIR) + "/configs/" + name);
}

// The column count has to be set before the load that validates against it. The reader is local
// and gone on return, but what it loaded stays readable through the static functions of
// GameConfig, which is how the tests use it.
platform::Status loadShipped() {
    GameConfig::setBoardColumnsForValidation(10);
    GameConfig reader;
    return reader.loadConfigWithText(shipped("Config.xml"));
}

}  // namespace

TEST_F(ConfigTest, ShippedConfigHasEverySectionAndNoFault) {
    auto status = loadShipped();
    ASSERT_TRUE(status.ok()) << status.error().message;
    // Faults that only spoil a picture or a table let the load succeed: the shipped document has none.
    for (const auto& f : GameConfig::getConfigFaults()) ADD_FAILURE() << f.element << ": " << f.message;

    // Parsed separately with pugixml, so that names are compared with the document and not with
    // what the reader made of it.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(shipped("Config.xml").c_str()));
    std::set<std::string> sections;
    for (auto s : doc.document_element().children("BasicConfig")) sections.insert(s.attribute("name").value());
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
    for (auto s : doc.document_element().children("BasicConfig"))
        if (std::string(s.attribute("name").value()) == "Attribute")
            for (auto p : s.children("Property")) keys.insert(p.attribute("name").value());
    // Names are compared as exact text, case included: "PowerupScoreRatio" would not be met by
    // "PowerUpScoreRatio".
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

// Pins values that an edit of the document can alter without any load error, so a deliberate
// change there has to be made here as well.
TEST_F(ConfigTest, ShippedConfigCarriesThePackagedValuesAndNamedTables) {
    ASSERT_TRUE(loadShipped().ok());
    EXPECT_EQ(GameConfig::TIME_LENGTH, 60);
    EXPECT_EQ(GameConfig::TIME_START_LENGTH, 60);
    EXPECT_EQ(GameConfig::RUSH_MODE_CLICK, 10);
    EXPECT_EQ(GameConfig::RUSH_MODE_BASE_TIME, 180);
    EXPECT_EQ(GameConfig::RUSH_MODE_PUNISH_TIME, 90);
    EXPECT_EQ(GameConfig::RUSH_MODE_TOTAL_TIME, 300);
    // The browser leaderboard's cover prompt is on for friends without a score.
    EXPECT_EQ(GameConfig::LEADER_BOARD_VIRAL_COVER_MODE, 2);
    EXPECT_EQ(GameConfig::SCORE_GEM_NORMAL, 50);
    EXPECT_EQ(GameConfig::SCORE_DIRT_PACKED, 750);
    EXPECT_EQ(GameConfig::TIME_TO_HINT, 3);
    EXPECT_DOUBLE_EQ(GameConfig::LEADERBOARD_RESET_TIME, 284400);
    EXPECT_TRUE(GameConfig::ENABLE_EXTRA_TIME);
    EXPECT_TRUE(GameConfig::ENANBLE_DAILY_BONUS);
    EXPECT_EQ(GameConfig::DELTA_COUNT_CEILING, 100000);
    // The phone plans friends in the dirt only with the social mode off.
    EXPECT_FALSE(GameConfig::ENABLE_SOCIAL_FRIENDS_IN_DIRT);

    // Each entry is a name that must lead to an item. as_int() gives 0 for a missing or
    // non-numeric attribute, so asking for more than 0 catches those cases too.
    for (const auto& n : GameConfig::EXTRA_TIME_ITEMS) {
        auto item = GameConfig::getGameItemInfoByName(n);
        ASSERT_TRUE(item) << n;
        EXPECT_GT(item.attribute("num").as_int(), 0) << n;
        EXPECT_GT(item.attribute("cash").as_int(), 0) << n;
    }
    // With an empty list the loop above would run zero times and pass, so at least one entry is
    // required.
    EXPECT_GE(GameConfig::EXTRA_TIME_ITEMS.size(), 1u);
    for (const char* t :
         {"roll_super_kalith", "roll_recipes_default", "roll_mfs_landing", "roll_mfs_strong", "roll_mfs_weak"})
        EXPECT_TRUE(GameConfig::getRollTableByName(t)) << t;
    for (const char* i : {"coin", "cash", "energy", "treasure1", "treasure2", "friend_in_dirt", "mystery_gift",
                          "energy_3", "coin_10", "coin_50"})
        EXPECT_TRUE(GameConfig::getGameItemInfoByName(i)) << i;
    for (const char* t : {"Super", "StarFallBomb", "FireBall", "SplatterBomb", "ScrambleBomb"})
        EXPECT_NE(GameConfig::getPowerUpItemByType(t), nullptr) << t;
    // at() throws for an unknown list name, so an absent list ends the test with an exception and
    // the lists after it are not reached.
    for (const char* l : {"buyCashConfigs", "buyGlodConfigs", "buyEnergyConfigs", "buyGreenConfigs", "buyBlueConfigs"})
        EXPECT_FALSE(GameConfig::getBuyItemsConfig().at(l).empty()) << l;
    for (int day = 1; day <= 7; ++day) EXPECT_FALSE(GameConfig::getDailyBonusByDay(day).empty()) << day;
    for (int rank = 1; rank <= 3; ++rank) EXPECT_FALSE(GameConfig::getWeeklyPrizesByRank(rank).empty()) << rank;
    // Level 1 is left out of the award check, while the XP table must have as many rows as
    // HIGHEST_LEVEL. With a highest level of 10, that would be 9 award lookups against 10 rows.
    for (int level = 2; level <= GameConfig::HIGHEST_LEVEL; ++level)
        EXPECT_TRUE(GameConfig::getAwardItemsByLevel(level).has_value()) << level;
    EXPECT_EQ(GameConfig::getLevelXPData().size(), static_cast<size_t>(GameConfig::HIGHEST_LEVEL));
    EXPECT_EQ(GameConfig::getRedeemRuleByTileName("DirtKalithGem")->type, "xp");
    EXPECT_EQ(GameConfig::getBlobSettings("user")->clientRoot(), "UserData");
    EXPECT_EQ(GameConfig::getBlobSettings("user")->clientInit(), "InitializeUserBlob");
    EXPECT_TRUE(GameConfig::getGuideConfig().child("Property"));
    EXPECT_TRUE(GameConfig::bitmapFontConfig());
    EXPECT_FALSE(GameConfig::getNPCs().empty());
    EXPECT_FALSE(GameConfig::getSocialFIDNPCs().empty());
    EXPECT_TRUE(GameConfig::hasDifficultyPointInDirtRule());
    // Setting the level selects the rules that the depth lookup then reads, so that call has to
    // come before the inner loop. Five levels by five depths make 25 lookups.
    for (int level : {1, 2, 3, 6, 30}) {
        GameConfig::setCurrentDirtGenerateRulesForLevel(level);
        for (int depth : {1, 5, 50, 500, 999}) EXPECT_TRUE(GameConfig::getDirtGenerateRuleByDepth(depth)) << depth;
    }
}

// The names later parts of the game ask of the shipped content.
TEST_F(ConfigTest, ShippedContentCarriesTheNamesTheGameAsksFor) {
    ASSERT_TRUE(loadShipped().ok());
    ASSERT_TRUE(GameConfig::getConfigFaults().empty());

    // The super power-ups by the names of the fixed table, and what the recipes produce.
    std::set<std::string> fixed;
    for (const auto& item : qrx::SuperPowerUpConfig::items()) fixed.insert(item->name);
    std::set<std::string> configured;
    for (const auto& [name, node] : GameConfig::getAllSuperPowerUps()) configured.insert(name);
    // Set equality works both ways: a power-up in the document that the fixed table lacks fails
    // just as one the document leaves out.
    EXPECT_EQ(configured, fixed);
    // Recipes are checked one way: each produced item must be in the fixed table, but a power-up
    // that no recipe makes is allowed.
    for (const auto& [name, recipe] : GameConfig::getAllRecipes())
        for (auto item : recipe.child("produce").children("item"))
            EXPECT_TRUE(fixed.count(item.attribute("name").value())) << name;

    // Every day of the week grants something, all of it of a kind the daily bonus grants.
    for (int day = 1; day <= 7; ++day) {
        auto rewards = GameConfig::getDailyBonusByDay(day);
        EXPECT_FALSE(rewards.empty()) << day;
        for (const auto& r : rewards) EXPECT_TRUE(GameConfig::isDailyBonusGrantable(r.name)) << day << " " << r.name;
    }

    // The tile introductions: each tile's guide starts a sequence of the script that sets its seen flag.
    pugi::xml_node guide = GameConfig::getGuideConfig();
    ASSERT_TRUE(guide);
    const std::pair<const char*, const char*> intros[] = {{"lava_stone", "mobile_seen_intro_lava"},
                                                          {"dirt_iron", "mobile_seen_intro_iron"},
                                                          {"hidden_friend", "mobile_seen_intro_friend"}};
    // Follows a chain for each tile: the tile names its flag and a guide, the guide's name finds a
    // sequence, the sequence's trigger repeats that name, and one of its actions sets the flag.
    // For lava_stone the flag at both ends is mobile_seen_intro_lava.
    for (const auto& [tile, flag] : intros) {
        pugi::xml_node t = GameConfig::getTileInfoByName(tile);
        ASSERT_TRUE(t) << tile;
        EXPECT_STREQ(t.attribute("guideSeenFlag").value(), flag) << tile;
        const std::string g = t.attribute("guide").value();
        // pugixml gives an empty node when no sequence has that name, and the ASSERT then stops
        // the test before the trigger and actions are read from it.
        pugi::xml_node seq = guide.find_child_by_attribute("Property", "name", g.c_str());
        ASSERT_TRUE(seq) << g;
        EXPECT_EQ(std::string(seq.attribute("trigger").value()), g);
        // One matching action among several is enough, but function name and flag name must match
        // on the same action, so a setSeenFlag for another flag does not count. A missing child or
        // attribute reads as empty text and simply does not match.
        bool setsFlag = false;
        for (auto a : seq.children("action"))
            setsFlag |= std::string(a.child("function").attribute("name").value()) == "setSeenFlag" &&
                        std::string(a.child("function").attribute("flagName").value()) == flag;
        EXPECT_TRUE(setsFlag) << g;
    }

    // The browser edition's send-gift tiers and store lists.
    EXPECT_FALSE(GameConfig::getSendGiftPrizesByName("default").empty());
    for (const char* list : {"buyTreasure1Configs", "buyTreasure2Configs", "buyEnergyConfigs"}) {
        // find() with a check against end() puts the list's name in the failure message and keeps
        // the next line from dereferencing end().
        auto it = GameConfig::getBuyItemsConfig().find(list);
        ASSERT_NE(it, GameConfig::getBuyItemsConfig().end()) << list;
        EXPECT_FALSE(it->second.empty()) << list;
    }

    // The locale keys these name exist in the en_US file.
    const std::string enUS = qrxtest::TempDir::read(std::string(QRX_ASSETS_DIR) + "/en_US.xml");
    // Tips and dialog texts go into one set, so a key that several of them share is looked up
    // once.
    std::set<std::string> keys;
    for (const auto& [name, node] : GameConfig::getAllSuperPowerUps()) keys.insert(node.attribute("tip").value());
    for (auto seq : guide.children("Property"))
        for (auto a : seq.children("action"))
            for (auto d : a.children("dialog"))
                if (*d.attribute("text").value()) keys.insert(d.attribute("text").value());  // none: the dialog's own
    // The search runs on the raw text and includes both quotes, so a key must match in full:
    // "tip_a" is not found in key="tip_ab". It also relies on the locale file using double quotes
    // and no spaces around the equals sign.
    for (const auto& k : keys) EXPECT_NE(enUS.find("key=\"" + k + "\""), std::string::npos) << k;
}

// The achievement reader leaves its results in static maps keyed by group id, so the test walks
// the id list and looks up uids and contents for each one.
TEST_F(ConfigTest, ShippedAchievementConfigHasNineteenGroupsOfThreeTiers) {
    qrx::AchievementConfig reader;
    ASSERT_TRUE(reader.loadConfigWithText(shipped("AchievementConfig.xml")).ok());
    ASSERT_EQ(qrx::AchievementConfig::sGids.size(), 19u);  // 57 progress slots
    for (size_t i = 0; i < qrx::AchievementConfig::sGids.size(); ++i) {
        const auto& gid = qrx::AchievementConfig::sGids[i];
        // Ids are the numbers 0 to 18 as text, in order, which is why "0" and "18" below are the
        // first and the last group.
        EXPECT_EQ(gid, std::to_string(i));
        EXPECT_EQ(qrx::AchievementConfig::sMappingUids.at(gid).size(), 3u) << gid;
        for (const auto& t : qrx::AchievementConfig::sMappingContents.at(gid)) {
            EXPECT_GT(t.goal, 0u) << gid;
            EXPECT_GT(t.value, 0u) << gid;
        }
    }
    EXPECT_EQ(qrx::AchievementConfig::sMappingNode.at("0").name, "Senior");
    // Index 2 is the third tier of the first group, and back() takes the last of the three uids of
    // group "18", so both ends of the table are pinned.
    EXPECT_EQ(qrx::AchievementConfig::sMappingContents.at("0")[2].award, "coin_500");
    EXPECT_EQ(qrx::AchievementConfig::sMappingUids.at("18").back(), "2_android");
}
