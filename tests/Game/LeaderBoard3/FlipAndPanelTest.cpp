// The tab flip on a stepped stage (items started in order, the end after the
// last, a second flip replacing the first, the watchdog), the tab presses
// on the backing's boxes, and the week's countdown in the title.
#include "Engine/GlobalEngine.h"
#include "PanelFixture.h"
#include "QLocalization/QLoc.h"
#include "support/TestWiring.h"

namespace {

using namespace lb3test;
using qrx::LB3BoardFlip;

// Flips are driven one frame per driver.step(), so order and length can be checked as plain frame
// counts.
struct FlipTest : PanelFixture {
    /// Frames stepped until `done`, at most `limit`; -1 when it never held.
    int framesUntil(const std::function<bool()>& done, int limit) {
        // The condition is tested after each step, so one that already holds still returns 1, not
        // 0.
        for (int i = 1; i <= limit; ++i) {
            driver.step();
            if (done()) return i;
        }
        return -1;
    }
    // Only id and name follow `from`; score, kalith and rank start over. rows(2, 4) gives Friend 4
    // and Friend 5 with scores 100 and 200 and ranks 1 and 2.
    std::vector<LB3FriendData> rows(int n, int from = 0) {
        std::vector<LB3FriendData> out;
        for (int i = 0; i < n; ++i) {
            LB3FriendData d;
            d.qid = friendId(from + i);
            d.name = "Friend " + std::to_string(from + i);
            d.score = 100 * (i + 1);
            d.kalith = 10 * (i + 1);
            d.rank = i + 1;
            out.push_back(d);
        }
        return out;
    }
};

TEST_F(FlipTest, ATabPressFlipsTheRowsInOrderAndTheButtonsReturnAfterTheLastCard) {
    auto& p = open();
    p.setFriendScoreArray(weeklyWithMeAt(20, 5));
    // No friend has a kalith entry, so that tab is left with the player's own row and the cards
    // after the first have nothing to turn to.
    p.setFriendKalithArray(nlohmann::json::array());
    auto* flip = p.boardFlip();
    auto& group = flip->right();
    // The press lands on the backing's kalith box.
    clickOn(*p.boardBase()->tabKalith);
    EXPECT_EQ(p.mode(), LeaderBoard3::TOTAL_KALITH_COLLECT);
    EXPECT_TRUE(flip->visible());
    EXPECT_FALSE(p.energyColumn()->visible());
    EXPECT_FALSE(p.mystColumn()->visible());
    EXPECT_FALSE(p.boardScore()->visible());
    EXPECT_EQ(p.boardBase()->tab(), qrx::LeaderBoard3BoardBase::TAB_KALITH);
    EXPECT_EQ(p.title1(), QLocalization::QLoc::t("Dialogs", "UI_Dialog_LeaderBoard_Kalith_Leader_Board"));
    // tileA carries the list being left, tileB the one being turned to.
    EXPECT_EQ(group.item(0)->tileA->friendName->text(), p.scoreRows()[3].name);  // the page the player was on
    EXPECT_EQ(group.item(0)->tileB->fname->text(), "Me");                        // the kalith tab's one row
    EXPECT_FALSE(group.item(1)->tileB->visible());
    // Item 0 starts at once, the others one after another.
    EXPECT_TRUE(group.item(0)->isNowPlaying());
    EXPECT_FALSE(group.item(1)->isNowPlaying());
    // The first frame on which each card was seen playing, -1 until then. Card 0 already runs, so
    // the first step picks it up as 1.
    std::vector<int> started(6, -1);
    int end = -1;
    for (int f = 1; f <= 80 && end < 0; ++f) {
        driver.step();
        for (int i = 0; i < 6; ++i)
            if (started[static_cast<size_t>(i)] < 0 && group.item(i)->isNowPlaying())
                started[static_cast<size_t>(i)] = f;
        if (!flip->visible()) end = f;
    }
    // Strictly greater: no two cards may start on the same frame.
    for (int i = 1; i < 6; ++i) EXPECT_GT(started[static_cast<size_t>(i)], started[static_cast<size_t>(i - 1)]) << i;
    ASSERT_GT(end, 0);
    // The start frame counts as one of the 23, so a last card first seen on frame 20 can end on 42
    // at the earliest.
    EXPECT_GE(end, started[5] + 22);  // the last card's 23 frames
    // Six cards turning strictly one after the other would take 6 * 23 = 138 frames, so this bound
    // also proves that their turns overlap.
    EXPECT_LE(end, 50);
    EXPECT_TRUE(p.energyColumn()->visible());
    EXPECT_TRUE(p.boardKalith()->visible());
    EXPECT_FALSE(p.boardScore()->visible());
    // The tab already shown: nothing.
    clickOn(*p.boardBase()->tabKalith);
    EXPECT_FALSE(flip->visible());
}

TEST_F(FlipTest, ASecondFlipStopsTheFirstWhoseEndIsThenDropped) {
    LB3BoardFlip board;
    int played = 0;
    board.hookAnimationHandlers([&] { ++played; });
    // The board lives on the stack, so the pointer gets a deleter that does nothing. The board
    // must leave the stage before the test returns, or the stage would keep a pointer to a dead
    // object.
    auto boardPtr = std::shared_ptr<LB3BoardFlip>(&board, [](LB3BoardFlip*) {});
    driver.stage().addChild(boardPtr);
    board.setInfoArr(LeaderBoard3::SCORE_TO_KALITH, rows(6), rows(6));
    board.playAnimation(LeaderBoard3::SCORE_TO_KALITH);
    driver.step(5);
    board.setInfoArr(LeaderBoard3::KALITH_TO_SCORE, rows(6), rows(6));
    board.playAnimation(LeaderBoard3::KALITH_TO_SCORE);
    // SCORE_TO_KALITH plays the right group and KALITH_TO_SCORE the left one, so the second flip
    // has to stop a group other than its own.
    EXPECT_TRUE(board.right().stopped());
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(board.right().item(i)->visible());
        EXPECT_EQ(board.right().item(i)->currentFrame(), 1);
    }
    // Stopped, the first group's waiting starts never fire.
    const int end = framesUntil([&] { return played > 0; }, 100);
    EXPECT_GT(end, 30);
    // A whole flip takes at most 50 frames, so within 60 more a surviving end of the first one
    // would have raised the count to 2.
    driver.step(60);
    EXPECT_EQ(played, 1);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(board.right().item(i)->isNowPlaying()) << i;
    driver.stage().removeChild(boardPtr.get());
}

TEST_F(FlipTest, StoppingAFlipCancelsTheCardsStillWaitingToStart) {
    LB3BoardFlip board;
    auto boardPtr = std::shared_ptr<LB3BoardFlip>(&board, [](LB3BoardFlip*) {});
    driver.stage().addChild(boardPtr);
    int played = 0;
    board.hookAnimationHandlers([&] { ++played; });
    board.setInfoArr(LeaderBoard3::SCORE_TO_KALITH, rows(6), rows(6));
    board.playAnimation(LeaderBoard3::SCORE_TO_KALITH);
    driver.step(2);
    board.stopAndClearPlayingAnimation();
    // The first test puts the last card's start at frame 28 at the latest (50 - 22), so 40 frames
    // would reveal any start that outlived the stop.
    driver.step(40);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(board.right().item(i)->isNowPlaying()) << i;
        EXPECT_EQ(board.right().item(i)->currentFrame(), 1) << i;
    }
    // Stopping does not call the end handler; only a flip that runs out does.
    EXPECT_EQ(played, 0);
    // Played again, it runs whole from the start.
    board.playAnimation(LeaderBoard3::SCORE_TO_KALITH);
    EXPECT_GT(framesUntil([&] { return played > 0; }, 100), 30);
    driver.stage().removeChild(boardPtr.get());
}

TEST_F(FlipTest, CardsWithoutARowHideTheirTilesThroughTheTurn) {
    LB3BoardFlip board;
    auto boardPtr = std::shared_ptr<LB3BoardFlip>(&board, [](LB3BoardFlip*) {});
    driver.stage().addChild(boardPtr);
    // Three rows go to tileA and five to tileB. Card 3 therefore has only its second side, and
    // card 5 has neither.
    board.setInfoArr(LeaderBoard3::KALITH_TO_SCORE, rows(3), rows(5));
    // setInfoArr already shows the group of the chosen direction and hides the other, before
    // anything plays.
    EXPECT_FALSE(board.right().visible());
    EXPECT_TRUE(board.left().visible());
    board.playAnimation(LeaderBoard3::KALITH_TO_SCORE);
    auto* partly = board.left().item(3);
    auto* empty = board.left().item(5);
    for (int f = 0; f < 40; ++f) {
        driver.step();
        // Checked on every frame, because a tile hidden when the rows were filled in could still
        // be switched on in the middle of the turn.
        EXPECT_FALSE(partly->tileA->visible()) << f;
        EXPECT_FALSE(empty->tileA->visible() || empty->tileB->visible()) << f;
    }
    EXPECT_TRUE(partly->tileB->visible() || partly->currentFrame() > 12);
    EXPECT_EQ(board.left().item(0)->tileA->friendName->text(), "Friend 0");
    // Another direction fills and plays nothing.
    board.setInfoArr("SIDEWAYS", rows(6), rows(6));
    board.playAnimation("SIDEWAYS");
    EXPECT_FALSE(board.right().visible() || board.left().visible());
    driver.stage().removeChild(boardPtr.get());
}

TEST_F(FlipTest, TheWatchdogEndsAFlipThatNeverReachesItsLastFrameOnFrame3601) {
    // Has to come before the board is built, since its cards take their frames from this art.
    platform::ArtLibrary::getInstance().unload(LeaderBoard3::ART_URL);  // cards of one frame
    LB3BoardFlip board;
    auto boardPtr = std::shared_ptr<LB3BoardFlip>(&board, [](LB3BoardFlip*) {});
    driver.stage().addChild(boardPtr);
    int played = 0;
    board.hookAnimationHandlers([&] { ++played; });
    board.playAnimation(LeaderBoard3::SCORE_TO_KALITH);
    // The end is still outstanding after 3600 frames and comes with the very next step. The ten
    // steps after that show that the watchdog fires only once.
    driver.step(3600);
    EXPECT_EQ(played, 0);
    driver.step();
    EXPECT_EQ(played, 1);
    driver.step(10);
    EXPECT_EQ(played, 1);
    driver.stage().removeChild(boardPtr.get());
}

struct CountdownTest : PanelFixture {
    /// Moves the clocks so that `left` seconds remain of the week.
    void leave(int64_t left) {
        const auto reset = static_cast<int64_t>(qrx::DAPI::getLeaderboardResetTime());
        double ms = engine::GlobalEngine::serverTime();
        // Without a positive server time the local clock is used. Written as a negation, the test
        // also catches NaN.
        if (!(ms > 0)) ms = static_cast<double>(platform::Scheduler::current().clock().epochMs());
        const auto now = static_cast<int64_t>(std::llround(ms / 1000.0));
        // The clock cannot go back, so a caller must ask for ever smaller remainders. A failure
        // here leaves only this helper, not the test.
        ASSERT_GE(reset - now, left);
        // frame() takes milliseconds: with the reset 1000 s away and 42 s wanted, the clock moves
        // on by 958000.
        frame((reset - now - left) * 1000);
    }
    std::string unit(const char* key, int n) {
        // The expected title is built in two steps: the count is worded with its unit first, and
        // that text is then set into the sentence.
        QLocalization::LocMap map{{"num", n}, {"timeStr", QLocalization::QLoc::tk("Dialogs", key, "", n)}};
        return QLocalization::QLoc::t("Dialogs", "UI_Dialog_LeaderBoard_Time_Remain", &map);
    }
};

TEST_F(CountdownTest, TheTitleAndClocksFollowTheCountdownType) {
    auto& p = open();
    auto* base = p.boardBase();
    struct Case {
        int type;
        int64_t left;
        const char* unitKey;
        int count;
        bool title2, clockDays, clock;
        const char* digits;
    };
    // These are 183600 s and 18429 s. The first case adds 65 s, which leaves 03:01:05 beside the 2
    // days. Titles name the largest whole unit, rounded down: 239 s reads as 3 minutes.
    const int64_t d2h3 = 2 * 86400 + 3 * 3600, h5 = 5 * 3600 + 7 * 60 + 9;
    // Latest first: the clock only runs forward.
    for (const Case c : {Case{1, d2h3 + 65, "UI_Dialog_LeaderBoard_Time_Day", 2, false, true, false, "03:01:05"},
                         Case{2, d2h3, "UI_Dialog_LeaderBoard_Time_Day", 2, true, false, false, "00:00:00"},
                         Case{2, h5, "UI_Dialog_LeaderBoard_Time_Hour", 5, false, false, true, "05:07:09"},
                         Case{0, 3 * 60 + 59, "UI_Dialog_LeaderBoard_Time_Min", 3, true, false, false, "00:00:00"},
                         Case{0, 42, "UI_Dialog_LeaderBoard_Time_Sec", 42, true, false, false, "00:00:00"}}) {
        SCOPED_TRACE(c.left);
        qrx::GameConfig::LEADER_BOARD_COUNTDOWN_TYPE = c.type;
        // Zeroes the digits, so that a case which shows only the title finds 00:00:00 and not the
        // clock of the case before.
        base->setCountDownTime(0, 0, 0, 0);
        p.show();
        leave(c.left);
        driver.step();
        EXPECT_EQ(p.title2(), unit(c.unitKey, c.count));
        EXPECT_EQ(base->tf_title_2->text(), p.title2());
        // The line's text is kept up to date even while a clock stands in for it, so text and
        // visibility are checked apart.
        EXPECT_EQ(base->tf_title_2->visible(), c.title2);
        EXPECT_EQ(base->mcClockDays->visible(), c.clockDays);
        EXPECT_EQ(base->mcClock->visible(), c.clock);
        EXPECT_EQ(base->tf_clock_short->text(), c.digits);
        if (c.clockDays) {
            EXPECT_EQ(base->tf_days->text(), "2");
        }
        // Ends this case's countdown, so the next show() starts one under the new type.
        p.hide();
        EXPECT_FALSE(p.countingDown());
    }
    // The kalith tab's second line is its own.
    p.show();
    p.onTabChosen(LeaderBoard3::TOTAL_KALITH_COLLECT);
    driver.step();
    EXPECT_EQ(p.title2(), QLocalization::QLoc::t("Dialogs", "UI_Dialog_LeaderBoard_Kalith_Title_2"));
    EXPECT_TRUE(base->tf_title_2->visible());
    EXPECT_FALSE(base->mcClockDays->visible() || base->mcClock->visible());
}

TEST_F(CountdownTest, TheFrameAfterTheResetStartsTheNewWeek) {
    auto& p = open();
    int resets = 0;
    LeaderBoard3::hooks().resetLeaderboard.install(qrxtest::wiringKey(), [&] {
        ++resets;
        return true;
    });
    qrx::GameConfig::LEADER_BOARD_COUNTDOWN_TYPE = 0;
    p.show();
    // With a second countdown running, the new week would be reported twice and resets would reach
    // 2.
    p.show();  // one countdown
    leave(1);
    driver.step();
    EXPECT_EQ(resets, 0);
    // The reset second itself: the next reset read is not later, nothing changes.
    frame(1000);
    driver.step();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(p.title2(), unit("UI_Dialog_LeaderBoard_Time_Sec", 0));
    frame(1000);
    driver.step();
    // The title went from 0 s to 604799 s, a week less the second already gone, which is 6 whole
    // days.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(p.title2(), unit("UI_Dialog_LeaderBoard_Time_Day", 6));  // 6 days 23:59:59 left
    // Later frames of the same week must not report the reset again.
    driver.step(30);
    EXPECT_EQ(resets, 1);
}

}  // namespace
