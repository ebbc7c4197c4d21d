// The browser side-panel leaderboard in a 760 x 600 window: the weekly page
// with the player's row, and a tab flip at its midpoint (the first cards
// turned to the kalith tiles, the later ones folding or still waiting).
// Then the friends' rows with their send buttons, a cover prompt on a friend
// without a score before and after the send, and the invite bar at the foot.
// With QRX_KEEP_SHOT_DIR set the pictures stay there for a person to look at.
#include "Game/Display/LeaderBoard3/InviteGiftBar.h"
#include "Game/Display/LeaderBoard3/LB3ViralCover.h"
#include "Game/LeaderBoard3/PanelFixture.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/core/HookReset.h"
#include "support/TestWiring.h"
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

TEST_F(LeaderBoard3Window, TheCoverPromptTheSendButtonsAndTheFootBarShowInTheWindow) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    qrx::GameConfig::LEADER_BOARD_VIRAL_COVER_MODE = 2;
    for (int i = 0; i < 3; ++i) network->notPlaying.insert(friendId(10 + i));
    qrx::MFSManager::getInstance().initFriendsData();
    qrx::RequestBase::transport().install(qrxtest::wiringKey(),
                                          [](qrx::RequestBase&, const std::vector<std::string>&) {});
    auto& p = open();
    p.setFriendScoreArray(
        weekly({{ME, 9200}, {friendId(0), 4100}, {friendId(1), 0}, {friendId(2), 0}, {friendId(3), 0}}));
    answerPictures(0xFF4A90D9);
    p.show();
    driver.step(60);
    auto backend = qrxtest::hiddenWindow(driver.stagePtr());
    ASSERT_TRUE(backend->ok()) << backend->error();
    auto cover = [&](int s) { return dynamic_cast<qrx::LB3ViralCover*>(p.boardScore()->row(s)->viral_cover.get()); };
    ASSERT_TRUE(cover(2) && cover(3));
    clickOn(*cover(3)->btn_send);  // friend 2's prompt now offers the collect alone
    driver.step(4);                // the coin on its way
    auto shot = qrxtest::takeShot(*backend, "leaderboard3_cover_send.png");
    ASSERT_TRUE(shot);
    const double x0 = LeaderBoard3::GLOBAL_X + 8, y0 = LeaderBoard3::GLOBAL_Y + 99;
    const auto rowY = [&](int s) { return y0 + 58 * s; };
    // The prompt's send (green) and collect (gold) on a friend without a score.
    EXPECT_EQ(shot->at(x0 + 86 + 73 + 5, rowY(2) + 27 + 11), 0x3C9A3Cu);
    EXPECT_EQ(shot->at(x0 + 86 + 3 + 5, rowY(2) + 27 + 11), 0xE09A20u);
    // After the send only the collect shows.
    EXPECT_EQ(shot->at(x0 + 86 + 3 + 5, rowY(3) + 27 + 11), 0xE09A20u);
    EXPECT_NE(shot->at(x0 + 86 + 73 + 5, rowY(3) + 27 + 11), 0x3C9A3Cu);
    // No prompt on a friend with a score, nor on the player's row.
    EXPECT_EQ(shot->at(x0 + 215, rowY(1) + 45), 0xFFF4DCu);
    // Send buttons left of the friends' rows, none beside the player's.
    const double bx = LeaderBoard3::GLOBAL_X - 61 + 6, by = LeaderBoard3::GLOBAL_Y + 100;
    EXPECT_EQ(shot->at(bx, by + 58 * 1 + 3 + 20), 0x3A8AD0u);
    EXPECT_EQ(shot->at(bx, by + 58 * 1 + 29 + 20), 0xB04AB0u);
    EXPECT_NE(shot->at(bx, by + 3 + 20), 0x3A8AD0u);
    // The foot's invite bar.
    auto* bar = p.boardBase()->currentBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getState(), "invite");
    EXPECT_EQ(shot->at(LeaderBoard3::GLOBAL_X + 8 + 160, LeaderBoard3::GLOBAL_Y + 475 + 25), 0x4A8AD0u);
    platform::unhook(qrx::RequestBase::transport());
}

}  // namespace
