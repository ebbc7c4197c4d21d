// The tier records and the group rows on the three-group fixture: the
// progress and collect rules, the rows the list draws, the next collect,
// and the configuration's award check.
#include "Game/Achievement/AchievementFixture.h"
#include "Game/Achievement/Event/AchievementEvent.h"

namespace {

using achtest::AchievementFixture;
using qrx::AchievementEvent;

// The recorder stores each finished event as "gid&uid", the same form the player store takes as
// its key, so one literal serves for both checks. The listener captures this, which is why the
// connection is kept in a member of the same object and not in a local of the test.
struct ModelTest : AchievementFixture {
    std::vector<std::string> finished;
    platform::ConnectionBag hub;
    // Events raised before this call are not recorded, so it has to run before the first progress
    // change a test wants to count.
    void listenHub() {
        hub += qrx::AchievementNotificationManager::getInstance().addEventListener(
            AchievementEvent::ACHIEVEMENT_FINISHED, [this](platform::Event& e) {
                auto& a = static_cast<AchievementEvent&>(e);
                finished.push_back(a.achievementGid + "&" + a.achievementUid);
            });
    }
};

TEST_F(ModelTest, ProgressStopsAtTheGoalWithOneFinishedEventAndIsWrittenThrough) {
    manager();
    listenHub();
    auto& m = model();
    // update() sets the value and accumulate() adds to it: 8 leaves the tier open, then 8 + 7 = 15
    // is cut to the goal of 10. The list holding exactly one entry shows that the crossing is
    // announced once.
    m.update("2", "0", 8);
    EXPECT_TRUE(finished.empty());
    m.accumulate("2", "0", 7);
    EXPECT_EQ(m.group("2").tier("0").progress(), 10u);
    EXPECT_EQ(finished, std::vector<std::string>{"2&0"});
    EXPECT_EQ(player().getAchievementProgress("2&0"), 10u);
    // Progress can go down, and the tier is then no longer finished.
    m.update("2", "0", 3);
    EXPECT_FALSE(m.hasFinished("2", "0"));
    EXPECT_EQ(player().getAchievementProgress("2&0"), 3u);
}

// Once a tier is collected, progress() answers with the goal, while the player store keeps what
// was really reached: here 10 against a stored 2.
TEST_F(ModelTest, ATierCollectedBelowItsGoalKeepsTheLowerStoredProgress) {
    manager();
    auto& t = model().group("2").tier("0");
    t.setProgress(2);
    t.setCollected(true);
    EXPECT_EQ(t.progress(), 10u);
    EXPECT_EQ(player().getAchievementProgress("2&0"), 2u);
    EXPECT_TRUE(player().getAchievementStatus("2&0", "collected"));
    // reset() clears the tier in memory and syncData() fills it again from the player store. The
    // stored 2 and the collected flag together give 10 and finished again. The reference t is used
    // across both calls, so neither may replace the tier object.
    model().reset();
    EXPECT_FALSE(t.hasFinished());
    model().syncData();
    EXPECT_EQ(t.progress(), 10u);
    EXPECT_TRUE(t.hasFinished());
}

TEST_F(ModelTest, TheRowShowsTheFirstUncollectedTier) {
    manager();
    auto& m = model();
    // One case gives the state of the three tiers and then what the row must show for it.
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, bool>> tiers;  // progress, collected
        int addition;
        bool finished;
        const char* shown;  // uid of the tier whose texts the row shows
        const char* progress;
        const char* award;
        uint32_t value;
    };
    // Group "0": goals 2, 10, 25; awards coin_5, cash_2, none; points 10, 20, 30.
    const Case cases[] = {
        {"fresh", {{0, false}, {0, false}, {0, false}}, 0, false, "0", "0/2", "coin_5", 10},
        {"bronze taken", {{2, true}, {4, false}, {0, false}}, 1, false, "1", "4/10", "cash_2", 20},
        {"all taken", {{2, true}, {10, true}, {25, true}}, 3, true, "2", "25/25", "", 20},
    };
    // The order of the cases matters, because they share one model. In "bronze taken" the first
    // open tier is "1", so the row reads 4/10, cash_2 and 20 points. In "all taken" no tier is
    // open: the texts come from the last tier, but the points stay at the 20 shown by the case
    // before, not the 30 of that tier.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m.reset();
        for (size_t i = 0; i < 3; ++i) {
            auto& t = m.group("0").tier(std::to_string(i));
            t.setProgress(c.tiers[i].first);
            t.setCollected(c.tiers[i].second);
        }
        // The tiers were changed directly and not through the model, so the row is invalidated
        // before it is read.
        m.invalidate("0");
        const auto& row = *m.group("0").data();
        EXPECT_EQ(row["icon"], "group_0.png");
        EXPECT_EQ(row["icon_addition"], c.addition);
        EXPECT_EQ(row["finished"], c.finished);
        EXPECT_EQ(row["title"], m.group("0").tier(c.shown).title());
        EXPECT_EQ(row["description"], m.group("0").tier(c.shown).description());
        EXPECT_EQ(row["progress"], c.progress);
        EXPECT_EQ(row["award"], c.award);
        // A finished group keeps the points it showed last.
        EXPECT_EQ(row["value"], c.value);
        // The group's own count of collected tiers agrees with the number the row's addition is
        // drawn from: 0, 1 and 3.
        EXPECT_EQ(m.group("0").getCollectedAmount(), c.addition);
    }
    // A goal of 1 shows no progress text.
    m.invalidate("1");
    EXPECT_EQ((*m.group("1").data())["progress"], "");
}

TEST_F(ModelTest, TheNextCollectIsTheEarliestGroupAndStaysUntilCollected) {
    manager();
    auto& m = model();
    EXPECT_FALSE(m.needCollect());
    EXPECT_EQ(m.nextCollectPosition(), -1);
    // Group "2" finishes before group "1", yet the position asked for afterwards is 1: among
    // waiting groups the place in the list decides, not the time of finishing.
    m.update("2", "0", 10);
    m.update("1", "1", 1);
    EXPECT_EQ(m.nextCollectPosition(), 1);
    m.update("0", "0", 2);  // an earlier group finishing later does not take the turn
    EXPECT_EQ(m.nextCollectPosition(), 1);
    // collect() takes the tier whose turn it is, and the turn then passes to group "0", which has
    // been waiting since its update.
    m.collect();
    EXPECT_TRUE(m.group("1").tier("1").collected());
    EXPECT_EQ(m.nextCollectPosition(), 0);
    EXPECT_EQ(m.getCollectedAmount(), 0);  // group 1's bronze is not taken, so no leading run
    // Changing an unknown group or tier throws, whereas the plain lookups below answer an unknown
    // group with -1 or an empty string.
    EXPECT_THROW(m.update("9", "0", 1), std::invalid_argument);
    EXPECT_THROW(m.update("0", "9", 1), std::invalid_argument);
    EXPECT_EQ(m.getIndex("9"), -1);
    EXPECT_EQ(m.getIcon("9"), "");
}

TEST_F(ModelTest, AwardsAreCheckedWhenTheConfigurationIsRead) {
    qrx::AchievementConfig::reset();
    // Cleared so that the count at the end covers this one load.
    reports.clear();
    const std::string xml = R"(<AchievementConfig><AchievementGroup gid="0" name="G" icon="group_0.png">
      <Achievement uid="0" title="t" description="d" value="1" award="cash5" goal="1"/>
      <Achievement uid="1" title="t" description="d" value="1" award="gem_3" goal="1"/>
      <Achievement uid="2" title="t" description="d" value="1" award="coin_0" goal="1"/>
      <Achievement uid="3" title="t" description="d" value="1" award="emerald_" goal="1"/>
      <Achievement uid="4" title="t" description="d" value="1" award="emerald_30" goal="1"/>
      <Achievement uid="5" title="t" description="d" value="1" award="" goal="1"/>
    </AchievementGroup></AchievementConfig>)";
    // A bad award does not fail the load: the tier stays and its award is blanked.
    EXPECT_TRUE(qrx::AchievementConfig().loadConfigWithText(xml).ok());
    std::vector<std::string> awards;
    for (const auto& t : qrx::AchievementConfig::sMappingContents["0"]) awards.push_back(t.award);
    // Five awards end up empty but four are reported, since the tier with award="" asked for none.
    // The refused ones are a missing underscore, an unknown kind, an amount of zero and a missing
    // amount.
    EXPECT_EQ(awards, (std::vector<std::string>{"", "", "", "", "emerald_30", ""}));
    EXPECT_EQ(reports.size(), 4u);
}

}  // namespace
