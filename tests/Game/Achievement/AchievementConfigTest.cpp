/*
 * Feeds small achievement documents to the config reader and checks the static tables it fills,
 * the status it returns and the callback it runs. Helpers build the XML, so each test spells out
 * just the attributes it cares about. The tables belong to the class and not to a reader, so they
 * outlive the reader that filled them and have to be reset between loads that must not mix.
 */
#include <gtest/gtest.h>

#include <string>

#include "Game/Achievement/AchievementConfig.h"
#include "config/Defines.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

using qrx::AchievementConfig;

namespace {

class AchievementConfigTest : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    // Reset on both sides, so a test neither sees entries left by earlier code nor leaves its own
    // behind.
    AchievementConfigTest() { AchievementConfig::reset(); }
    ~AchievementConfigTest() override { AchievementConfig::reset(); }
    static platform::Status load(const std::string& groups, AchievementConfig::LoadCallback cb = {}) {
        AchievementConfig reader;
        return reader.loadConfigWithText("<AchievementConfig>" + groups + "</AchievementConfig>", std::move(cb));
    }
    // The title is derived from the uid, so a test can tell which tier ended up in a slot.
    static std::string tier(const std::string& uid, const std::string& value = "10", const std::string& goal = "5") {
        return "<Achievement uid=\"" + uid + "\" title=\"T_" + uid + "\" description=\"D\" value=\"" + value +
               "\" award=\"coin_5\" goal=\"" + goal + "\"/>";
    }
};

}  // namespace

TEST_F(AchievementConfigTest, AndroidEntryReplacesTheOneBeforeIt) {
    ASSERT_TRUE(load("<AchievementGroup gid=\"0\" name=\"A\" icon=\"group_0.png\">" + tier("0") + tier("1") +
                     tier("2_android") + "</AchievementGroup><AchievementGroup gid=\"1\" name=\"B\" icon=\"g.png\">" +
                     tier("0_android") + tier("1") + "</AchievementGroup>")
                    .ok());
    // Replacement goes by position, not by number: "2_android" removes "1", the entry just before
    // it, and takes its place.
    EXPECT_EQ(AchievementConfig::sMappingUids.at("0"), (std::vector<std::string>{"0", "2_android"}));
    // Contents and uids share their order, so index 1 is the Android entry in both.
    EXPECT_EQ(AchievementConfig::sMappingContents.at("0")[1].title, "T_2_android");
    // First in its group: nothing removed, it is added.
    EXPECT_EQ(AchievementConfig::sMappingUids.at("1"), (std::vector<std::string>{"0_android", "1"}));
}

TEST_F(AchievementConfigTest, UnsignedValuesWrapAndEmptyGivesZero) {
    ASSERT_TRUE(load("<AchievementGroup gid=\"0\" name=\"A\" icon=\"i\">" + tier("0", "-1", "") +
                     tier("1", "x", "4294967297") +
                     "</AchievementGroup><AchievementGroup gid=\"0\" name=\"Again\" icon=\"j\">" + tier("0", "7", "8") +
                     "</AchievementGroup>")
                    .ok());
    // Two groups with one id: listed twice, the maps hold the second.
    EXPECT_EQ(AchievementConfig::sGids, (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(AchievementConfig::sMappingNode.at("0").name, "Again");
    // The second group replaces the list instead of adding to it, so the two tiers of the first
    // are gone.
    ASSERT_EQ(AchievementConfig::sMappingContents.at("0").size(), 1u);
    EXPECT_EQ(AchievementConfig::sMappingContents.at("0")[0].value, 7u);

    // Loads the first group again on its own, since the repeated id above has overwritten its
    // tiers.
    AchievementConfig::reset();
    ASSERT_TRUE(load("<AchievementGroup gid=\"0\" name=\"A\" icon=\"i\">" + tier("0", "-1", "") +
                     tier("1", "x", "4294967297") + "</AchievementGroup>")
                    .ok());
    const auto& t = AchievementConfig::sMappingContents.at("0");
    // Values are 32 bits wide and wrap: "-1" becomes 4294967295, and the goal 4294967297, which is
    // 2^32 + 1, becomes 1. Empty text and "x" both give 0.
    EXPECT_EQ(t[0].value, 4294967295u);
    EXPECT_EQ(t[0].goal, 0u);
    EXPECT_EQ(t[1].value, 0u);
    EXPECT_EQ(t[1].goal, 1u);
}

// A faulty document no longer leaves start-up waiting: the reader reports the
// fault and its completion still runs.
TEST_F(AchievementConfigTest, FaultsAreReportedAndTheCallbackStillRuns) {
    // An empty icon is rejected with the same message as a missing gid. Text with no root element
    // counts as badly formed, just like text that breaks off inside a tag.
    struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"empty icon",
         "<AchievementConfig><AchievementGroup gid=\"0\" name=\"A\" icon=\"i\"/>"
         "<AchievementGroup gid=\"1\" name=\"B\" icon=\"\"/></AchievementConfig>",
         "AchievementGroup must contain gid and name!"},
        {"missing gid", "<AchievementConfig><AchievementGroup name=\"A\" icon=\"i\"/></AchievementConfig>",
         "AchievementGroup must contain gid and name!"},
        {"no root", "<?xml version=\"1.0\"?>", "no well-formed XML"},
        {"malformed", "<AchievementConfig><AchievementGroup", "no well-formed XML"},
    };
    for (const auto& c : cases) {
        AchievementConfig::reset();
        int calls = 0;
        bool ok = true;
        AchievementConfig reader;
        auto status = reader.loadConfigWithText(c.text, [&](const platform::Status& s) {
            ++calls;
            ok = s.ok();
        });
        // The fault must arrive both ways, through the callback, exactly once, and through the
        // returned status.
        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_FALSE(ok) << c.what;
        // Has to stop the test on success, because the next check reads the error out of the
        // status.
        ASSERT_FALSE(status.ok()) << c.what;
        EXPECT_NE(status.error().message.find(c.message), std::string::npos)
            << c.what << ": " << status.error().message;
    }
    // Groups before the faulty one stay.
    AchievementConfig::reset();
    AchievementConfig reader;
    (void)reader.loadConfigWithText(cases[0].text);
    // Group 0 was stored before group 1 failed, and the failure does not roll it back.
    EXPECT_EQ(AchievementConfig::sGids, (std::vector<std::string>{"0"}));
}

TEST_F(AchievementConfigTest, UrlLoadCallsBackOnceOnALaterTurn) {
    qrxtest::TempDir dir;
    auto path = dir.write("a.xml", "<AchievementConfig><AchievementGroup gid=\"0\" name=\"A\" icon=\"i\">" + tier("0") +
                                       "</AchievementGroup></AchievementConfig>");
    int calls = 0;
    // Declared outside the calls so that it is still alive when the later turn runs the callbacks.
    AchievementConfig reader;
    reader.loadConfigWithUrl(path.string(), [&](const platform::Status& s) {
        ++calls;
        EXPECT_TRUE(s.ok());
    });
    // Nothing may run inside the call itself, not even for a local file; the callback waits for
    // the advance below.
    EXPECT_EQ(calls, 0);
    advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(AchievementConfig::sGids.size(), 1u);
    // A file that does not exist still calls back, with a failed status, so a waiting caller is
    // not left hanging.
    reader.loadConfigWithUrl((dir / "nope.xml").string(), [&](const platform::Status& s) {
        ++calls;
        EXPECT_FALSE(s.ok());
    });
    advance(1);
    // Counts both loads together: 2 means the second callback ran once and the first did not run
    // again.
    EXPECT_EQ(calls, 2);
}
