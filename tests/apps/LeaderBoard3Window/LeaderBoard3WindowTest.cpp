// The browser side-panel leaderboard in a 760 x 600 window: the weekly page
// with the player's row, and a tab flip at its midpoint (the first cards
// turned to the kalith tiles, the later ones folding or still waiting).
// With QRX_KEEP_SHOT_DIR set the pictures stay there for a person to look at.
#include "Game/LeaderBoard3/PanelFixture.h"
#include "support/WindowShot.h"

namespace {

using namespace lb3test;

struct LeaderBoard3Window : PanelFixture {};

TEST_F(LeaderBoard3Window, ThePanelAndAFlipAtItsMidpointShowInTheWindow) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    player().setXp(1200);
    auto& p = open();
    p.setFriendScoreArray(weeklyWithMeAt(20, 5));
    nlohmann::json kalith = nlohmann::json::array();
    for (int i = 0; i < 12; ++i) kalith.push_back({{"qid", friendId(i)}, {"value", 3000 - 150 * i}});
    p.setFriendKalithArray(kalith);
    answerPictures(0xFF4A90D9);
    p.show();
    driver.step(60);  // slid in
    auto backend = qrxtest::hiddenWindow(driver.stagePtr());
    ASSERT_TRUE(backend->ok()) << backend->error();
    auto panelShot = qrxtest::takeShot(*backend, "leaderboard3_panel.png");
    ASSERT_TRUE(panelShot);
    const double x0 = LeaderBoard3::GLOBAL_X + 8, y0 = LeaderBoard3::GLOBAL_Y + 99;
    const auto rowY = [&](int s) { return y0 + 58 * s; };
    // Friends' rows are cream, the player's (second on the page) blue; the pictures arrived.
    EXPECT_EQ(panelShot->at(x0 + 215, rowY(0) + 45), 0xFFF4DCu);
    EXPECT_EQ(panelShot->at(x0 + 215, rowY(1) + 45), 0xCDEBFFu);
    EXPECT_EQ(panelShot->at(x0 + 38 + 10, rowY(2) + 8 + 10), 0x4A90D9u);
    // The backing's frame left of the rows.
    EXPECT_EQ(panelShot->at(LeaderBoard3::GLOBAL_X + 2, LeaderBoard3::GLOBAL_Y + 250), 0x8A5A2Au);

    clickOn(*p.boardBase()->tabKalith);
    driver.step(16);
    auto& group = p.boardFlip()->right();
    ASSERT_TRUE(p.boardFlip()->visible());
    auto flipShot = qrxtest::takeShot(*backend, "leaderboard3_flip_mid.png");
    ASSERT_TRUE(flipShot);
    // Card 0 has turned to its kalith tile; card 2 is folded thin, the backing
    // shows above it; card 5 still shows its score tile whole.
    EXPECT_TRUE(group.item(0)->tileB->visible());
    EXPECT_GT(group.item(2)->currentFrame(), 1);
    EXPECT_EQ(flipShot->at(x0 + 215, rowY(2) + 4), 0xF3E2C0u);
    EXPECT_EQ(flipShot->at(x0 + 215, rowY(5) + 45), 0xFFF4DCu);
    EXPECT_NE(flipShot->at(x0 + 215, rowY(2) + 4), panelShot->at(x0 + 215, rowY(2) + 4));
}

}  // namespace
