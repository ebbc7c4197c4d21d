// The check hooks over the 57 slots of the shipped configuration: one table
// of which slots each hook moves (with the slots it waits for finished
// first), the gate, the round accounting and the colour sequence; and a
// configuration too short for the hooks.
#include <functional>
#include <set>

#include "Game/Achievement/AchievementFixture.h"
#include "Game/GemBox/GemBoxModel.h"

namespace {

using achtest::AchievementFixture;
using qrx::AchievementManager;

// Runs the hooks over the full shipped configuration and sees their effect by comparing the
// progress of every used slot before and after a call.
struct HooksTest : AchievementFixture {
    HooksTest() : AchievementFixture(achtest::shippedConfig()) {}
    // Index k of the result is slot k. Every used slot must exist, because tier() does not check.
    std::vector<uint32_t> snapshot() {
        std::vector<uint32_t> v;
        for (int k = 0; k < AchievementManager::SLOTS_USED; ++k) v.push_back(tier(k).progress());
        return v;
    }
    // Any difference counts, a fall as well as a rise, so a hook that resets a streak also shows
    // up here.
    std::set<int> moved(const std::vector<uint32_t>& before) {
        std::set<int> out;
        const auto after = snapshot();
        for (size_t k = 0; k < after.size(); ++k)
            if (after[k] != before[k]) out.insert(static_cast<int>(k));
        return out;
    }
};

// One row of the hook table: the state to build, the call to make and the exact set of slots that
// may change.
struct HookCase {
    const char* name;
    // Finished before setUp runs, so setUp can rely on these slots being done.
    std::vector<int> finishedFirst;
    std::function<void(HooksTest&)> setUp;  // may be null
    std::function<void(AchievementManager&)> call;
    // Compared as a whole set, so a slot moved by mistake fails the row just as a missing one
    // does. An empty set means the hook must do nothing.
    std::set<int> moves;
    // False for a hook that works even while the tutorial gate is closed; in the table that is
    // checkAdRemove.
    bool gated = true;
};

// Several hooks have two rows, one with the slots they wait for finished and one without, where
// the expected set is empty. Rows do not rely on each other's progress, as the model is reset
// between them.
std::vector<HookCase> hookCases() {
    using M = AchievementManager;
    // Taps the whole colour order once, which makes one complete sequence.
    auto colours = [](M& m) {
        for (const char* c : M::colourOrder()) m.checkGemMatchOrder(c);
    };
    return {
        {"checkLevel", {}, nullptr, [](M& m) { m.checkLevel(); }, {0, 1, 2}},
        {"checkScore 1.2M", {}, [](HooksTest& t) { t.board->best = 1200000; }, [](M& m) { m.checkScore(); }, {3, 4}},
        {"checkDrill 285", {}, nullptr, [](M& m) { m.checkDrill(285); }, {6, 7, 8}},
        {"checkDrill 15", {}, nullptr, [](M& m) { m.checkDrill(15); }, {36}},
        {"checkFriendInvite", {}, nullptr, [](M& m) { m.checkFriendInvite(2); }, {9, 10, 11}},
        {"checkDrillNoPU 130", {}, nullptr, [](M& m) { m.checkDrillNoPU(130); }, {12, 13}},
        {"checkVorsher", {}, nullptr, [](M& m) { m.checkVorsher(); }, {15, 16}},
        {"checkVorsherRound",
         {16},
         [](HooksTest& t) {
             // Ten entries make the round count towards slot 17; RushModeRoundsCountInARow shows
             // that nine do not.
             for (int i = 0; i < 10; ++i) t.manager().checkVorsher();
         },
         [](M& m) { m.checkVorsherRound(); },
         {17}},
        {"checkVorsherRound waits for 16",
         {},
         [](HooksTest& t) {
             // The same ten entries, but slot 16 is unfinished, so the round check must do
             // nothing. Moves made by these setup calls do not show, as the snapshot is taken
             // after setUp.
             for (int i = 0; i < 10; ++i) t.manager().checkVorsher();
         },
         [](M& m) { m.checkVorsherRound(); },
         {}},
        {"checkSuperKalith", {}, nullptr, [](M& m) { m.checkSuperKalith(); }, {18, 19}},
        {"checkSuperKalithRound",
         {19},
         [](HooksTest& t) {
             for (int i = 0; i < 3; ++i) t.manager().checkSuperKalith();
         },
         [](M& m) { m.checkSuperKalithRound(); },
         {20}},
        {"checkShuffleSelect", {}, nullptr, [](M& m) { m.checkShuffleSelect(); }, {21}},
        {"checkShuffleRoundUse",
         {21},
         [](HooksTest& t) {
             // Accumulating only fills the round's tally; slot 22 moves when the check is called.
             for (int i = 0; i < 12; ++i) t.manager().accumulateShuffleRoundUse();
         },
         [](M& m) { m.checkShuffleRoundUse(); },
         {22}},
        {"checkShuffleDrill", {22}, nullptr, [](M& m) { m.checkShuffleDrill(240); }, {23}},
        {"checkGiftSend", {}, nullptr, [](M& m) { m.checkGiftSend(); }, {24}},
        {"checkGiftSend after 25", {25}, nullptr, [](M& m) { m.checkGiftSend(); }, {24, 26}},
        {"checkGiftReceive waits for 24", {}, nullptr, [](M& m) { m.checkGiftReceive(1); }, {}},
        {"checkGiftReceive", {24}, nullptr, [](M& m) { m.checkGiftReceive(1); }, {25}},
        {"checkWeeklyTournament", {}, nullptr, [](M& m) { m.checkWeeklyTournament(2); }, {27, 28, 29}},
        {"checkDirtDestroy", {}, nullptr, [](M& m) { m.checkDirtDestroy(); }, {30, 31, 32}},
        {"checkGamePlay", {}, nullptr, [](M& m) { m.checkGamePlay(); }, {33}},
        {"checkDrillRound", {33}, nullptr, [](M& m) { m.checkDrillRound(170); }, {34}},
        {"checkDrillRound waits for 33", {}, nullptr, [](M& m) { m.checkDrillRound(170); }, {}},
        {"checkScoreRound",
         {34},
         [](HooksTest& t) { t.board->best = 1500000; },
         [](M& m) { m.checkScoreRound(); },
         {35}},
        {"checkScoreQuit", {36}, nullptr, [](M& m) { m.checkScoreQuit(1000000); }, {37}},
        {"checkScoreWithoutVorsher",
         {37},
         [](HooksTest& t) { t.board->best = 1000000; },
         [](M& m) { m.checkScoreWithoutVorsher(); },
         {38}},
        {"checkGemMatch", {}, nullptr, [](M& m) { m.checkGemMatch(4); }, {39, 40, 41}},
        {"checkGemMatch of a power-up", {}, nullptr, [](M& m) { m.checkGemMatch(0); }, {}},
        {"checkFIDUse", {}, nullptr, [](M& m) { m.checkFIDUse(); }, {42}},
        {"checkFIDUse after 43", {43}, nullptr, [](M& m) { m.checkFIDUse(); }, {42, 44}},
        {"checkFIDUseRound", {42}, nullptr, [](M& m) { m.checkFIDUseRound(3); }, {43}},
        {"checkSoundSwitch", {}, nullptr, [](M& m) { m.checkSoundSwitch(); }, {45}},
        {"checkGemMatchOrder", {45}, nullptr, colours, {46}},
        {"checkGemMatchOrder waits for 45", {}, nullptr, colours, {}},
        {"checkAllPowerupRound", {46}, nullptr, [](M& m) { m.checkAllPowerupRound(); }, {47}},
        {"checkCoinDig", {}, nullptr, [](M& m) { m.checkCoinDig(120.7); }, {48, 49, 50}},
        {"checkCoinOwn", {}, [](HooksTest& t) { t.player().setGold(1000); }, [](M& m) { m.checkCoinOwn(); }, {51}},
        {"checkCoinOwn goes on to emeralds and cash",
         {51, 52},
         [](HooksTest& t) {
             // Slots 51 and 52 are already finished and therefore frozen, so of the slots this
             // hook reaches only 53 can still move.
             t.player().collections.addCollection("treasure1", 4);
             t.player().setCash(9);
         },
         [](M& m) { m.checkCoinOwn(); },
         {53}},
        {"checkCashOwn waits for 52",
         {},
         [](HooksTest& t) { t.player().setCash(9); },
         [](M& m) { m.checkCashOwn(); },
         {}},
        {"checkTutorialFinish", {}, nullptr, [](M& m) { m.checkTutorialFinish(); }, {54}},
        {"checkEnergyExhaust", {54}, nullptr, [](M& m) { m.checkEnergyExhaust(); }, {55}},
        {"checkEnergyExhaust after the ads' removal",
         {54},
         [](HooksTest& t) { t.player().setOption("mobile_has_android_paid", true); },
         [](M& m) { m.checkEnergyExhaust(); },
         {55, 56}},
        {"checkAdRemove",
         {55},
         [](HooksTest& t) { t.player().setOption("mobile_has_android_paid", true); },
         [](M& m) { m.checkAdRemove(); },
         {56},
         false},
    };
}

TEST_F(HooksTest, EachHookMovesItsSlotsOnlyOnceTheSlotsItWaitsForAreFinished) {
    // Slot 56 is the last one the table uses. Stopping here avoids dereferencing a missing slot in
    // the loop.
    ASSERT_TRUE(manager().slot(56));
    for (bool gateOpen : {true, false}) {
        for (const auto& c : hookCases()) {
            SCOPED_TRACE(std::string(c.name) + (gateOpen ? "" : ", gate closed"));
            // Clears the progress left by the previous row, and startRound() then drops the counts
            // kept for the round, such as the ten entries of a setup.
            model().reset();
            manager().startRound();
            // The option is kept on the player, not in the model, so reset() does not undo a row
            // that set it.
            player().setOption("mobile_has_android_paid", false);
            for (int k : c.finishedFirst) finish(k);
            if (c.setUp) c.setUp(*this);
            // The gate is set only now because setups call gated hooks themselves; closed any
            // earlier, it would stop them from building the state.
            tutorial->section = gateOpen ? qrx::ScreenServices::SECTION_OVER : qrx::ScreenServices::SECTION_SECOND;
            const auto before = snapshot();
            c.call(manager());
            // With the gate closed a gated hook must move nothing, while an ungated one must move
            // the same slots as before.
            EXPECT_EQ(moved(before), gateOpen || !c.gated ? c.moves : std::set<int>{});
            // Opened again so that the next row's preparation works.
            tutorial->section = qrx::ScreenServices::SECTION_OVER;
        }
    }
}

// The tutorial is over here, so the new-player flag alone has to stop the hooks. Ungated rows are
// left out, as they do not depend on the gate.
TEST_F(HooksTest, ANewPlayerMovesNothing) {
    qrx::Player::blob()->setIsNew(true);
    const auto before = snapshot();
    for (const auto& c : hookCases())
        if (c.gated) c.call(manager());
    EXPECT_TRUE(moved(before).empty());
}

TEST_F(HooksTest, FinishedSlotsAreFrozen) {
    finish(30);
    const auto before = snapshot();
    manager().checkDirtDestroy();
    // The hook reaches slots 30 to 32, and 30 is missing from the result because it was finished
    // beforehand.
    EXPECT_EQ(moved(before), (std::set<int>{31, 32}));
    // Coins falling lower an unfinished slot, never a finished one.
    player().setGold(4000);
    manager().checkCoinOwn();
    player().setGold(1000);
    manager().checkCoinOwn();
    // With a goal of 4000 or less, the slot finished at the first check and stays at its goal.
    // With a higher goal it is unfinished and follows the coins down to 1000.
    EXPECT_EQ(tier(51).progress(), tier(51).goal() <= 4000 ? tier(51).goal() : 1000u);
}

TEST_F(HooksTest, RushModeRoundsCountInARow) {
    finish(16);
    // Starting from 1 makes a reset visible, since the first round has to bring it back to 0.
    tier(17).setProgress(1);
    // Pairs of entries in a round and the progress expected after it. Four entries end the streak
    // (1 to 0), ten add one (0 to 1), five and nine leave it at 1, and another ten bring it to 2.
    const std::pair<int, uint32_t> rounds[] = {{4, 0}, {10, 1}, {5, 1}, {9, 1}, {10, 2}};
    for (auto [entries, expected] : rounds) {
        SCOPED_TRACE(entries);
        manager().startRound();
        for (int i = 0; i < entries; ++i) manager().checkVorsher();
        manager().checkVorsherRound();
        manager().endRound();
        EXPECT_EQ(tier(17).progress(), expected);
    }
}

TEST_F(HooksTest, TheWeeksBestDecidesWhetherTheScoreStreakEnds) {
    finish(34);
    // The drill value and the starting streak are the same in both runs, so the difference comes
    // from the week's best: 1,600,000 keeps the streak at 1 and 1,400,000 drops it to 0.
    for (auto [best, expected] : {std::pair<double, uint32_t>{1600000, 1}, {1400000, 0}}) {
        tier(35).setProgress(1);
        board->best = best;
        manager().startRound();
        manager().checkDrillRound(200);
        manager().endRound();
        EXPECT_EQ(tier(35).progress(), expected) << best;
    }
}

TEST_F(HooksTest, TheColourSequenceStartsAgainAfterAnyWrongTap) {
    finish(45);
    // The manager remembers its place in the sequence between calls, so the three groups of taps
    // below form one continuous stream.
    auto tap = [this](std::initializer_list<const char*> cs) {
        for (const char* c : cs) manager().checkGemMatchOrder(c);
    };
    // A power-up tap breaks the sequence like a wrong colour.
    tap({"Orange", "Yellow", "StarFallBomb", "Darkblue", "Green", "Purple"});
    EXPECT_EQ(tier(46).progress(), 0u);
    // The breaking Orange is dropped too: the next sequence starts at Yellow and breaks.
    tap({"Orange", "Yellow", "Orange", "Yellow", "Darkblue", "Green", "Purple"});
    EXPECT_EQ(tier(46).progress(), 0u);
    // Nothing left over from the broken runs may get in the way: five right taps in a row finish
    // the slot.
    tap({"Orange", "Yellow", "Darkblue", "Green", "Purple"});
    EXPECT_TRUE(tier(46).hasFinished());
}

TEST_F(HooksTest, SyncShowsNoToastAndSetsThePointsOnce) {
    withStage();
    // Saved state for the sync: "0&0" is marked as collected, while "1&0" has progress but no
    // mark.
    player().setAchievementProgress("0&0", 5);
    player().setAchievementStatus("0&0", "collected", true);
    player().setAchievementProgress("1&0", 1);
    manager().syncData();
    EXPECT_EQ(top->numChildren(), 0);
    // The total is the first tier's value alone; slot 3 is finished as well but not collected, so
    // it adds no points.
    EXPECT_EQ(manager().achievementValue(), tier(0).value());
    EXPECT_TRUE(tier(3).hasFinished());
    // A tier finished in play shows the toast.
    for (int i = 0; i < 10; ++i) manager().checkDrill(120);
    ASSERT_TRUE(tier(6).hasFinished());
    EXPECT_EQ(top->numChildren(), 1);
}

// Uses the default three groups, nine slots in all, while the hooks reach as far as slot 56.
struct ShortConfigTest : AchievementFixture {};

TEST_F(ShortConfigTest, AShortConfigurationIsReportedOnceAndItsMissingSlotsDoNothing) {
    auto& m = manager();
    EXPECT_FALSE(m.slot(9));
    // The hooks called here aim at slots above 8, and repeating them shows that the report is not
    // made again on each call.
    for (int i = 0; i < 50; ++i) {
        m.checkDirtDestroy();
        m.checkGemMatch(3);
        m.checkEnergyExhaust();
        m.checkSoundSwitch();
        m.checkGemMatchOrder("Orange");
        m.startRound();
        m.endRound();
    }
    // Slots 0 to 8 are there: the level moves group "0".
    m.checkLevel();
    EXPECT_EQ(tier(0).progress(), 1u);
    int short_reports = 0;
    // A report starts with the place it came from, so a match at position 0 counts those of the
    // manager; each comparison adds 0 or 1.
    for (const auto& r : reports) short_reports += r.find("AchievementManager") == 0;
    EXPECT_EQ(short_reports, 1);
}

}  // namespace
