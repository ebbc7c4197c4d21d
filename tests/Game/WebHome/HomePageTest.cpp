// The browser home page: its parts, Play through the aspiration panel and
// the selection into a round with friends in the dirt, the idle invitations.
#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Display/Dialogs/Aspiration/AspirationDialog.h"
#include "Game/Display/Dialogs/MFS/MFSDialog.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionDialog.h"
#include "Game/Display/Dialogs/SocialFID/SocialFIDBar.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "WebHomeFixture.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/display/TextField.h"

using qrx::GameConfig;
using qrx::GemBoxModel;

namespace {

class HomePage : public webhometest::WebHomeFixture {
protected:
    HomePage() : WebHomeFixture(3) { qrx::Global::mfsManager = std::make_shared<qrx::MFSManager>(); }
    std::shared_ptr<qrx::PowerUpSelectionDialog> selection() {
        return shared<qrx::PowerUpSelectionDialog>("PowerUpSelectionDialog");
    }
};

}  // namespace

// The page's refresh request goes out on the player hub; the resource bar
// follows the hub, so a figure changed without an event shows at the next showing.
TEST_F(HomePage, ShowingMakesTheBarReReadThePlayersFigures) {
    page = std::make_shared<qrx::McHome_Web>();
    ui->setHomePage(page);
    auto hud = qrx::HUD::current();
    ASSERT_TRUE(hud && hud->goldTxt);
    EXPECT_EQ(hud->parent(), page.get());
    record().setGold(4321);  // no event
    page->show();
    EXPECT_EQ(hud->goldTxt->text(), "4,321");
}

// With the panel on, the page's own Play and logo stay hidden and the panel's
// Play opens the selection with the friends-in-dirt bar beside it; the confirm
// hands the round the characters first, then the friends whose help is held.
TEST_F(HomePage, ThePanelsPlayLeadsThroughTheSelectionToARoundWithFriendsInTheDirt) {
    GameConfig::ENABLE_ASPIRATION_DIALOG = true;
    GameConfig::FRIEND_DRILL_LEVEL_LIMIT = 0;
    GameConfig::FRIEND_DRILL_MAX_NUM_PER_ROUND = 3;
    player().addFriendInDirt("2");
    player().setSeenFlag("seen_npc_fid_2", true);
    openHome();
    auto panel = shared<qrx::AspirationDialog>("AspirationDialog");
    ASSERT_TRUE(panel && panel->playButton);
    EXPECT_TRUE(panel->visible());
    EXPECT_DOUBLE_EQ(panel->x(), qrx::AspirationDialog::SHOW_X);
    ASSERT_TRUE(page->getChildByName(qrx::McHome_Web::PLAY));
    EXPECT_FALSE(page->getChildByName(qrx::McHome_Web::PLAY)->visible());
    EXPECT_EQ(page->playTarget(), panel->playButton.get());
    EXPECT_TRUE(page->isPlayButtonShown());

    tapOn(*panel->playButton);
    run(1200);
    EXPECT_FALSE(page->isShown());
    auto dialog = selection();
    ASSERT_TRUE(dialog && dialog->playBtn);
    EXPECT_TRUE(dialog->visible());
    auto bar = shared<qrx::SocialFIDBar>("SocialFIDBar");
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->visible());
    EXPECT_DOUBLE_EQ(bar->x(), qrx::SocialFIDBar::SHOW_X);

    tapOn(*dialog->playBtn);
    run(3000);
    EXPECT_EQ(GemBoxModel::friendUidsWillHelp, (std::vector<std::string>{"npc_fid_1", "2"}));
    ASSERT_TRUE(GemBoxModel::choicePowerUps);
    EXPECT_TRUE(GemBoxModel::choicePowerUps->empty());
}

// Below the level gate the bar stays away and no friend hides in the dirt.
TEST_F(HomePage, BelowTheLevelGateNoFriendHidesInTheDirt) {
    GameConfig::FRIEND_DRILL_LEVEL_LIMIT = 99;
    player().addFriendInDirt("2");
    openHome();
    tapOn(*page->playTarget());
    run(800);
    auto bar = shared<qrx::SocialFIDBar>("SocialFIDBar");
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->visible());
    auto dialog = selection();
    ASSERT_TRUE(dialog && dialog->playBtn);
    tapOn(*dialog->playBtn);
    run(3000);
    EXPECT_TRUE(GemBoxModel::friendUidsWillHelp.empty());
}

// Idle mode starts a set time after the showing whatever the mouse does;
// then invitations come after each phase's wait, the last repeating, never
// while a dialog is up; mouse moves in idle mode postpone the next one.
TEST_F(HomePage, AnIdlePlayerIsInvitedAfterEachPhaseAndNeverOverADialog) {
    openHome();
    page->m_timeBeforeIdle = 3000;
    page->m_idlePhases = {1000, 2000, 4000};
    page->show(false);  // the time to idle mode counts from the latest showing
    auto invitation = [] { return std::dynamic_pointer_cast<qrx::MFSDialog>(shown()) != nullptr; };
    auto closeIt = [] { engine::PopupQueueManager::getInstance().closeShownDialogs(); };
    for (int i = 0; i < 12; ++i) {  // moving the whole time
        driver.move(100 + i, 100);
        run(200);
    }
    EXPECT_FALSE(page->idle());
    run(800);
    EXPECT_TRUE(page->idle());
    EXPECT_FALSE(invitation());
    run(1100);
    EXPECT_TRUE(invitation()) << "the first phase";
    run(5000);  // the selector stays up: nothing more falls due
    EXPECT_EQ(page->idleIndex(), 1);
    closeIt();
    run(100);
    EXPECT_TRUE(invitation()) << "the wait ran out under the dialog: it comes when the dialog closes";
    closeIt();
    EXPECT_EQ(page->idleIndex(), 2);
    run(3000);
    driver.move(300, 300);  // postpones
    run(3000);
    EXPECT_FALSE(invitation());
    run(1200);
    EXPECT_TRUE(invitation()) << "the last phase repeats";
    EXPECT_EQ(page->idleIndex(), 2);
    closeIt();
    page->hide();
    EXPECT_FALSE(page->idleWatchRunning());
}

// The deterministic-board switch still steps the phases but invites nobody.
TEST_F(HomePage, TheDeterministicBoardStepsThePhasesWithoutInviting) {
    qrx::Global::staticBoardFlag = true;
    openHome();
    page->m_timeBeforeIdle = 1000;
    page->m_idlePhases = {500, 500};
    page->show(false);
    run(2500);
    EXPECT_TRUE(page->idle());
    EXPECT_EQ(page->idleIndex(), 1);
    EXPECT_FALSE(shown());
}
