// The aspiration panel and the stand-alone goal cards: the choice of card,
// the days left, the prize amounts, the depths in metres, the level goal.
#include <cmath>

#include "Game/Display/Dialogs/Aspiration/AspirationDialog.h"
#include "Game/Display/Dialogs/Aspiration/GoalCards.h"
#include "Game/Display/Dialogs/Aspiration/GoalMath.h"
#include "Game/GemBox/GemBoxModel.h"
#include "WebHomeFixture.h"
#include "platform/display/TextField.h"

using qrx::DAPI;
using qrx::GemBoxModel;
using Json = nlohmann::ordered_json;

namespace {

class GoalCards : public webhometest::WebHomeFixture {
protected:
    GoalCards() : WebHomeFixture(6) {}
    /// The server clock `days` before the reset ending next week (the clock only moves on).
    void resetIn(double days) {
        if (!(nextWeek > 0)) nextWeek = DAPI::getLeaderboardResetTime() + 7 * 86400;
        engine::GlobalEngine::setInternalServerTime(nextWeek - days * 86400,
                                                    engine::GlobalEngine::ServerTimeSource::LaunchParameter);
        engine::GlobalEngine::updateTimers();
    }
    /// The player with five active friends above and one below.
    static void boardWithMeAt(int rank) {
        std::vector<std::pair<std::string, double>> rows;
        for (int i = 1, f = 1; i <= 7; ++i)
            rows.emplace_back(i == rank ? std::string(webhometest::AppFriends::ME) : std::to_string(f++),
                              1000 - 100 * i);
        weekly(rows);
    }
    double nextWeek = 0;
};

}  // namespace

TEST_F(GoalCards, DaysLeftPrizeAmountsAndDepthsInMetres) {
    for (const auto& [days, shown] :
         std::vector<std::pair<double, int>>{{6.99, 6}, {3.5, 3}, {2.9, 2}, {10.0 / 24, 1}}) {
        resetIn(days);
        EXPECT_EQ(qrx::goalcard::daysLeft(), shown) << days << " days";
    }
    EXPECT_EQ(qrx::goalcard::prizeAmount("coin_50", 2), 100);
    EXPECT_EQ(qrx::goalcard::prizeAmount("cash_1500", 1), 1500);
    EXPECT_EQ(qrx::goalcard::prizeAmount("lucky_charm", 3), 0) << "an item without an amount";
    EXPECT_EQ(qrx::goalcard::prizeAmount("unknown", 3), 0);
    // An odd depth goes one row further, then two more; four rows of dirt are 0 ft.
    for (const auto& [depth, metres] : std::vector<std::pair<int, int>>{{6, 40}, {7, 60}, {3, 20}, {4, 20}})
        EXPECT_EQ(qrx::goalcard::superKalithMeters(depth), metres) << "depth " << depth;
}

// Half-way from the level's start to the goal qualifies; a goal without a
// positive span from the level's start (the top level) never does.
TEST_F(GoalCards, TheLevelGoalQualifiesHalfWayAndNeverWithoutASpan) {
    const struct {
        Json goal;
        int levelStart;
        bool card;
    } cases[] = {
        {{{"kalith", 1000}, {"kalithLeft", 200}}, 600, true},
        {{{"kalith", 1000}, {"kalithLeft", 201}}, 600, false},
        {{{"kalith", 1000}, {"kalithLeft", 0}}, 1000, false},
        {{{"kalith", 1000}, {"kalithLeft", 100}}, 1200, false},
        {{{"kalith", 1000}}, 600, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qrx::goalcard::levelGoalHalfWay(c.goal, c.levelStart), c.card)
            << c.goal.dump() << " " << c.levelStart;
}

// The panel fills its prize block once: names, amounts with digit grouping
// and the active friends the prize needs; the days-left line at each showing.
TEST_F(GoalCards, ThePanelsWeeklyBlock) {
    resetIn(3.5);
    auto panel = shared<qrx::AspirationDialog>("AspirationDialog");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->prizes.rankFirstTxt->text(), "1st prize");
    EXPECT_EQ(panel->prizes.prizeNumFirstTxt->text(), "x100");
    EXPECT_EQ(panel->prizes.prizeNumSecondTxt->text(), "x1,500");
    EXPECT_EQ(panel->prizes.prizeNumThirdTxt->text(), "x0");
    EXPECT_EQ(panel->middleText->text(), "Play with 4 or more friends to win a prize.");
    weekly({{webhometest::AppFriends::ME, 10}});
    panel->showProperComponent();
    EXPECT_EQ(panel->winPrizeHeadText->text(), "The tournament ends in 3 days.");
}

// One card that has data, the random pick first, then the others in order
// (pass a friend, super kalith, level goal); none when nothing has data.
TEST_F(GoalCards, ThePanelShowsThePickedCardOrTheFirstOtherWithData) {
    auto panel = shared<qrx::AspirationDialog>("AspirationDialog");
    ASSERT_TRUE(panel);
    const struct {
        const char* what;
        double random;  // 0.1 pass a friend, 0.5 super kalith, 0.9 level goal
        int myRank;
        std::vector<int> depths;
        const char* card;
        std::vector<int> depthsAfter;
    } cases[] = {
        {"picked and has data: the others are not consulted", 0.1, 3, {9, 3, 5}, "exceed_friend", {9, 3, 5}},
        {"super kalith, nearest depth", 0.5, 1, {9, 3, 5}, "super_kalith", {3, 5, 9}},
        {"no goal, no super kalith: someone above", 0.9, 2, {}, "exceed_friend", {}},
        {"the player first as well: the weekly block only", 0.9, 1, {}, "", {}},
        {"no one above: the super kalith", 0.1, 1, {8}, "super_kalith", {8}},
    };
    for (const auto& c : cases) {
        randoms({c.random});
        boardWithMeAt(c.myRank);
        GemBoxModel::depthOfSuperKaliths = c.depths;
        panel->showProperComponent();
        EXPECT_EQ(panel->shownCard(), c.card) << c.what;
        EXPECT_EQ(GemBoxModel::depthOfSuperKaliths, c.depthsAfter) << c.what;
    }
    randoms({0.5});
    GemBoxModel::depthOfSuperKaliths = {9, 3, 5};
    panel->showProperComponent();
    EXPECT_EQ(panel->TryToCollectSuperKalith_Emptycontainer->TryToCollectSuperKalith_Text->text(),
              "A super kalith lies 20 ft down. Dig to it!");
    randoms({0.1});
    boardWithMeAt(3);
    panel->showProperComponent();
    auto& card = *panel->days5TrypassScore_Emptycontainer;
    EXPECT_EQ(card.qid(), "2");
    EXPECT_EQ(card.friendName->text(), "Friend 2");
    EXPECT_EQ(card.friendScore_Num->text(), "800");
}

// Rank 1 shows the first titles; a lower rank names the friend this week's
// board holds at the place to take (rank - 1, at most the third prize).
TEST_F(GoalCards, TheWeeklyPrizeCardNamesTheDaysOrTheFriendToPass) {
    auto card = shared<qrx::TryToWinWeeklyPrize>("TryToWinWeeklyPrize");
    ASSERT_TRUE(card);
    resetIn(2.9);
    boardWithMeAt(1);
    card->setData(1);
    EXPECT_EQ(card->rankTxt->text(), "Your rank: 1");
    EXPECT_EQ(card->title1()->text(), "Win the weekly prize!");
    EXPECT_EQ(card->title2()->text(), "Stay on top to win the weekly prize");
    const struct {
        int rank;
        const char* title2;
    } cases[] = {{2, "Pass Friend 1 to take the 1st prize"},
                 {4, "Pass Friend 3 to take the 3rd prize"},
                 {6, "Pass Friend 3 to take the 3rd prize"}};
    for (const auto& c : cases) {
        boardWithMeAt(c.rank);
        card->setData(c.rank);
        EXPECT_EQ(card->title1()->text(), "Climb the board this week!") << c.rank;
        EXPECT_EQ(card->title2()->text(), c.title2) << c.rank;
    }
    EXPECT_EQ(card->prizes.prizeNumSecondTxt->text(), "x1,500");
}

// The level card: the second title by the goal's type alone; an item goal's
// amount line only for a positive amount; an unknown power-up leaves the
// description and icon empty.
TEST_F(GoalCards, TheLevelCardsTitlesAndAmount) {
    auto card = shared<qrx::TryToLevelUp>("TryToLevelUp");
    ASSERT_TRUE(card);
    card->setData(Json{{"kalith", 500}, {"kalithLeft", 120}, {"type", "energy"}, {"num", 5}});
    EXPECT_EQ(card->title2()->text(), "Earn the next level's reward");
    EXPECT_EQ(card->bonusNumTxt->text(), "x5");
    EXPECT_EQ(card->descTxt->text(), "Level up for a bonus!");
    EXPECT_EQ(card->iconAddress(), "images/items/energy_80.png");
    card->setData(Json{{"kalith", 500}, {"kalithLeft", 120}, {"type", "energy"}, {"num", 0}});
    EXPECT_EQ(card->bonusNumTxt->text(), "");
    card->setData(Json{{"kalith", 500}, {"kalithLeft", 120}, {"type", "POWER_UP"}, {"subType", "Nope"}, {"num", 1}});
    EXPECT_EQ(card->title2()->text(), "Unlock a new power-up");
    EXPECT_EQ(card->descTxt->text(), "");
    EXPECT_EQ(card->iconAddress(), "");
    // A power-up goal's text counts the gems left (its token), not a level.
    EXPECT_EQ(QLocalization::QLoc::t("PowerUpTips", "UI_Dialog_TryToLevelUp_Desc_PowerUp", {{"num", 11}}),
              "Collect 11 more gems to unlock a new power-up!");
}
