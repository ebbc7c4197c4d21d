/*
 * Checks how the config reader turns XML text into the static fields of GameConfig: number and
 * switch conversion, required attributes, experiment variants, repeated loads, roll-back and
 * failures. Many tests load a short document through the fixture and then read the live fields.
 * Loads within one test build on the same static state, so tests that compare independent inputs
 * call GameConfig::reset() between them. The last tests use a reader directly, since they follow
 * the completion callback.
 */
#include <cmath>
#include <string>
#include <vector>

#include "ConfigFixture.h"
#include "support/TempDir.h"

using qrx::GameConfig;
using qrxtest::ConfigTest;

namespace {

struct AttributeCase {
    const char* key;
    const char* text;
    double expected;  // read back through the field below
};

// Flags and integers widen to double, so a single table can compare all kinds: true reads as 1. A
// key without a branch records a failure, since the returned 0 alone could pass for a real result.
double readField(const std::string& key) {
    if (key == "TimeBarVisible") return GameConfig::TIME_BAR_VISIBLE;
    if (key == "RushModeOn") return GameConfig::RUSH_MODE_ON;
    if (key == "EnableDailyBonus") return GameConfig::ENANBLE_DAILY_BONUS;
    if (key == "ScoreGemNormal") return GameConfig::SCORE_GEM_NORMAL;
    if (key == "TotalTimeLimit") return GameConfig::TIME_LENGTH;
    if (key == "StartTimeLimit") return GameConfig::TIME_START_LENGTH;
    if (key == "RushModePunishTime") return GameConfig::RUSH_MODE_PUNISH_TIME;
    if (key == "RushModeBaseTime") return GameConfig::RUSH_MODE_BASE_TIME;
    if (key == "NewTileDelayAppearSecs") return GameConfig::NewTileDelayAppearSecs;
    if (key == "LeaderboardResetTime") return GameConfig::LEADERBOARD_RESET_TIME;
    ADD_FAILURE() << "no field for " << key;
    return 0;
}

}  // namespace

TEST_F(ConfigTest, AttributeConversionsBySwitchIntegerRealAndTicks) {
    // Marks the rows that expect not-a-number; they need a check of their own below, because NaN
    // compares unequal even to itself.
    const double nan = std::nan("");
    // Ticks are cut after the multiplication: 0.07 x 60 = 4.2 gives 4, while cutting the seconds
    // first would give 0. Integers drop their fraction before reaching a real field, so 45.5
    // arrives as 45.
    const AttributeCase cases[] = {
        // A switch is on exactly at 1.
        {"TimeBarVisible", "1", 1},
        {"TimeBarVisible", "1.0", 1},
        {"TimeBarVisible", "2", 0},
        {"TimeBarVisible", "true", 0},
        {"EnableDailyBonus", " 1 ", 1},
        {"RushModeOn", "0", 0},
        // Integers are cut toward zero; a word gives 0.
        {"ScoreGemNormal", "7.9", 7},
        {"ScoreGemNormal", "-7.9", -7},
        {"ScoreGemNormal", "many", 0},
        {"ScoreGemNormal", "", 0},
        // The parsed integer reaches the real-valued live field cut.
        {"TotalTimeLimit", "45.5", 45},
        {"StartTimeLimit", "30.99", 30},
        // Ticks: seconds x 60, cut.
        {"RushModePunishTime", "1.5", 90},
        {"RushModePunishTime", "0.07", 4},
        {"RushModeBaseTime", "3", 180},
        // Reals keep fractions; a word is not-a-number.
        {"NewTileDelayAppearSecs", "0.25", 0.25},
        {"LeaderboardResetTime", "284400", 284400},
        {"NewTileDelayAppearSecs", "soon", nan},
    };
    for (const auto& c : cases) {
        // Without this, a row whose text was ignored could pass on the value left by an earlier
        // row with the same key.
        GameConfig::reset();
        ASSERT_TRUE(load(attribute(c.key, c.text)).ok()) << c.key;
        double got = readField(c.key);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(got)) << c.key << " '" << c.text << "'";
        else
            EXPECT_DOUBLE_EQ(got, c.expected) << c.key << " '" << c.text << "'";
    }
}

TEST_F(ConfigTest, ExtraTimeItemsAreTheListsTrimmedNonEmptyItems) {
    // Splitting at commas gives a, b with a leading space, two empty pieces and c; trimming and
    // dropping the empties leaves three.
    ASSERT_TRUE(load(attribute("ExtraTimeItems", "a, b,,c,")).ok());
    EXPECT_EQ(GameConfig::EXTRA_TIME_ITEMS, (std::vector<std::string>{"a", "b", "c"}));
    // A second load replaces the list rather than adding to it, so an empty value clears it.
    ASSERT_TRUE(load(attribute("ExtraTimeItems", "")).ok());
    EXPECT_TRUE(GameConfig::EXTRA_TIME_ITEMS.empty());
}

TEST_F(ConfigTest, MissingRequiredKeysAreReportedByNameAndKeepTheirDefaults) {
    // An Attribute section without the round's rules: no 0-second round, a report naming each.
    auto status = load(attribute("ScoreDirtNormal", "400"));
    EXPECT_TRUE(status.ok());  // the game goes on
    // Absent required keys keep what reset() set, instead of the 0 that empty text gives an
    // ordinary integer.
    EXPECT_EQ(GameConfig::TIME_LENGTH, 60);
    EXPECT_EQ(GameConfig::TIME_START_LENGTH, 60);
    EXPECT_TRUE(GameConfig::ENABLE_EXTRA_TIME);
    EXPECT_EQ(GameConfig::POWER_UP_SPAWN_TIME, 0.2);
    EXPECT_EQ(GameConfig::TIME_ALERT, 10);
    EXPECT_EQ(GameConfig::FRIEND_DRILL_MAX_NUM_PER_ROUND, 3);
    EXPECT_TRUE(GameConfig::TIME_BAR_VISIBLE);
    EXPECT_EQ(GameConfig::SCORE_DIRT_PACKED, 1000);
    EXPECT_EQ(GameConfig::SCORE_DIRT_NORMAL, 400);
    std::vector<std::string> missing;
    for (const auto& f : GameConfig::getConfigFaults()) {
        EXPECT_FALSE(f.blocking);
        // Keeps the part before " is missing". A message without these words is kept whole,
        // because find gives npos, and then shows up in the comparison below.
        missing.push_back(f.message.substr(0, f.message.find(" is missing")));
    }
    // The comparison covers order as well as names, so adding or moving a required key means
    // changing this list.
    const std::vector<std::string> expected = {"required attribute \"TotalTimeLimit\"",
                                               "required attribute \"StartTimeLimit\"",
                                               "required attribute \"TimeLeftToStartDrillDown\"",
                                               "required attribute \"PowerUpSpawnTime\"",
                                               "required attribute \"PowerUpAccumulateTime\"",
                                               "required attribute \"FriendDrillMaxNumPerRound\"",
                                               "required attribute \"FriendDrillLevelLimit\"",
                                               "required attribute \"EnableExtraTime\"",
                                               "required attribute \"TimeAlert\"",
                                               "required attribute \"TimeToHint\""};
    EXPECT_EQ(missing, expected);

    // A required value that is no number is refused the same way.
    GameConfig::reset();
    // An ordinary number given as a word becomes 0 or not-a-number; for this required one the
    // default stays and a fault is recorded.
    EXPECT_TRUE(load(attribute("StartTimeLimit", "soon")).ok());
    EXPECT_EQ(GameConfig::TIME_START_LENGTH, 60);
    bool named = false;
    for (const auto& f : GameConfig::getConfigFaults())
        named |= f.element == "Attribute/Property[@name='StartTimeLimit']" &&
                 f.message.find("not a number") != std::string::npos;
    EXPECT_TRUE(named);

    // A document without an Attribute section is not held to them.
    GameConfig::reset();
    EXPECT_TRUE(load("<BasicConfig name=\"Levels\"><Property num=\"1\" requiredXP=\"0\"/></BasicConfig>").ok());
    EXPECT_TRUE(GameConfig::getConfigFaults().empty());
}

TEST_F(ConfigTest, ALoadChecksOnlyWhatItsDocumentFilled) {
    // The first document brings a fault; a second, sound one must not report it again.
    EXPECT_TRUE(load("<BasicConfig name=\"treasures\"><Property name=\"t\"/></BasicConfig>").ok());
    // Faults stay on the list across loads until reset(), so a count still at 1 after the second
    // load shows that the old table wasn't checked again.
    ASSERT_EQ(GameConfig::getConfigFaults().size(), 1u);
    auto second = load("<BasicConfig name=\"GameItems\"><Property name=\"coin\" type=\"coin\"/></BasicConfig>");
    EXPECT_TRUE(second.ok());
    EXPECT_EQ(GameConfig::getConfigFaults().size(), 1u);
}

TEST_F(ConfigTest, RollBackRestoresTheDocumentAfterTheTutorialChangedLiveFields) {
    ASSERT_TRUE(load("<BasicConfig name=\"Attribute\">"
                     "<Property name=\"TotalTimeLimit\"><Value attValue=\"60\"/></Property>"
                     "<Property name=\"RushModeOn\"><Value attValue=\"1\"/></Property>"
                     "<Property name=\"EnableExtraTime\"><Value attValue=\"1\"/></Property>"
                     "</BasicConfig>")
                    .ok());
    // Writes to the live fields directly, leaving the values taken from the document untouched for
    // rollBackConfig to restore.
    GameConfig::TIME_LENGTH = 999;
    GameConfig::RUSH_MODE_ON = false;
    GameConfig::ENABLE_EXTRA_TIME = false;
    GameConfig::POWER_UP_EFFECT_SUFFIX = "_ftue";
    GameConfig::rollBackConfig();
    EXPECT_EQ(GameConfig::TIME_LENGTH, 60);
    EXPECT_TRUE(GameConfig::RUSH_MODE_ON);
    EXPECT_TRUE(GameConfig::ENABLE_EXTRA_TIME);
    // The document says nothing about this field, so it goes back to its default.
    EXPECT_EQ(GameConfig::POWER_UP_EFFECT_SUFFIX, "");
}

TEST_F(ConfigTest, LaterAttributeSectionWins) {
    ASSERT_TRUE(load(attribute("ScoreGemNormal", "10") + attribute("ScoreGemNormal", "20")).ok());
    EXPECT_EQ(GameConfig::SCORE_GEM_NORMAL, 20);
}

namespace {
// Variants 0 to 2 share 10, which is also the field's default; the Automation entry is matched by
// no number and is taken for static boards.
const char* kRushModeClick =
    "<BasicConfig name=\"Attribute\"><Property name=\"RushModeClick\" expName=\"qx_vorshmode_v1\">"
    "<Experiment variant=\"0,1,2\"><Value attValue=\"10\"/></Experiment>"
    "<Experiment variant=\"3\"><Value attValue=\"8\"/></Experiment>"
    "<Experiment variant=\"4\"><Value attValue=\"7\"/></Experiment>"
    "<Experiment variant=\"Automation\"><Value attValue=\"9\"/></Experiment>"
    "</Property></BasicConfig>";
}

TEST_F(ConfigTest, RecordVariantsFollowTheExperimentManager) {
    struct {
        int variant;  // -1: no manager at all
        int expected;
    } cases[] = {{-1, 10}, {0, 10}, {2, 10}, {3, 8}, {4, 7}, {5, 10 /* nothing matches: default kept */}};
    for (const auto& c : cases) {
        GameConfig::reset();
        // setVariant keeps an existing manager, so each row drops it first and -1 really runs
        // without one.
        engine::GlobalEngine::experimentManager.reset();
        if (c.variant >= 0) setVariant("qx_vorshmode_v1", c.variant);
        ASSERT_TRUE(load(kRushModeClick).ok());
        EXPECT_EQ(GameConfig::RUSH_MODE_CLICK, c.expected) << "variant " << c.variant;
    }
}

TEST_F(ConfigTest, StaticBoardFlagTakesOnlyTheAutomationVariant) {
    qrx::Global::staticBoardFlag = true;
    ASSERT_TRUE(load(kRushModeClick).ok());
    EXPECT_EQ(GameConfig::RUSH_MODE_CLICK, 9);

    // The flag belongs to Global and survives this reset, so the second document is still read in
    // static-board mode.
    GameConfig::reset();
    ASSERT_TRUE(load("<BasicConfig name=\"Attribute\"><Property name=\"RushModeClick\" expName=\"e\">"
                     "<Experiment variant=\"0\"><Value attValue=\"3\"/></Experiment></Property></BasicConfig>")
                    .ok());
    EXPECT_EQ(GameConfig::RUSH_MODE_CLICK, 10);  // skipped although a "0" variant exists
}

TEST_F(ConfigTest, VariantListItemsMatchWholeAndTrimmed) {
    // Nodes in pugixml are handles into the document, so doc must outlive p.
    auto doc = std::make_shared<pugi::xml_document>();
    ASSERT_TRUE(
        doc->load_string("<P expName=\"e\"><Experiment variant=\"10,11\" id=\"a\"/>"
                         "<Experiment variant=\"0, 1\" id=\"b\"/><Experiment variant=\"Automation\" id=\"c\"/>"
                         "<Experiment variant=\"2,1\" id=\"d\"/></P>"));
    pugi::xml_node p = doc->child("P");
    setVariant("e", 1);  // " 1" is the item 1
    // Variant 1 passes over "10,11", where 1 is just a digit, and takes "0, 1". The last entry
    // lists 1 too, but the first match wins.
    EXPECT_STREQ(GameConfig::getChildXmlByExperiment(p, "e").attribute("id").value(), "b");
    setVariant("e", 2);
    EXPECT_STREQ(GameConfig::getChildXmlByExperiment(p, "e").attribute("id").value(), "d");
    setVariant("e", 0);
    EXPECT_STREQ(GameConfig::getChildXmlByExperiment(p, "e").attribute("id").value(), "b");
    setVariant("e", 11);
    EXPECT_STREQ(GameConfig::getChildXmlByExperiment(p, "e").attribute("id").value(), "a");
    setVariant("e", 7);
    // 7 is listed nowhere, so the result is a null node; Automation doesn't serve as a fallback.
    EXPECT_FALSE(GameConfig::getChildXmlByExperiment(p, "e"));
    // Without expName the element stands for itself.
    EXPECT_EQ(GameConfig::getPropertyByExperiment(p.child("Experiment")), p.child("Experiment"));
}

TEST_F(ConfigTest, SectionVariantThatMatchesNothingSkipsTheSectionAndItsCompletion) {
    setVariant("qx_balancing_v1", 3);
    ASSERT_TRUE(load("<BasicConfig name=\"PowerUps\" expName=\"qx_balancing_v1\">"
                     "<Experiment variant=\"0\"><Property name=\"StarFallBomb\" gem=\"5\" hp=\"9\" costType=\"gold\"/>"
                     "</Experiment></BasicConfig>")
                    .ok());
    // Variant 3 selects no content, so the items stay empty, and the later step that copies
    // StarFallBomb's gem and hp into the star fall fields doesn't run; 30 is the default.
    EXPECT_TRUE(GameConfig::powerUpItems().empty());
    EXPECT_EQ(GameConfig::STAR_FALL_LIMIT, 30);

    setVariant("qx_balancing_v1", 0);
    ASSERT_TRUE(load("<BasicConfig name=\"PowerUps\" expName=\"qx_balancing_v1\">"
                     "<Experiment variant=\"0\"><Property name=\"StarFallBomb\" gem=\"5\" hp=\"9\" costType=\"gold\"/>"
                     "</Experiment></BasicConfig>")
                    .ok());
    // The same document now matches variant 0: gem 5 becomes STAR_FALL_LIMIT and hp 9 becomes
    // STAR_FALL_HP.
    EXPECT_EQ(GameConfig::STAR_FALL_LIMIT, 5);
    EXPECT_EQ(GameConfig::STAR_FALL_HP, 9);
}

TEST_F(ConfigTest, MalformedDocumentFailsAndStillCallsBack) {
    int calls = 0;
    platform::Status seen;
    GameConfig reader;
    // Neither element is closed, so parsing fails. The callback gets the failure too, and it is
    // kept for lastLoadStatus().
    auto status = reader.loadConfigWithText("<Config><BasicConfig name=\"Attribute\">", [&](const platform::Status& s) {
        ++calls;
        seen = s;
    });
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(seen.ok());
    EXPECT_NE(seen.error().message.find("no well-formed XML"), std::string::npos);
    EXPECT_FALSE(GameConfig::lastLoadStatus().ok());
    EXPECT_EQ(GameConfig::TIME_LENGTH, 60);  // nothing parsed, no roll-back
}

TEST_F(ConfigTest, UrlLoadCompletesOnALaterTurnAndReportsAMissingFile) {
    qrxtest::TempDir dir;
    auto path = dir.write("Config.xml", "<Config>" + attribute("TotalTimeLimit", "42") + "</Config>");
    // The callbacks refer to these locals and may run later, so both must stay alive until
    // advance() has delivered the result.
    int calls = 0;
    bool ok = false;
    GameConfig reader;
    reader.loadConfig(path.string(), [&](const platform::Status& s) {
        ++calls;
        ok = s.ok();
    });
    // Starting the load doesn't call back; the result arrives with the next advance.
    EXPECT_EQ(calls, 0);
    advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(GameConfig::TIME_LENGTH, 42);

    reader.loadConfig((dir / "missing.xml").string(), [&](const platform::Status& s) {
        ++calls;
        ok = s.ok();
    });
    advance(1);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(ok);

    // The embedded document does not exist in this build: fail at once, still call back.
    reader.loadConfig("", [&](const platform::Status& s) {
        ++calls;
        ok = s.ok();
    });
    // No advance() comes before this check, so the callback has already run inside loadConfig.
    // Callers must be ready for both timings.
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(ok);
}
