/*
 * Builds small XML documents, loads them through the fixture and asks GameConfig which entry
 * applies to a depth, a level, a table name or a random draw. The helpers give generation rules an
 * id, so a test reads the id back to see which rule was picked. Loading and lookup share static
 * state: a load or a setCurrent call chooses the current rule table, and lookups by depth read
 * from it.
 */
#include <string>

#include "ConfigFixture.h"
#include "config/MathUtil.h"

using qrx::GameConfig;
using qrxtest::ConfigTest;

namespace {

/// A dirt rule with `cells` identical cells.
std::string rule(int lo, int hi, const std::string& id, int cells = 10, const std::string& code = "1") {
    // Both lists grow in the same loop, so data and names have one entry per cell; cells = 2 with
    // code "1" gives data 1,1 and names dirt,dirt.
    std::string data, names;
    for (int i = 0; i < cells; ++i) {
        data += (i ? "," : "") + code;
        names += (i ? ",dirt" : "dirt");
    }
    return "<dirtGenerateRule id=\"" + id + "\" minDepth=\"" + std::to_string(lo) + "\" maxDepth=\"" +
           std::to_string(hi) + "\" data=\"" + data + "\" names=\"" + names + "\"/>";
}

// Rules name their cells after tiles, so a document with rules needs this section as well: a cell
// name that is neither a tile nor a roll table makes the load fail.
const std::string kTiles =
    "<BasicConfig name=\"tiles\"><Property name=\"dirt\"/><Property name=\"hidden_friend\" hiddenType=\"Friend\"/>"
    "<Property name=\"super_kalith_0\"/><Property name=\"super_kalith_1\"/><Property name=\"super_kalith_2\"/>"
    "<Property name=\"super_kalith_3\"/></BasicConfig>";

std::string table(const std::string& name, const std::string& extra, const std::string& id) {
    return "<Property name=\"" + name + "\" " + extra + ">" + rule(1, 999, id) + "</Property>";
}

// Depth 1 lies in the rule of each table() result, so the id tells the tables apart. Without a
// rule, pugixml's null handles yield an empty string and the comparison fails instead of crashing.
std::string currentId() { return GameConfig::getDirtGenerateRuleByDepth(1).attribute("id").value(); }

}  // namespace

TEST_F(ConfigTest, DepthTablesHoldFromTheirDepthDownToTheNextDeeperEntry) {
    ASSERT_TRUE(load("<BasicConfig name=\"TimeGivenOnDrillDown\"><Property depth=\"10\" given=\"3\"/>"
                     "<Property depth=\"0\" given=\"5\"/><Property depth=\"50\" given=\"2\"/></BasicConfig>"
                     "<BasicConfig name=\"MinimalSameColorGroup\"><Property depth=\"20\" num=\"0\"/>"
                     "<Property depth=\"5\" num=\"3\"/></BasicConfig>")
                    .ok());
    // The entries were written out of order, at 10, 0 and 50, so the lookup can't depend on
    // document order. Depth 9 still belongs to entry 0 and depth 49 to entry 10, while -1 comes
    // before all of them and gets 0.
    const std::pair<int, double> times[] = {{9, 5}, {10, 3}, {49, 3}, {50, 2}, {999, 2}, {-1, 0}};
    for (auto [depth, given] : times) EXPECT_DOUBLE_EQ(GameConfig::getTimeGivenOnDrillDown(depth), given) << depth;
    const std::pair<int, int> groups[] = {{4, 1}, {5, 3}, {19, 3}, {20, 1 /* num 0 raised to 1 */}};
    for (auto [depth, num] : groups) EXPECT_EQ(GameConfig::getMinimalSameColorGroup(depth), num) << depth;
}

TEST_F(ConfigTest, DepthTablesWithoutEntriesGiveTheDefaults) {
    EXPECT_EQ(GameConfig::getTimeGivenOnDrillDown(9), 0);
    EXPECT_EQ(GameConfig::getMinimalSameColorGroup(9), 1);
    EXPECT_FALSE(GameConfig::getDirtGenerateRuleByDepth(1));
    EXPECT_FALSE(GameConfig::hasDifficultyPointInDirtRule());
}

TEST_F(ConfigTest, RuleByDepthTakesTheFirstRangeAndCapsAtMaxDepth) {
    ASSERT_TRUE(load(kTiles + "<BasicConfig name=\"dirtGenerateRules\"><Property name=\"Default\">" + rule(1, 10, "a") +
                     rule(5, 20, "b") + rule(21, 999, "c", 10, "2") + "</Property></BasicConfig>")
                    .ok());
    // Depth 7 lies in both 1-10 and 5-20, and the earlier rule wins; 11 is left to the second.
    // 1500 is past the deepest maxDepth and is looked up as 999.
    const std::pair<int, const char*> cases[] = {{1, "a"}, {7, "a"}, {11, "b"}, {999, "c"}, {1500, "c"}};
    for (auto [depth, id] : cases)
        EXPECT_STREQ(GameConfig::getDirtGenerateRuleByDepth(depth).attribute("id").value(), id) << depth;
    EXPECT_FALSE(GameConfig::getDirtGenerateRuleByDepth(0));
    // The cell code 2 in rule c is what counts as a difficulty point; a and b use 1.
    EXPECT_TRUE(GameConfig::hasDifficultyPointInDirtRule());
}

TEST_F(ConfigTest, LevelTablesMatchWholeListItemsNotSubstrings) {
    ASSERT_TRUE(load(kTiles + "<BasicConfig name=\"dirtGenerateRules\">" + table("Default", "", "default") +
                     table("LEVEL_UNLOCK", "levels=\"10,11,12\"", "teens") +
                     table("LEVEL_UNLOCK", "levels=\"1, 2,3\"", "early") + table("Tutorial", "", "tutorial") +
                     "</BasicConfig>")
                    .ok());
    // Level 1 must skip "10,11,12", which comes first and contains its digit, and 112 must not
    // match 11 or 12. Level 2 matches although its item is written with a leading space. Levels in
    // no list get Default.
    const std::pair<int, const char*> cases[] = {{1, "early"},  {2, "early"},   {3, "early"},    {10, "teens"},
                                                 {12, "teens"}, {4, "default"}, {112, "default"}};
    for (auto [level, id] : cases) {
        GameConfig::setCurrentDirtGenerateRulesForLevel(level);
        EXPECT_EQ(currentId(), id) << "level " << level;
    }
    GameConfig::setCurrentDirtGenerateRules("Tutorial");
    EXPECT_EQ(currentId(), "tutorial");
    GameConfig::rollBackConfig();
    EXPECT_EQ(currentId(), "default");
}

TEST_F(ConfigTest, UnknownTableNameFallsBackToTheFirstTableAndVariantsApply) {
    setVariant("qx_dirt_generation_rule", 1);
    ASSERT_TRUE(load(kTiles + "<BasicConfig name=\"dirtGenerateRules\">" + table("First", "", "first") +
                     "<Property name=\"Default\" expName=\"qx_dirt_generation_rule\">"
                     "<Experiment variant=\"0\">" +
                     rule(1, 999, "v0") + "</Experiment><Experiment variant=\"1\">" + rule(1, 999, "v1") +
                     "</Experiment></Property></BasicConfig>")
                    .ok());
    // Default is current after the load although it stands second, and its rules come from the
    // variant set above.
    EXPECT_EQ(currentId(), "v1");
    GameConfig::setCurrentDirtGenerateRules("NoSuchTable");
    // The fallback is the first table in the document, not the one called Default.
    EXPECT_EQ(currentId(), "first");
}

TEST_F(ConfigTest, RollTableDrawsByWeightAndNothingForZeroWeights) {
    ASSERT_TRUE(load("<BasicConfig name=\"rollTables\"><Property name=\"t\"><roll name=\"a\" percent=\"1\"/>"
                     "<roll name=\"b\" percent=\"3\"/></Property><Property name=\"zero\"><roll name=\"a\" "
                     "percent=\"0\"/><roll name=\"b\" percent=\"0\"/></Property><Property name=\"none\"/>"
                     "</BasicConfig>")
                    .ok());
    // u is scripted: weights 1 and 3 split [0, 4) at 1.
    double u = 0;
    qrx::MathUtil::setRuntimeRandomSource([&] { return u; });
    // The draw is scaled by the total weight: 0.24 x 4 = 0.96 stays below 1 and gives a, while
    // 0.25 x 4 = 1 already belongs to b.
    const std::pair<double, const char*> draws[] = {{0.0, "a"}, {0.24, "a"}, {0.25, "b"}, {0.99, "b"}};
    for (auto [value, name] : draws) {
        u = value;
        EXPECT_EQ(GameConfig::getRandomNameFromRollTable("t").value_or("-"), name) << value;
    }
    EXPECT_FALSE(GameConfig::getRandomNameFromRollTable("zero"));
    EXPECT_FALSE(GameConfig::getRandomNameFromRollTable("none"));
    EXPECT_FALSE(GameConfig::getRandomNameFromRollTable("missing"));
    // The lambda refers to the local u, so it must be removed before u goes out of scope.
    qrx::MathUtil::setRuntimeRandomSource({});
}

TEST_F(ConfigTest, KeyedTablesTakeTheKeyFromThePropertyAndTheRestFromTheVariant) {
    setVariant("x", 1);
    ASSERT_TRUE(load("<BasicConfig name=\"tiles\"><Property name=\"t\" expName=\"x\">"
                     "<Experiment variant=\"1\" name=\"t\" type=\"DirtIron\" hp=\"3\"/></Property>"
                     "<Property name=\"u\" type=\"DirtNormal\"/><Property name=\"u\" type=\"DirtIron\"/></BasicConfig>"
                     "<BasicConfig name=\"redeemRule\"><Property name=\"DirtKalithGem\" redeemType=\"xp\" "
                     "redeemValue=\"12xp\"/></BasicConfig>")
                    .ok());
    // The variant carries the type, while the entry is filed under the outer property's name.
    EXPECT_STREQ(GameConfig::getTileInfoByName("t").attribute("type").value(), "DirtIron");
    EXPECT_STREQ(GameConfig::getTileInfoByName("u").attribute("type").value(), "DirtIron");  // later replaces
    ASSERT_NE(GameConfig::getRedeemRuleByTileName("DirtKalithGem"), nullptr);
    EXPECT_EQ(GameConfig::getRedeemRuleByTileName("DirtKalithGem")->value, 12);
    EXPECT_EQ(GameConfig::getRedeemRuleByTileName("DirtGold"), nullptr);
}
