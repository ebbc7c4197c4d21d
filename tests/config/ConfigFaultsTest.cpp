/*
 * Feeds GameConfig documents with content mistakes and checks how these are reported: through the
 * returned status, the completion callback, the error sink and the list of recorded faults. The
 * string helpers build a sound base, and a case spoils or leaves out part of it or brings a short
 * document of its own. Blocking faults make the load fail, while the others are reported and the
 * load still succeeds. Faults and the sink handler are shared state, so the table test resets the
 * first and removes the second for each case.
 */
#include <string>
#include <vector>

#include "ConfigFixture.h"
#include "platform/core/ErrorSink.h"
#include "support/TestWiring.h"

using qrx::GameConfig;
using qrxtest::ConfigTest;

namespace {

// A comma goes before each item but the first, so cells("1", 3) gives 1,1,1 and n = 0 gives an
// empty list.
std::string cells(const std::string& item, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + item;
    return s;
}

// Together with rules(fullRule()) and kDraws this makes a document without faults, as
// ASoundDocumentReportsNoFault checks. Cases that change one piece of that set therefore show the
// fault of that piece.
const std::string kTiles =
    "<BasicConfig name=\"tiles\"><Property name=\"dirt\"/><Property name=\"hidden_friend\" hiddenType=\"Friend\"/>"
    "<Property name=\"super_kalith_0\"/><Property name=\"super_kalith_1\"/><Property name=\"super_kalith_2\"/>"
    "<Property name=\"super_kalith_3\"/></BasicConfig>";

// The draws every round makes: its recipes and the treasures they consume.
const std::string kDraws =
    "<BasicConfig name=\"rollTables\"><Property name=\"roll_recipes_default\"><roll name=\"r1\" percent=\"1\"/>"
    "</Property></BasicConfig><BasicConfig name=\"recipes\"><Property name=\"r1\"><consume><item name=\"t1\" "
    "num=\"1\"/></consume></Property></BasicConfig><BasicConfig name=\"treasures\"><Property name=\"t1\" "
    "textureSmall=\"t1_small\"/></BasicConfig>";

// The body may hold several rules; they all land in the one table named Default, which is why
// expected elements read dirtGenerateRules/Property[@name='Default'].
std::string rules(const std::string& body) {
    return "<BasicConfig name=\"dirtGenerateRules\"><Property name=\"Default\">" + body + "</Property></BasicConfig>";
}

// Ten cells match the board width that the validation expects here. A caller's names must also
// come to ten: "dirt,dirt,rock," plus cells("dirt", 7) keeps the length right, so the unknown name
// is the mistake being tested.
std::string fullRule(const std::string& names = cells("dirt", 10)) {
    return "<dirtGenerateRule minDepth=\"1\" maxDepth=\"999\" data=\"" + cells("1", 10) + "\" names=\"" + names +
           "\"/>";
}

}  // namespace

// Faults the board would otherwise only meet in the middle of a round are found
// when the document is read, each reported with the element it concerns.
TEST_F(ConfigTest, ContentFaultsAreReportedAtReadTimeNamingTheElement) {
    // In the depth gap row, rules for 1-30 and 40-999 leave 31 as the first uncovered depth, and
    // the message names it. In the three-recipes row, r1 is listed twice and r2 has weight 0, so
    // just one distinct recipe can be drawn.
    struct Case {
        const char* what;
        std::string body;
        // Matched as a substring, so a row may give just the end of a path, such as
        // dirtGenerateRule[1]; the index counts from 1.
        std::string element;    // expected in the fault's element
        std::string message;    // expected in the fault's message
        // Unknown tiles or tile types, short rules, depth gaps and roll tables drawing non-tiles
        // block; rows without a fifth value do not.
        bool blocking = false;  // the load fails; otherwise it is reported and the game goes on
    } cases[] = {
        {"unknown tile in a rule", kTiles + rules(fullRule("dirt,dirt,rock," + cells("dirt", 7))),
         "dirtGenerateRules/Property[@name='Default']/dirtGenerateRule[1]", "\"rock\" is neither", true},
        {"rule shorter than the board",
         kTiles + rules("<dirtGenerateRule minDepth=\"1\" maxDepth=\"999\" data=\"" + cells("1", 8) + "\" names=\"" +
                        cells("dirt", 8) + "\"/>"),
         "dirtGenerateRule[1]", "at least 10 cells", true},
        {"gap in the depths",
         kTiles + rules("<dirtGenerateRule minDepth=\"1\" maxDepth=\"30\" data=\"" + cells("1", 10) + "\" names=\"" +
                        cells("dirt", 10) + "\"/><dirtGenerateRule minDepth=\"40\" maxDepth=\"999\" data=\"" +
                        cells("1", 10) + "\" names=\"" + cells("dirt", 10) + "\"/>"),
         "dirtGenerateRules/Property[@name='Default']", "covers depth 31", true},
        {"roll table drawing a non-tile",
         kTiles +
             "<BasicConfig name=\"rollTables\"><Property name=\"r\"><roll name=\"dirt\" percent=\"1\"/>"
             "<roll name=\"gold\" percent=\"1\"/></Property></BasicConfig>" +
             rules(fullRule("r," + cells("dirt", 9))),
         "rollTables/Property[@name='r']", "\"gold\"", true},
        {"dirt table with variants but none for deterministic boards",
         kTiles + "<BasicConfig name=\"dirtGenerateRules\"><Property name=\"Default\">" + fullRule() +
             "</Property><Property name=\"LEVEL_UNLOCK\" levels=\"3\" expName=\"x\"><Experiment variant=\"0\">" +
             fullRule() + "</Experiment></Property></BasicConfig>" + kDraws,
         "dirtGenerateRules/Property[@name='LEVEL_UNLOCK']", "no \"Automation\" variant"},
        {"guide without seen flag",
         "<BasicConfig name=\"tiles\"><Property name=\"iron\" type=\"DirtIron\" guide=\"IntroIron\"/></BasicConfig>",
         "tiles/Property[@name='iron']", "Missing guideSeenFlag setting to the guide: IntroIron"},
        {"unknown tile type", "<BasicConfig name=\"tiles\"><Property name=\"x\" type=\"DirtGlass\"/></BasicConfig>",
         "tiles/Property[@name='x']", "DirtGlass", true},
        {"hidden item without a picture",
         "<BasicConfig name=\"tiles\"><Property name=\"g\" hiddenType=\"DirtGold\"/></BasicConfig>",
         "tiles/Property[@name='g']", "hiddenTexture"},
        {"recipe consuming an unknown treasure",
         "<BasicConfig name=\"recipes\"><Property name=\"r1\"><consume><item name=\"ruby\" num=\"2\"/></consume>"
         "</Property></BasicConfig>",
         "recipes/Property[@name='r1']", "\"ruby\""},
        {"unknown power-up colour kind",
         "<BasicConfig name=\"PowerUps\"><Property name=\"Lightning\" gem=\"5\" costType=\"gold\"/></BasicConfig>",
         "PowerUps/Property[@name='Lightning']", "unknown power-up"},
        {"extra-time item that does not exist",
         "<BasicConfig name=\"Attribute\"><Property name=\"ExtraTimeItems\"><Value attValue=\"t1,t2\"/></Property>"
         "</BasicConfig><BasicConfig name=\"GameItems\"><Property name=\"t1\" type=\"time\" num=\"10\" cash=\"3\"/>"
         "</BasicConfig>",
         "Attribute/ExtraTimeItems", "\"t2\" is not a game item"},
        {"daily bonus with an unknown item",
         "<BasicConfig name=\"GameItems\"><Property name=\"coin\" type=\"coin\" num=\"1\"/></BasicConfig>"
         "<BasicConfig name=\"DailyBonus\"><Property day=\"1\"><Item name=\"gems\" num=\"3\"/></Property>"
         "</BasicConfig>",
         "DailyBonus/Property[@day='1']", "\"gems\""},
        {"blob type without clientRoot",
         "<BasicConfig name=\"BlobSettings\"><Property key=\"user\"><Property key=\"name\" value=\"user\"/>"
         "</Property></BasicConfig>",
         "BlobSettings/Property[@key='user']", "Blob of type [user] does not have a clientRoot property set"},
        {"treasure without its picture",
         kTiles + rules(fullRule()) + kDraws + "<BasicConfig name=\"treasures\"><Property name=\"t2\"/></BasicConfig>",
         "treasures/Property[@name='t2']", "no textureSmall"},
        {"board without the recipe draw", kTiles + rules(fullRule()), "rollTables", "roll_recipes_default"},
        {"board without treasures",
         kTiles + rules(fullRule()) +
             "<BasicConfig name=\"rollTables\"><Property name=\"roll_recipes_default\"><roll name=\"r1\" "
             "percent=\"1\"/></Property></BasicConfig><BasicConfig name=\"recipes\"><Property name=\"r1\"/>"
             "</BasicConfig>",
         "treasures", "no treasure"},
        {"point cells without the super gem draw",
         kTiles + kDraws +
             rules("<dirtGenerateRule minDepth=\"1\" maxDepth=\"999\" data=\"2," + cells("1", 9) + "\" names=\"" +
                   cells("dirt", 10) + "\"/>"),
         "rollTables", "roll_super_kalith"},
        {"recipe draw that cannot find three recipes",
         kTiles + rules(fullRule()) +
             "<BasicConfig name=\"rollTables\"><Property name=\"roll_recipes_default\"><roll name=\"r1\" "
             "percent=\"1\"/><roll name=\"r1\" percent=\"1\"/><roll name=\"r2\" percent=\"0\"/></Property>"
             "</BasicConfig><BasicConfig name=\"recipes\"><Property name=\"r1\"/><Property name=\"r2\"/>"
             "</BasicConfig><BasicConfig name=\"treasures\"><Property name=\"t1\" textureSmall=\"s\"/>"
             "</BasicConfig>",
         "rollTables/Property[@name='roll_recipes_default']", "only 1 have a positive weight"},
        {"daily bonus that would never be granted",
         "<BasicConfig name=\"GameItems\"><Property name=\"energy\" type=\"energy\" num=\"1\"/></BasicConfig>"
         "<BasicConfig name=\"DailyBonus\"><Property day=\"3\"><Item name=\"energy\" num=\"5\"/></Property>"
         "</BasicConfig>",
         "DailyBonus/Property[@day='3']", "never granted"},
        // The action types are the tutorial reader's: tests/Game/Guide checks them with its table.
        {"trigger the game sends without a sequence",
         "<BasicConfig name=\"Guide\"><Property name=\"A\" trigger=\"TutorialStart\"/></BasicConfig>", "Guide",
         "\"MobileTutorialStart\""},
        {"tile guide without a sequence",
         "<BasicConfig name=\"tiles\"><Property name=\"lava\" type=\"DirtLavaStone\" guide=\"IntroLava\" "
         "guideSeenFlag=\"mobile_seen_intro_lava\"/></BasicConfig><BasicConfig name=\"Guide\"/>",
         "tiles/Property[@name='lava']", "guide \"IntroLava\" names no sequence"},
    };
    for (const auto& c : cases) {
        // Clears the tables and faults of the previous row; otherwise an old fault could satisfy
        // the search below.
        GameConfig::reset();
        std::vector<std::string> reported;
        // The handler refers to this round's vector, so it is taken out again right after the
        // load, before the vector is destroyed.
        platform::ErrorSink::handler().install(
            qrxtest::wiringKey(), [&](const std::string&, const std::string& m) { reported.push_back(m); });
        int calls = 0;
        GameConfig reader;
        auto status =
            reader.loadConfigWithText("<Config>" + c.body + "</Config>", [&](const platform::Status&) { ++calls; });
        platform::ErrorSink::handler().install(qrxtest::wiringKey(), nullptr);
        EXPECT_EQ(status.ok(), !c.blocking) << c.what;
        // The callback must run once whether the load fails or succeeds, and before
        // loadConfigWithText returns.
        EXPECT_EQ(calls, 1) << c.what;
        // One message reaches the sink per load, also when the load fails. The number of recorded
        // faults is not fixed here, so the search below looks for a match rather than comparing
        // the whole list.
        EXPECT_EQ(reported.size(), 1u) << c.what;
        bool found = false;
        // Element and message have to match in the same fault; a path from one and a text from
        // another don't count.
        for (const auto& f : GameConfig::getConfigFaults())
            found |= f.element.find(c.element) != std::string::npos && f.message.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << c.what;
        // A failed load must name the element in its status, and a successful one in the sink
        // message. The emptiness check protects reported[0], since the EXPECT on the size above
        // doesn't stop the test.
        if (!status.ok()) {
            EXPECT_NE(status.error().message.find(c.element), std::string::npos) << c.what;
        } else if (!reported.empty()) {
            EXPECT_NE(reported[0].find(c.element), std::string::npos) << c.what;
        }
    }
}

TEST_F(ConfigTest, ASoundDocumentReportsNoFault) {
    auto status = load(kTiles + rules(fullRule()) + kDraws);
    EXPECT_TRUE(status.ok()) << (status.ok() ? "" : status.error().message);
    EXPECT_TRUE(GameConfig::getConfigFaults().empty());
}

TEST_F(ConfigTest, ValidationFollowsTheBoardWidth) {
    // The width has to be set before the load, because the checks run while the document is read.
    // The same eight-cell rule fails in the table above, where ten are needed.
    GameConfig::setBoardColumnsForValidation(8);
    std::string eight = "<dirtGenerateRule minDepth=\"1\" maxDepth=\"999\" data=\"" + cells("1", 8) + "\" names=\"" +
                        cells("dirt", 8) + "\"/>";
    EXPECT_TRUE(load(kTiles + rules(eight)).ok());
}

// Each cell naming a roll table that draws a non-tile is reported, whatever
// rule it is in; a table drawing only tiles is never reported, however many
// cells name it.
TEST_F(ConfigTest, ARollTableDrawingANonTileIsReportedForEveryCellNamingIt) {
    const std::string tables =
        "<BasicConfig name=\"rollTables\"><Property name=\"good\"><roll name=\"dirt\" percent=\"1\"/></Property>"
        "<Property name=\"bad\"><roll name=\"dirt\" percent=\"1\"/><roll name=\"gold\" percent=\"1\"/></Property>"
        "</BasicConfig>";
    // The table bad stands in one cell of the first rule and two of the second, which makes three
    // faults; good stands in four cells and makes none. The dirt filler brings each rule to ten
    // cells: 3 + 7 and 4 + 6.
    const std::string body = "<dirtGenerateRule minDepth=\"1\" maxDepth=\"30\" data=\"" + cells("1", 10) +
                             "\" names=\"bad,good,good," + cells("dirt", 7) +
                             "\"/><dirtGenerateRule minDepth=\"31\" maxDepth=\"999\" data=\"" + cells("1", 10) +
                             "\" names=\"good,bad,bad,good," + cells("dirt", 6) + "\"/>";
    EXPECT_FALSE(load(kTiles + tables + rules(body) + kDraws).ok());
    std::vector<std::string> bad;
    for (const auto& f : GameConfig::getConfigFaults()) {
        EXPECT_EQ(f.element.find("'good'"), std::string::npos) << f.element << ": " << f.message;
        if (f.element == "rollTables/Property[@name='bad']") bad.push_back(f.message);
    }
    // Stops here on a wrong count, because the lines below index the list. They also fix the
    // order: faults follow the rules from top to bottom, one for each cell, even when two cells of
    // a rule name the same table.
    ASSERT_EQ(bad.size(), 3u);
    EXPECT_NE(bad[0].find("dirtGenerateRule[1]"), std::string::npos) << bad[0];
    EXPECT_NE(bad[1].find("dirtGenerateRule[2]"), std::string::npos) << bad[1];
    EXPECT_NE(bad[2].find("dirtGenerateRule[2]"), std::string::npos) << bad[2];
}
