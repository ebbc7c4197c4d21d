#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "BoardFixture.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/component/regenerator/DirtRegenerator.h"

namespace qrxtest {
namespace {

using namespace qrx;

class DirtGenerationTest : public BoardTest {
protected:
    DirtRegenerator& gen() { return *box->getCompByType<DirtRegenerator>(); }
    static std::string rule(const std::string& data, const std::string& names, int from, int to) {
        return "<dirtGenerateRule minDepth=\"" + std::to_string(from) + "\" maxDepth=\"" + std::to_string(to) +
               "\" data=\"" + data + "\" names=\"" + names + "\"/>";
    }
    /// `doc` with the rolls of its roll table `table` replaced.
    static void replaceRolls(std::string& doc, const std::string& table, const std::string& rolls) {
        const std::string open = "<Property name=\"" + table + "\">";
        const size_t a = doc.find(open);
        const size_t b = doc.find("</Property>", a) + std::string("</Property>").size();
        doc.replace(a, b - a, open + rolls + "</Property>");
    }
    /// Reloads the fixture with one more rule table "T", made current, and
    /// optionally other rolls for the roll tables named.
    static void rules(const std::string& body, const std::string& recipeRolls = {},
                      const std::map<std::string, std::string>& rolls = {}) {
        std::ifstream in(std::string(QRX_SOURCE_DIR) + "/tests/Game/GemBox/fixtures/board_config.xml");
        std::stringstream ss;
        ss << in.rdbuf();
        std::string doc = ss.str();
        doc.insert(doc.find("<Property name=\"Empty\">"), "<Property name=\"T\">" + body + "</Property>");
        if (!recipeRolls.empty()) replaceRolls(doc, "roll_recipes_default", recipeRolls);
        for (const auto& [table, r] : rolls) replaceRolls(doc, table, r);
        GameConfig::reset();
        GameConfig reader;
        auto status = reader.loadConfigWithText(doc);
        // A short recipe table is a content fault the reader reports; the board must still cope.
        for (auto& f : GameConfig::getConfigFaults())
            if (f.message.find("different recipes") == std::string::npos)
                ADD_FAILURE() << f.element << ": " << f.message;
        ASSERT_TRUE(status.ok());
        GameConfig::setCurrentDirtGenerateRules("T");
    }
};

const std::string ONES = "1,1,1,1,1,1,1,1,1,1";
const std::string POINT = "1,1,1,1,2,1,1,1,1,1";
const std::string DIRT = "dirt,dirt,dirt,dirt,dirt,dirt,dirt,dirt,dirt,dirt";

TEST_F(DirtGenerationTest, TheRoundStartsWithItsBandLaidAndDepthsCounted) {
    GameConfig::setCurrentDirtGenerateRules("Default");
    makeBoard();
    EXPECT_EQ(GemBoxModel::drillDepth, 4);
    for (int r = 7; r <= 10; ++r)
        for (int c = 0; c < 8; ++c) {
            auto* d = dynamic_cast<Dirt*>(GemBoxModel::getTile(c, r));
            ASSERT_NE(d, nullptr) << c << "," << r;
            EXPECT_EQ(d->dirtDepth(), r - 6);
        }
    EXPECT_EQ(gen().recipes().size(), 2u);  // a table with two rolls gives two recipes
    EXPECT_EQ(gen().superKalithCount(), 1);
}

TEST_F(DirtGenerationTest, SuperGemWindowsOpenAfterAPointRowAndTakeOddCorners) {
    rules(rule(ONES, DIRT, 1, 4) + rule(POINT, DIRT, 5, 5) + rule(ONES, DIRT, 6, 999));
    makeBoard();
    // One super gem: the window 6..9 is tried at depth 10, its corner at depth 7.
    ASSERT_EQ(GemBoxModel::depthOfSuperKaliths, std::vector<int>{7});
    ASSERT_GE(GemBoxModel::generatedDirtNamesByDepth.size(), 8u);
    const auto& top = GemBoxModel::generatedDirtNamesByDepth[6];
    const auto& bottom = GemBoxModel::generatedDirtNamesByDepth[7];
    auto c = std::find(top.begin(), top.end(), "super_kalith_0") - top.begin();
    ASSERT_LT(c, 7);
    EXPECT_EQ(top[static_cast<size_t>(c + 1)], "super_kalith_1");
    EXPECT_EQ(bottom[static_cast<size_t>(c)], "super_kalith_2");
    EXPECT_EQ(bottom[static_cast<size_t>(c + 1)], "super_kalith_3");
}

TEST_F(DirtGenerationTest, DirtNamesComeFromTheRollTablesOfTheConfigurationLoaded) {
    // Each table has one row of positive weight, so every draw is that row.
    const auto cols = static_cast<size_t>(GemBoxModel::COLS);
    auto drawn = [cols] {
        std::vector<std::string> names(cols, "roll_dirt");
        return GemBoxModel::getDirtFinalNames(std::vector<std::string>(cols, "0"), names);
    };
    rules(rule(ONES, DIRT, 1, 999), {},
          {{"roll_dirt", "<roll name=\"dirt\" percent=\"0\"/><roll name=\"dirt_iron\" percent=\"5\"/>"}});
    EXPECT_EQ(drawn(), std::vector<std::string>(cols, "dirt_iron"));
    // A later configuration that replaces the table is drawn from at once.
    GameConfig reader;
    ASSERT_TRUE(reader
                    .loadConfigWithText("<Config><BasicConfig name=\"rollTables\"><Property name=\"roll_dirt\">"
                                        "<roll name=\"dirt_gold\" percent=\"1\"/></Property></BasicConfig></Config>")
                    .ok());
    EXPECT_EQ(drawn(), std::vector<std::string>(cols, "dirt_gold"));
    // So is the table of a configuration loaded after a reset.
    rules(rule(ONES, DIRT, 1, 999), {}, {{"roll_dirt", "<roll name=\"dirt_packed\" percent=\"3\"/>"}});
    EXPECT_EQ(drawn(), std::vector<std::string>(cols, "dirt_packed"));
}

TEST_F(DirtGenerationTest, NoPointCellMeansNoSuperGems) {
    rules(rule(ONES, DIRT, 1, 999));
    makeBoard();
    EXPECT_EQ(gen().superKalithCount(), 0);
    EXPECT_EQ(GemBoxModel::generatedDirtNamesByDepth.size(), 4u);  // only what was laid
}

TEST_F(DirtGenerationTest, AHiddenFriendWithoutAFriendWaitingIsPlainDirt) {
    rules(rule(ONES, "hidden_friend,dirt,dirt,dirt,dirt,dirt,dirt,dirt,dirt,dirt", 1, 999));
    makeBoard();
    int friends = 0;
    for (auto& t : GemBoxModel::tiles())
        if (t && t->isDirt()) {
            auto& d = static_cast<Dirt&>(*t);
            EXPECT_TRUE(d.hiddenType().empty());
            EXPECT_EQ(d.maxHealth(), 1);
            friends += d.hiddenType() == "Friend";
        }
    EXPECT_EQ(friends, 0);
}

// Social mode: the friends the home page chose hide in the friend dirt in
// their order, one each; once they are placed the rest is plain dirt.
TEST_F(DirtGenerationTest, TheFriendsChosenOnTheHomeHideInTheFriendDirtInOrder) {
    rules(rule(ONES, "hidden_friend,dirt,dirt,dirt,dirt,dirt,dirt,dirt,dirt,dirt", 1, 999));
    GameConfig::ENABLE_SOCIAL_FRIENDS_IN_DIRT = true;
    GemBoxModel::friendUidsWillHelp = {"npc_fid_1", "2"};
    makeBoard();
    std::vector<std::pair<int, std::string>> hidden;
    for (auto& t : GemBoxModel::tiles())
        if (t && t->isDirt() && static_cast<Dirt&>(*t).hiddenType() == "Friend")
            hidden.emplace_back(t->row(), t->data());
    std::sort(hidden.begin(), hidden.end());
    ASSERT_EQ(hidden.size(), 2u);
    EXPECT_EQ(hidden[0].second, "npc_fid_1");
    EXPECT_EQ(hidden[1].second, "2");
    EXPECT_TRUE(GemBoxModel::friendUidsWillHelp.empty());
}

TEST_F(DirtGenerationTest, RoundStartEndsWithUnplaceableFriendsAndShortRecipeTables) {
    // Social mode off: friends are chosen at the round start. None of the
    // candidates has a record, and the recipe table repeats one name.
    services->appFriends = {"a", "b", "c"};
    services->knownFriends = {"b"};
    rules(rule(ONES, DIRT, 1, 999),
          "<roll name=\"recipe_a\" percent=\"50\"/><roll name=\"recipe_a\" percent=\"50\"/>"
          "<roll name=\"recipe_b\" percent=\"0\"/>");
    GameConfig::ENABLE_SOCIAL_FRIENDS_IN_DIRT = false;
    GameConfig::FRIEND_DRILL_MAX_NUM_PER_ROUND = 3;
    GameConfig::FRIEND_DRILL_LEVEL_LIMIT = 4;
    // Draws that stop the start after far more than it needs: a loop without
    // end fails here instead of hanging the test.
    constexpr int DRAW_LIMIT = 100000;
    int draws = 0;
    Global::staticBoardFlag = false;
    MathUtil::setRuntimeRandomSource([&draws, s = 0.0]() mutable {
        if (++draws > DRAW_LIMIT) throw std::runtime_error("the round start keeps drawing");
        s += 0.6180339887;
        s -= static_cast<int>(s);
        return s;
    });
    ASSERT_NO_THROW(makeBoard());
    EXPECT_LT(draws, 1000);
    EXPECT_EQ(GemBoxModel::friendUidsWillHelp.size() + GemBoxModel::getFriendsSpawnDepth().size(), 1u);
    EXPECT_EQ(gen().recipes(), std::vector<std::string>{"recipe_a"});
    GameConfig::ENABLE_SOCIAL_FRIENDS_IN_DIRT = true;
}

TEST_F(DirtGenerationTest, TreasureDirtDrawsItsItemFromTheRoundsRecipes) {
    makeBoard();
    int treasures = 0, plain = 0;
    for (int i = 0; i < 40; ++i) {
        auto d = Dirt::fromXML(GameConfig::getTileInfoByName("dirt_treasure"), {"recipe_a", "recipe_b"});
        if (d->hiddenType() == "DirtCollection") {
            EXPECT_TRUE(d->data() == "treasure1" || d->data() == "treasure2");
            ++treasures;
        }
        TilePool::recycle(d);
    }
    EXPECT_EQ(treasures, 40);
    auto none = Dirt::fromXML(GameConfig::getTileInfoByName("dirt_treasure"), {});
    EXPECT_TRUE(none->hiddenType().empty());  // no recipes: plain dirt with the record's hit points
    EXPECT_EQ(none->maxHealth(), 2);
    (void)plain;
}

TEST_F(DirtGenerationTest, ADirtRecordGivesEveryAttributeItNamesAndTheFirstOfARepeatedName) {
    makeBoard();
    pugi::xml_document doc;
    doc.load_string(
        R"(<Property name="x" iconTexture="i" data="2" movable="false" strong="true" hp="3" type="DirtIron")"
        R"( hiddenTexture="x2" hiddenType="DirtScoreMultipler"/>)");
    pugi::xml_node full = doc.first_child();
    full.append_attribute("hp") = "7";  // a repeated name: the first one counts
    full.append_attribute("strong") = "false";
    full.append_attribute("type") = "DirtNormal";
    auto d = Dirt::fromXML(full, {});
    EXPECT_EQ(d->type(), "DirtIron");
    EXPECT_EQ(d->maxHealth(), 3);
    EXPECT_TRUE(d->strong);
    EXPECT_FALSE(d->movable);
    EXPECT_EQ(d->data(), "2");
    EXPECT_EQ(d->hiddenType(), "DirtScoreMultipler");
    TilePool::recycle(d);

    doc.load_string(R"(<Property name="bare"/>)");
    auto bare = Dirt::fromXML(doc.first_child(), {});
    EXPECT_EQ(bare->type(), TileType::DirtNormal);
    EXPECT_EQ(bare->maxHealth(), 1);
    EXPECT_FALSE(bare->strong);
    EXPECT_TRUE(bare->movable);
    EXPECT_TRUE(bare->data().empty());
    EXPECT_TRUE(bare->hiddenType().empty());
}

}  // namespace
}  // namespace qrxtest
