/*
 * Puts one home page through state changes, logins, syncs and a logout, and reads the outcome off
 * the recorders and real parts that the fixture holds. The login tests swap in a handler that
 * reports success itself and then send the sync events by hand, so the order of those sends is the
 * scenario under test. Time moves only when a test calls advance(), in milliseconds, so slides,
 * spins and retries need such a wait before their result can be read. The Facebook manager, the
 * model manager and several static members outlive a single call, which is why bodies set the
 * flags they rely on before acting.
 */
#include <gtest/gtest.h>

#include "Engine/Model/ModelManager.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectionDialog_iOS_iPhone.h"
#include "Game/Display/HomeScreen_iOS_iPhone.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Managers/FBConnectionIncentiveManager.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/NativeDialog.h"
#include "Game/Models/UserData.h"
#include "HomeFixture.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "support/DialogPhone.h"
#include "support/StagePress.h"
#include "support/TestWiring.h"

using qrx::McHome_iOS_iPhone;
using namespace hometest;

namespace {

struct HomePageTest : HomeFixture {
    // The page already hangs under the ui here. The second after initMC() gives the timed work it
    // starts room to run before a test body begins.
    HomePageTest() {
        home->initMC();
        advance(1000);
    }
    bool shows(const std::shared_ptr<platform::DisplayObject>& o) const { return o->visible(); }
};

}  // namespace

// Every state's entry work, and what Play on the leaderboard does in it.
TEST_F(HomePageTest, StatesShowTheirPartsAndPlayTogglesOnlyBetweenLeaderboardAndSelection) {
    // The three flags are what must be visible after the state is entered; afterPlay is the state
    // expected after one press of Play.
    struct Row {
        const char* state;
        bool board, selectionShown, bar;
        const char* afterPlay;
    };
    // The first two rows name each other in afterPlay, which is the toggle. The last two name
    // themselves, so Play must leave those states alone.
    const Row rows[] = {
        {McHome_iOS_iPhone::UI_STATE_LEADERBOARD, true, false, true, McHome_iOS_iPhone::UI_STATE_POWERUPSELECTION},
        {McHome_iOS_iPhone::UI_STATE_POWERUPSELECTION, false, true, true, McHome_iOS_iPhone::UI_STATE_LEADERBOARD},
        {McHome_iOS_iPhone::UI_STATE_SCOREDIALOG, false, false, false, McHome_iOS_iPhone::UI_STATE_SCOREDIALOG},
        {McHome_iOS_iPhone::UI_STATE_HOMESCREEN, false, false, false, McHome_iOS_iPhone::UI_STATE_HOMESCREEN},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.state);
        // The row before has left its parts on the page and has pressed Play, so the page is
        // emptied before the next state is entered.
        home->clearMcHome();
        advance(1000);
        // The reset flag matters: a request for the current state does nothing without it, and
        // Play in the first row ends in the very state that the second row asks for.
        home->setUIState(r.state, true);
        advance(1000);
        // Visibility is read before Play is pressed, since the press may swap the leaderboard and
        // the selection.
        EXPECT_EQ(shows(board), r.board);
        EXPECT_EQ(shows(selection), r.selectionShown);
        EXPECT_EQ(shows(bar), r.bar);
        home->onPlayClick();
        EXPECT_EQ(home->uiState(), r.afterPlay);
    }
}

TEST_F(HomePageTest, TheSameStateWithoutResetDoesNothingAndTheSelectionGetsTheRoundStart) {
    home->setUIState(McHome_iOS_iPhone::UI_STATE_POWERUPSELECTION);
    // The callbacks in this data come from the page's entry work. They are used again further
    // down, after the state has moved on, so nothing may give the selection new data in between.
    const auto* round = selection->given<qrx::PowerUpSelectionDialog_iOS_iPhone::Data>();
    ASSERT_TRUE(round);
    // The recorder logs show, hide and close but not setData, so an equal count means that the
    // second request neither showed nor hid the dialog.
    const auto shows = selection->calls.size();
    home->setUIState(McHome_iOS_iPhone::UI_STATE_POWERUPSELECTION);
    EXPECT_EQ(selection->calls.size(), shows) << "no entry work without reset";
    // The selection's close callback leads back to the leaderboard.
    round->hide();
    EXPECT_EQ(home->uiState(), McHome_iOS_iPhone::UI_STATE_LEADERBOARD);
    // The leaderboard's slide runs on the clock, so its position is read only after half a second,
    // and with a small tolerance.
    advance(500);
    EXPECT_TRUE(board->visible());
    EXPECT_NEAR(board->x(), 0, 0.01) << "the leaderboard slides in to x 0";
    // Its play callback hides the bars and detaches the parts.
    round->play({"Super", "", "FireBall"});
    // The choice is held through a pointer, so it is checked before it is dereferenced. Of the
    // three entries given to play, two are kept, in their order.
    ASSERT_TRUE(qrx::GemBoxModel::choicePowerUps);
    EXPECT_EQ(*qrx::GemBoxModel::choicePowerUps, (std::vector<std::string>{"Super", "FireBall"}));
    EXPECT_EQ(home->numChildren(), 0);
}

// Each arrival of the leaderboard asks the joined prompts: one per name, those joined first ahead.
TEST_F(HomePageTest, TheLeaderboardsArrivalAsksEachJoinedPromptOnceInOrder) {
    std::vector<std::string> prompts;
    auto join = [&](const std::string& name, bool first) {
        // The closure copies the name, because the string behind the parameter is a temporary that
        // ends with the join call, while the prompt runs much later.
        McHome_iOS_iPhone::joinPendingPrompt(
            qrxtest::wiringKey(), name, [&prompts, name] { prompts.push_back(name); }, first);
    };
    // The list grows to update, result; then callToAction goes ahead of both. The last join finds
    // "update" taken and, although it asks to be first, does not move it to the front.
    join("update", false);
    join("result", false);
    join("callToAction", true);
    join("update", true);  // the same name again joins nothing
    home->setUIState(McHome_iOS_iPhone::UI_STATE_POWERUPSELECTION);
    const auto* round = selection->given<qrx::PowerUpSelectionDialog_iOS_iPhone::Data>();
    ASSERT_TRUE(round);
    // Cleared just before the callback, so that what is counted comes from this arrival and not
    // from an earlier showing of the leaderboard.
    prompts.clear();
    round->hide();
    EXPECT_EQ(prompts, (std::vector<std::string>{"callToAction", "update", "result"}));
    home->setUIState(McHome_iOS_iPhone::UI_STATE_POWERUPSELECTION);
    prompts.clear();
    // Entering the selection again gives it new data, so the callback is fetched afresh instead of
    // being called through the old pointer.
    round = selection->given<qrx::PowerUpSelectionDialog_iOS_iPhone::Data>();
    ASSERT_TRUE(round);
    round->hide();
    EXPECT_EQ(prompts.size(), 3u) << "prompts again at the next arrival";
}

TEST_F(HomePageTest, InputSwitchesTurnBothSwitchesOfTheNamedPartsOnly) {
    const std::vector<std::string> only = {McHome_iOS_iPhone::HUD_BELOW_NAME};
    // The list is exclusive: naming the bottom bar turns it on and turns the other three parts off
    // in the same call.
    home->enableSomePartCanBeClick(&only);
    for (const char* n :
         {McHome_iOS_iPhone::HUD_NAME, McHome_iOS_iPhone::POWERUPSELECTION_NAME, McHome_iOS_iPhone::LEADERBOARD_NAME})
        EXPECT_FALSE(home->partTakesInput(n)) << n;
    EXPECT_TRUE(home->partTakesInput(McHome_iOS_iPhone::HUD_BELOW_NAME));
    // Null names no part, so even the bottom bar that was just turned on loses its input.
    home->enableSomePartCanBeClick(nullptr);
    EXPECT_FALSE(home->partTakesInput(McHome_iOS_iPhone::HUD_BELOW_NAME));
    const std::vector<std::string> play = {McHome_iOS_iPhone::PLAYBTN_NAME};
    // A name the page has no part for is accepted, but the call still turns off the parts it does
    // not name.
    home->enableSomePartCanBeClick(&play);
    EXPECT_FALSE(home->partTakesInput(McHome_iOS_iPhone::HUD_NAME)) << "the phone has no play button part";
    home->enableAllPartCanBeClick();
    for (const char* n : {McHome_iOS_iPhone::HUD_NAME, McHome_iOS_iPhone::HUD_BELOW_NAME,
                          McHome_iOS_iPhone::POWERUPSELECTION_NAME, McHome_iOS_iPhone::LEADERBOARD_NAME})
        EXPECT_TRUE(home->partTakesInput(n)) << n;
}

TEST_F(HomePageTest, TheRefreshFlagMakesOnlyTheNextShowingOfTheBarReReadTheFigures) {
    listen({qrx::PlayerEvent::HUD_DATA_CHANGED});
    // The flag is spent by the first showing. The two entries below both reset, so both do the
    // entry work, yet one event is expected and not two.
    home->refreshHUDAutomatically(true);
    home->setUIState(McHome_iOS_iPhone::UI_STATE_LEADERBOARD, true);
    home->setUIState(McHome_iOS_iPhone::UI_STATE_LEADERBOARD, true);
    EXPECT_EQ(events.size(), 1u);
}

// The first login's 50 energy and who sees the success dialog.
TEST_F(HomePageTest, FirstLoginGivesFiftyEnergyOnceAndTheDialogOnlyAfterStartUpOutsideARound) {
    struct Row {
        bool initComplete, isNew;
        int dialogs;
    };
    // The first row gets the dialog; the second is still starting up and the third has a new
    // player, so both stay without it. The energy is due in all three rows.
    for (const Row r : {Row{true, false, 1}, Row{false, false, 0}, Row{true, true, 0}}) {
        SCOPED_TRACE(testing::Message() << r.initComplete << r.isNew);
        // The mark of an earlier login is stored with the player, so it is put back here;
        // otherwise the reward in one row would use up that of the next.
        player().setStringOption(qrx::FBConnectionIncentiveManager::HAS_LOGINED_KEY, "");
        qrx::Global::initComplete = r.initComplete;
        qrx::Player::blob()->setIsNew(r.isNew);
        int dialogs = 0;
        // The hook is static and is replaced for each row, because the counter it refers to lives
        // only as long as the row.
        McHome_iOS_iPhone::loginSuccessDialog() = [&] { ++dialogs; };
        const double before = player().energy();
        // Two logins with a successful sync each: the energy must end 50 above the start and not
        // 100, and the dialog count must not reach two.
        for (int i = 0; i < 2; ++i) {
            auto& fb = qrx::FacebookManager::getInstance();
            fb.loginHandler = [](qrx::FacebookManager& m) { m.loginSucceeded("", "Ana"); };
            fb.login();
            qrx::PlayerManager::send(qrx::PlayerEvent::SYNC_SUCCESS);
            fb.setLoginState(qrx::FacebookManager::LoginState_Logout, "none");
        }
        EXPECT_EQ(player().energy(), before + McHome_iOS_iPhone::REWARD_ENERGY_NUM) << "once, not per login";
        EXPECT_EQ(dialogs, r.dialogs);
    }
}

TEST_F(HomePageTest, AFailedSyncShowsOneNoticeAndALaterSuccessStillCompletesTheLogin) {
    qrxtest::DialogPhone phone;
    auto& fb = qrx::FacebookManager::getInstance();
    fb.loginHandler = [](qrx::FacebookManager& m) { m.loginSucceeded("", "Ana"); };
    fb.login();
    qrx::PlayerManager::send(qrx::PlayerEvent::SYNC_FAIL);
    // The early end arrives while the notice for the failure is already up.
    qrx::PlayerManager::send(qrx::PlayerEvent::SYNC_RETURN);
    ASSERT_TRUE(qrx::NativeDialog::current());
    EXPECT_TRUE(home->syncNoticeShowing());
    // Read after the login and the failed sync, so the 50 energy measured below can only have come
    // with the success.
    const double before = player().energy();
    qrx::PlayerManager::send(qrx::PlayerEvent::SYNC_SUCCESS);
    EXPECT_FALSE(qrx::NativeDialog::current()) << "the notice is dismissed";
    EXPECT_EQ(player().energy(), before + 50);
}

// The tutorial's login meets the save its round end started: no notice that
// progress was lost; the sync goes once that save has landed.
TEST_F(HomePageTest, ABusySyncWaitsForTheSaveInFlightWithoutANotice) {
    qrxtest::DialogPhone phone;
    auto& models = engine::ModelManager::getInstance();
    auto& fb = qrx::FacebookManager::getInstance();
    fb.loginHandler = [](qrx::FacebookManager& m) { m.loginSucceeded("", "Ana"); };
    fb.login();
    // The flag stays up through the whole two seconds, so a retry that falls in this time still
    // finds the save running and has to keep quiet.
    models.setBlobSavingIsBusyState(true);
    qrx::PlayerManager::send(qrx::PlayerEvent::SYNC_BUSY);
    advance(2000);
    EXPECT_FALSE(qrx::NativeDialog::current());
    EXPECT_FALSE(home->syncNoticeShowing());
    // Landed: the login's merge goes again, and its success completes the login.
    models.setBlobSavingIsBusyState(false);
    // Two retry periods leave room for a retry after the flag has dropped, wherever in its period
    // the timer stood.
    advance(McHome_iOS_iPhone::BUSY_RETRY_MS * 2);
    const double before = player().energy();
    qrx::PlayerManager::send(qrx::PlayerEvent::SYNC_SUCCESS);
    EXPECT_FALSE(qrx::NativeDialog::current());
    EXPECT_EQ(player().energy(), before + McHome_iOS_iPhone::REWARD_ENERGY_NUM);
}

// The login meets a merge begun for the user before it: that merge's failure
// tells the player nothing, while the login's own merge, once it has gone,
// still does.
TEST_F(HomePageTest, OnlyTheLoginsOwnMergeFailingShowsTheNotice) {
    qrxtest::DialogPhone phone;
    auto& models = engine::ModelManager::getInstance();
    auto& fb = qrx::FacebookManager::getInstance();
    fb.loginHandler = [](qrx::FacebookManager& m) { m.loginSucceeded("", "Ana"); };
    // Set before the login here, unlike in the test above: the login's own merge cannot start, so
    // the failure sent next belongs to the earlier one.
    models.setBlobSavingIsBusyState(true);
    fb.login();
    qrx::PlayerManager::send(qrx::PlayerEvent::SYNC_FAIL);
    advance(McHome_iOS_iPhone::BUSY_RETRY_MS * 2);
    EXPECT_FALSE(home->syncNoticeShowing());
    models.setBlobSavingIsBusyState(false);
    // With the save landed, the login's merge can go out during this wait. From then on a failure
    // counts as its own and brings up the notice.
    advance(McHome_iOS_iPhone::BUSY_RETRY_MS * 2);
    qrx::PlayerManager::send(qrx::PlayerEvent::SYNC_FAIL);
    EXPECT_TRUE(home->syncNoticeShowing());
}

// A new account's first merge ends early while it uploads the player's copy:
// the merge goes once more before the player is told anything.
TEST_F(HomePageTest, AnEarlyEndOfTheFirstMergeIsTriedAgainBeforeANotice) {
    qrxtest::DialogPhone phone;
    auto& fb = qrx::FacebookManager::getInstance();
    fb.loginHandler = [](qrx::FacebookManager& m) { m.loginSucceeded("", "Ana"); };
    fb.login();
    qrx::PlayerManager::send(qrx::PlayerEvent::SYNC_RETURN);
    // The first early end uses up the silent second try, which goes out during this wait.
    advance(McHome_iOS_iPhone::BUSY_RETRY_MS * 2);
    EXPECT_FALSE(home->syncNoticeShowing());
    // The second merge ends early too: now the notice.
    qrx::PlayerManager::send(qrx::PlayerEvent::SYNC_RETURN);
    EXPECT_TRUE(home->syncNoticeShowing());
    qrx::PlayerManager::send(qrx::PlayerEvent::SYNC_SUCCESS);
    EXPECT_FALSE(home->syncNoticeShowing());
}

// After a logout the anonymous user starts again at once. The logout comes
// while a page of the bottom bar is open and closes it; closing a page much
// later (after another login) must not wipe anybody's data.
TEST_F(HomePageTest, LogoutResetsTheAnonymousUserOnceAndTheLaterRevertOnlyShowsTheFirstScreen) {
    // Despite its name the lambda only opens the shop page. The logout closes it the first time,
    // the close button the second time.
    auto openAndClose = [&] {
        home->setUIState(McHome_iOS_iPhone::UI_STATE_LEADERBOARD, true);
        advance(500);
        ASSERT_TRUE(qrxtest::pressOn(*bar->shoppingBtn));
        // The pressed button spins for a while and the bar refuses to close meanwhile, so the spin
        // has to end before a page can be closed.
        advance(400);
        ASSERT_EQ(bar->currentPage(), qrx::HUDBelowDialog::PAGE_SHOP);
    };
    openAndClose();
    player().setGold(5000);
    auto& fb = qrx::FacebookManager::getInstance();
    fb.loginHandler = [](qrx::FacebookManager& m) { m.loginSucceeded("", "Ana"); };
    // The logged-in state is set directly, so the logout has a user to end without a login and its
    // merge being played first.
    fb.LoginState = qrx::FacebookManager::LoginState_Logon;
    fb.logout();
    EXPECT_EQ(player().gold(), qrx::GameConfig::STARTING_GOLD) << "reset when the logout happens";
    EXPECT_EQ(home->uiState(), McHome_iOS_iPhone::UI_STATE_HOMESCREEN);
    EXPECT_EQ(bar->currentPage(), qrx::HUDBelowDialog::PAGE_NONE) << "the logout closes the open page";
    EXPECT_FALSE(bar->close_Btn->visible());

    // A marker written after the reset: if closing the page later reset the user again, this
    // figure would be lost.
    player().setGold(777);
    openAndClose();
    ASSERT_TRUE(qrxtest::pressOn(*bar->close_Btn));
    EXPECT_EQ(bar->currentPage(), qrx::HUDBelowDialog::PAGE_NONE);
    EXPECT_EQ(player().gold(), 777) << "nothing is reset later";
}

TEST(ExperienceFill, RatioIsClampedAndFullAtTheTopLevel) {
    struct Row {
        int xp, cur, next;
        double ratio;
    };
    // 150 between 100 and 200 is 50/100 = 0.5. 250 would give 1.5 and 50 would give -0.5, so they
    // are clamped to 1 and 0. A next threshold of -1, or one equal to the current, leaves no
    // usable span to divide by and counts as full.
    for (const Row r : {Row{150, 100, 200, 0.5}, Row{250, 100, 200, 1}, Row{50, 100, 200, 0}, Row{9000, 8000, -1, 1},
                        Row{100, 100, 100, 1}}) {
        EXPECT_DOUBLE_EQ(qrx::HUD::experienceRatio(r.xp, r.cur, r.next), r.ratio) << r.xp << " " << r.next;
    }
}

// Every text the home screens ask of the localiser is in the shipped locale.
TEST_F(HomePageTest, EveryTextKeyOfTheHomeScreensIsShipped) {
    // The check relies on the localiser handing back the key itself when it has no text for it, so
    // a shipped text must also differ from its key.
    for (const char* key :
         {"UI_Dialog_Home_EnergyTime", "ViralInvite", "ViralInviteDesc", "SyncDataAgain_title", "SyncDataAgain",
          "OkButton", "later", "LoginFB", "loginFBTipOnHomeScreen", "HomeScreenTip", "Logging", "UI_Dialog_Home_Play",
          "UI_Dialog_Home_LeaderBoard", "UI_Dialog_Home_You", "UI_Dialog_Home_BestScore"})
        EXPECT_NE(QLocalization::QLoc::t("Dialogs", key), key) << key;
}
