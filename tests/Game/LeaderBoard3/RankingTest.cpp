// The panel's rows of both tabs from the score table's lists: ranks, where
// each tab opens, paging by the base board's buttons, the send flags and
// the roll-on after a cover bonus.
#include "Game/Display/McHome_Web.h"
#include "PanelFixture.h"
#include "QLocalization/QLoc.h"
#include "support/TestWiring.h"

namespace {

using namespace lb3test;
using qrx::DAPI;

struct RankingTest : PanelFixture, ::testing::WithParamInterface<int> {
    /// The gem-total answer: `above` friends over the player, `below` under.
    static nlohmann::json kalithList(int above, int below, int mine) {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < above; ++i) list.push_back({{"qid", friendId(i)}, {"value", mine + 1000 * (above - i)}});
        for (int i = 0; i < below; ++i) list.push_back({{"qid", friendId(above + i)}, {"value", mine - 10 * (i + 1)}});
        return list;
    }
};

TEST_F(RankingTest, TheWeeklyTabOpensOnThePlayersPageWithTheButtonsItNeeds) {
    auto& p = open();
    struct Case {
        int rows, myRank, firstShown;
        bool up, down;
    };
    for (const Case c : {Case{20, 1, 0, false, true}, Case{20, 5, 3, true, true}, Case{20, 15, 13, true, true},
                         Case{20, 16, 14, true, false}, Case{4, 1, 0, false, false}, Case{4, 3, 0, false, false}}) {
        p.setFriendScoreArray(weeklyWithMeAt(c.rows, c.myRank));
        SCOPED_TRACE(std::to_string(c.rows) + " rows, rank " + std::to_string(c.myRank));
        EXPECT_EQ(p.selfRankScore(), c.myRank);
        EXPECT_EQ(p.skippedScore(), c.firstShown);
        EXPECT_EQ(p.boardBase()->upEnabled(), c.up);
        EXPECT_EQ(p.boardBase()->downEnabled(), c.down);
        const auto shown = visibleNames();
        EXPECT_EQ(shown[0], p.scoreRows()[static_cast<size_t>(c.firstShown)].name);
        for (int s = 0; s < 6; ++s) EXPECT_EQ(shown[static_cast<size_t>(s)].empty(), c.firstShown + s >= c.rows) << s;
    }
    // An empty list hides every slot and keeps the player's last rank.
    p.setFriendScoreArray({});
    EXPECT_EQ(visibleNames(), std::vector<std::string>(6, ""));
    EXPECT_FALSE(p.boardBase()->upEnabled());
    EXPECT_FALSE(p.boardBase()->downEnabled());
    EXPECT_EQ(p.selfRankScore(), 3);
}

TEST_F(RankingTest, WeeklyRowsDropWhoIsUnknownAndNumberTheRestWithoutGaps) {
    auto& p = open();
    p.setFriendScoreArray(weekly({{"npc_2", 32000},
                                  {friendId(0), 20000},
                                  {"999999", 15000},  // nobody the network knows
                                  {"npc_9", 14000},   // a character the configuration lacks
                                  {ME, 9000},
                                  {"", 8000},
                                  {friendId(1), 8000.5},  // not a whole number
                                  {friendId(2), 8000}}));
    const auto& rows = p.scoreRows();
    ASSERT_EQ(rows.size(), 5u);
    const std::vector<std::string> ids = {"npc_2", friendId(0), ME, friendId(1), friendId(2)};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].qid, ids[i]);
        EXPECT_EQ(rows[i].rank, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(rows[0].name, "Rolf");
    EXPECT_EQ(rows[0].score, 32000);
    EXPECT_TRUE(rows[0].isNPC);
    EXPECT_FALSE(rows[0].canSendEnergy || rows[0].canSendMystGift);
    EXPECT_TRUE(rows[2].isMe);
    EXPECT_FALSE(rows[2].canSendEnergy || rows[2].canSendMystGift);
    EXPECT_TRUE(rows[1].canSendEnergy && rows[1].canSendMystGift);
    EXPECT_EQ(rows[3].score, 0);
    EXPECT_EQ(p.selfRankScore(), 3);
    // The shown rows: the player's own frame, the medal of the first three.
    auto* mine = p.boardScore()->row(2);
    EXPECT_EQ(mine->mcFrame->currentFrame(), 2);
    EXPECT_TRUE(mine->mcRank->visible());
    EXPECT_EQ(mine->mcRank->currentFrame(), 3);
    EXPECT_FALSE(p.boardScore()->row(3)->mcRank->visible());
    EXPECT_EQ(p.boardScore()->row(3)->no_score->text(),
              QLocalization::QLoc::t("Dialogs", "UI_Dialog_LeaderBoard_No_Score_Hint"));
}

TEST_F(RankingTest, TheBaseBoardsButtonsPageSixRowsAndStopAtBothEnds) {
    auto& p = open();
    p.setFriendScoreArray(weeklyWithMeAt(17, 11));
    ASSERT_EQ(p.skippedScore(), 9);
    auto* base = p.boardBase();
    clickOn(*base->btnDown);
    EXPECT_EQ(p.skippedScore(), 11);  // the last page, not past it
    EXPECT_FALSE(base->downEnabled());
    clickOn(*base->btnDown);  // disabled: nothing
    EXPECT_EQ(p.skippedScore(), 11);
    clickOn(*base->btnUp);
    EXPECT_EQ(p.skippedScore(), 5);
    clickOn(*base->btnUp);
    EXPECT_EQ(p.skippedScore(), 0);
    EXPECT_FALSE(base->upEnabled());
    EXPECT_EQ(visibleNames()[0], p.scoreRows()[0].name);
}

TEST_F(RankingTest, GemTotalsHoldThePlayerOnceAndTheGoalRowTakesNoNumber) {
    withGoal();
    player().setXp(1000);
    auto& p = open();
    // The answer lists the player too, with an older total: one row, today's.
    auto list = kalithList(10, 5, 1000);
    list.push_back({{"qid", ME}, {"value", 400}});
    list.push_back({{"qid", "npc_1"}, {"value", 99999}, {"isNPC", true}});
    list.push_back({{"qid", "31337"}, {"value", 99999}});
    p.setFriendKalithArray(list);
    const auto& rows = p.kalithRows();
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const LB3FriendData& d) { return d.isMe; }), 1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)].rank, i + 1);
    EXPECT_TRUE(rows[10].isGoal);
    EXPECT_EQ(rows[10].kalith, 1000);
    EXPECT_TRUE(rows[11].isMe);
    EXPECT_EQ(rows[11].kalith, 1000);
    EXPECT_EQ(rows[11].rank, 11);
    for (int i = 12; i < 17; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)].rank, i);
    EXPECT_EQ(p.selfRankKalith(), 12);
    EXPECT_EQ(p.skippedKalith(), 9);  // rows 10-15: a friend, the goal, the player third
    p.onTabChosen(LeaderBoard3::TOTAL_KALITH_COLLECT);
    p.onFlipPlayed();
    const auto shown = visibleNames(true);
    EXPECT_EQ(shown[1], "Goal");
    EXPECT_EQ(shown[2], "Me");
    auto* goal = p.boardKalith()->row(1);
    EXPECT_EQ(goal->num->text(), "5,000");  // the goal's target, not the row's total
    EXPECT_EQ(goal->goalIcon->currentFrame(), 9);
    EXPECT_EQ(goal->goalNum->text(), "");
    EXPECT_FALSE(goal->mcFriendPic->visible());
    EXPECT_FALSE(rows[10].canSendEnergy || rows[11].canSendEnergy);
    EXPECT_TRUE(rows[12].canSendEnergy && rows[12].canSendMystGift);
}

TEST_F(RankingTest, WithoutAGoalThePlayerCountsFromTwoAndATieListsThePlayerFirst) {
    player().setXp(1000);
    auto& p = open();
    auto list = kalithList(10, 20, 1000);
    list.push_back({{"qid", friendId(35)}, {"value", 1000}});
    p.setFriendKalithArray(list);
    const auto& rows = p.kalithRows();
    ASSERT_EQ(rows.size(), 32u);
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const LB3FriendData& d) { return d.isGoal; }));
    EXPECT_TRUE(rows[10].isMe);
    EXPECT_EQ(rows[10].rank, 11);
    EXPECT_EQ(rows[11].qid, friendId(35));
    EXPECT_EQ(p.selfRankKalith(), 12);
    EXPECT_EQ(p.skippedKalith(), 9);  // the player, place 11, on the second row
}

TEST_F(RankingTest, TheKalithGoalRowShowsTheNextRewardOrHidesWithoutOne) {
    withGoal();
    player().setXp(50);
    auto& p = open();
    p.setFriendKalithArray(kalithList(1, 1, 50));
    p.onTabChosen(LeaderBoard3::TOTAL_KALITH_COLLECT);
    p.onFlipPlayed();
    ASSERT_TRUE(p.kalithRows()[1].isGoal);
    auto* goal = p.boardKalith()->row(1);
    EXPECT_TRUE(goal->visible());
    EXPECT_EQ(goal->goalIcon->currentFrame(), 2);  // coin
    EXPECT_EQ(goal->goalNum->text(), "100");
    EXPECT_EQ(goal->num->text(), "100");
    // The same row drawn once no goal is left (top level, every power-up open) hides itself.
    player().setXp(6000);
    p.boardKalith()->setData(1, p.kalithRows()[1]);
    EXPECT_FALSE(goal->visible());
    // Slots outside the column change nothing.
    p.boardKalith()->setData(6, p.kalithRows()[0]);
    p.boardKalith()->hideSlot(-1);
    EXPECT_TRUE(p.boardKalith()->row(0)->visible());
    for (const auto& [type, frame] : std::vector<std::pair<std::string, int>>{
             {"energy", 1}, {"treasure2", 5}, {"Super", 6}, {"SplatterBomb", 10}, {"POWER_UP", 0}, {"", 0}})
        EXPECT_EQ(qrx::LeaderBoard3ItemB::getIconFrame(type), frame) << type;
}

TEST_F(RankingTest, TheCoverShowsOnlyOnAFriendWithoutAScoreInCoverModeTwo) {
    auto& p = open();
    p.setFriendScoreArray(weekly({{friendId(0), 500}, {friendId(1), 0}, {ME, 0}}));
    for (int mode : {0, 1, 2}) {
        qrx::GameConfig::LEADER_BOARD_VIRAL_COVER_MODE = mode;
        p.refreshDisplay();
        auto* board = p.boardScore();
        EXPECT_FALSE(board->row(0)->viral_cover->visible()) << mode;
        EXPECT_EQ(board->row(1)->viral_cover->visible(), mode == 2) << mode;
        EXPECT_FALSE(board->row(2)->viral_cover->visible()) << mode;  // the player's own
        EXPECT_TRUE(board->row(2)->no_score->visible());
        EXPECT_FALSE(board->row(2)->scoreText->visible());
        EXPECT_EQ(board->row(0)->scoreText->text(), "500");
    }
}

TEST_F(RankingTest, ACollectedCoverRollsTheWeeklyPageToTheNextFriendWhoseCoverIsReady) {
    auto& p = open();
    p.setFriendScoreArray(weeklyWithMeAt(20, 1));
    std::set<std::string> ready;
    LeaderBoard3::hooks().coverCanSendOrCollect.install(qrxtest::wiringKey(),
                                                        [&](const std::string& q) { return ready.count(q) != 0; });
    const auto idAt = [&](int i) { return p.scoreRows()[static_cast<size_t>(i)].qid; };
    ready = {idAt(7)};
    p.rollToNextAvailableItem(idAt(3));
    EXPECT_EQ(p.skippedScore(), 4);  // the found friend takes the collected one's slot
    EXPECT_EQ(visibleNames()[3], p.scoreRows()[7].name);
    // Only friends above are ready: back up, never above the first row.
    ready = {idAt(1)};
    p.rollToNextAvailableItem(idAt(9));
    EXPECT_EQ(p.skippedScore(), 0);
    // A friend off the page, or nobody ready: nothing moves.
    ready.clear();
    p.rollToNextAvailableItem(idAt(2));
    p.rollToNextAvailableItem(idAt(15));
    EXPECT_EQ(p.skippedScore(), 0);
}

TEST_F(RankingTest, TimeOutChecksWalkEveryIdOfTheKeptWeeklyList) {
    auto& p = open();
    std::vector<std::string> checked;
    LeaderBoard3::hooks().coverCheckTimeout.install(qrxtest::wiringKey(),
                                                    [&](const std::string& q) { checked.push_back(q); });
    p.checkTimeOut();  // no list yet
    EXPECT_TRUE(checked.empty());
    p.setFriendScoreArray(weekly({{"npc_1", 100}, {ME, 50}, {"999999", 10}}));
    EXPECT_EQ(checked, (std::vector<std::string>{"npc_1", ME, "999999"}));
    checked.clear();
    advance(LeaderBoard3::TIME_OUT_CHECK_PERIOD);
    EXPECT_EQ(checked.size(), 3u);
}

TEST_F(RankingTest, TheScoreTableHandsItsListsToThePanel) {
    auto& p = open();
    DAPI::resetScoreLeaderboard();  // the player and the app friends at 0
    DAPI::webLists().homeLeaderboardRebuilt.dispatch();
    EXPECT_EQ(p.scoreRows().size(), network->friends.size() + 1);
    DAPI::webLists().kalithList.dispatch(nlohmann::json::array({{{"qid", friendId(0)}, {"value", 7}}}));
    EXPECT_EQ(p.kalithRows().size(), 2u);
}

TEST_F(RankingTest, OnlyTheFactorysRowMakesAWorkingPanel) {
    LeaderBoard3 direct;
    EXPECT_FALSE(direct.assembled());
    EXPECT_EQ(direct.numChildren(), 0);
    auto* made = LeaderBoard3::getInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->assembled());
    EXPECT_EQ(LeaderBoard3::getInstance(), made);
    EXPECT_EQ(qrx::LBHeadIconMgr::getInstance().leaderBoard3(), made);
    EXPECT_EQ(made->x(), LeaderBoard3::GLOBAL_X);
}

// Its classes are registered before its art arrives (as at start-up): the
// panel waits empty and is built from the art at the showing after it came.
TEST_F(RankingTest, APanelMadeBeforeItsArtIsBuiltFromTheArtWhenNextShown) {
    platform::ArtLibrary::getInstance().unload(LeaderBoard3::ART_URL);
    auto* p = LeaderBoard3::getInstance();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->assembled()) << "no empty board from the registered class alone";
    p->setFriendScoreArray(weekly({{ME, 9200}, {friendId(0), 4100}}));
    loadArt();
    p->show();
    ASSERT_TRUE(p->assembled());
    EXPECT_GT(p->boardBase()->numChildren(), 0);
    ASSERT_TRUE(p->boardScore()->row(0)->friendName);
    EXPECT_EQ(p->boardScore()->row(0)->friendName->text(), "Me");
}

}  // namespace

TEST_F(RankingTest, TheBrowserHomePageGetsTheOneWorkingPanelFromItsTable) {
    DAPI::resetScoreLeaderboard();  // the table holds the player and the friends
    auto home = std::make_shared<qrx::McHome_Web>();
    home->initLeaderBoard();
    ASSERT_NE(home->leaderBoard(), nullptr);
    EXPECT_EQ(home->leaderBoard(), LeaderBoard3::getInstance());
    auto* p = LeaderBoard3::getInstance();
    EXPECT_TRUE(p->assembled());
    EXPECT_EQ(p->scoreRows().size(), network->friends.size() + 1);  // filled from the table at once
    driver.stage().addChild(home);
    EXPECT_TRUE(p->countingDown());  // on the page it counts down
    driver.stage().removeChild(home.get());
    EXPECT_FALSE(p->countingDown());
}
