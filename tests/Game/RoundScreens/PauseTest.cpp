/*
 * Plays a real round inside the game chain, pauses it and leaves the panel by each of its three
 * buttons. SetUp brings the round to a playable state, pause() opens the panel through the board,
 * press() sends pointer events to a button, and frames() lets time pass. The recorder keeps the
 * counters, banner calls and achievement calls in order, so the tests compare them along with the
 * static state of GemBoxModel. One test covers Resume; the other goes through Quit and then
 * Restart, because the second round starts from the selection that Quit leads back to.
 */
#include "Game/Classes/GameBoard_iOS_iPhone.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/PauseGame/PauseGameDialog.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectionDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/RoundScreens.h"
#include "Game/Display/UnattendedRun.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "ScreensFixture.h"
#include "norvo2/rad/buttons/QButton.h"
#include "support/GameChain.h"
#include "support/TestWiring.h"

using qrx::GameBoard;
using qrx::GemBoxModel;

namespace {

/// A round started from the selection by the real start-up (one press of
/// Play), then paused as the score bar's pause button does.
class Pause : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    // As a member it is constructed before SetUp() builds the chain, so the start-up already runs
    // with it in place.
    qrxtest::ReturningPlayer returning;  // a paid round; the guided round has no pause
    void SetUp() override {
        if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
        chain = std::make_unique<qrxtest::GameChain>(480, 800, std::nullopt, 1);
        ASSERT_TRUE(*chain) << chain->error;
        rec = std::make_shared<screenstest::Recorder>();
        // Installed after the chain is built, so the records hold nothing from its construction.
        qrx::ScreenServices::install(qrxtest::wiringKey(), rec);
        ASSERT_TRUE(chain->runUntil(
            [] {
                // The board and its gem box may not exist in the first frames, hence the null
                // checks. The round counts as ready only when it has started and also takes
                // clicks.
                auto* s = qrx::Global::gameBoard;
                return s && s->gemBox() && s->GameState() == GameBoard::GAME_STARTED && GemBoxModel::clickable();
            },
            1500))
            << "no round started from the selection";
        // The condition is never true, so this simply runs 60 more frames; the false result is
        // expected and ignored.
        chain->runUntil([] { return false; }, 60);
    }
    void TearDown() override { chain.reset(); }
    void pause() {
        auto* board = dynamic_cast<qrx::GameBoard_iOS_iPhone*>(qrx::Global::gameBoard);
        ASSERT_NE(board, nullptr);
        board->showPauseDialog();
        dialog = qrx::RoundScreens::pauseDialog("PauseGame");
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->panelOpen());
    }
    // Sends move, down and up to the middle of the button, in stage coordinates, so the press
    // takes the pointer's way through the stage instead of calling the button directly.
    void press(const norvo2::QButton& b) {
        auto box = b.getBounds(chain->stage.get());
        const double x = box.x + box.width / 2, y = box.y + box.height / 2;
        chain->stage->injectPointer(platform::Stage::Pointer::Move, x, y);
        chain->stage->injectPointer(platform::Stage::Pointer::Down, x, y);
        chain->stage->injectPointer(platform::Stage::Pointer::Up, x, y);
    }
    void frames(int n) {
        chain->runUntil([] { return false; }, n);
    }
    // Null when the current UI is of another class.
    qrx::UI_iOS_iPhone* hud() const { return dynamic_cast<qrx::UI_iOS_iPhone*>(qrx::Global::ui.get()); }

    std::unique_ptr<qrxtest::GameChain> chain;
    std::shared_ptr<screenstest::Recorder> rec;
    std::shared_ptr<qrx::PauseGameDialog> dialog;
};

}  // namespace

// Pausing stops the clock and the board behind the panel, with the banner ad
// up; Resume goes on from the same second.
TEST_F(Pause, ResumeGoesOnWhereThePauseStopped) {
    pause();
    EXPECT_TRUE(GemBoxModel::pauseGame);
    ASSERT_NE(dialog->parent(), nullptr);
    EXPECT_EQ(dialog->parent()->name(), "dialogs_layer");
    EXPECT_EQ(rec->only("count game_play"),
              std::vector<std::string>{"count game_play|pause_panel|anonymous_user|view|||1"});
    // Both values are read after the pause took hold, so any change over the next 180 frames would
    // come from a round still running behind the panel.
    const int left = GemBoxModel::timeLeft;
    const double score = GemBoxModel::score();
    frames(180);
    EXPECT_EQ(GemBoxModel::timeLeft, left) << "the clock ran behind the panel";
    EXPECT_EQ(GemBoxModel::score(), score);
    EXPECT_EQ(rec->only("showBannerAd").size(), 1u);
    EXPECT_TRUE(rec->only("hideBannerAd").empty()) << "the banner shows exactly while the panel is open";

    press(*dialog->resumeBtn);
    EXPECT_FALSE(dialog->panelOpen());
    EXPECT_FALSE(GemBoxModel::pauseGame);
    EXPECT_EQ(rec->only("hideBannerAd").size(), 1u);
    // The same 180 frames as during the pause: then the clock stood still, now it has to fall.
    frames(180);
    EXPECT_LT(GemBoxModel::timeLeft, left) << "the round goes on";
    EXPECT_EQ(qrx::Global::gameBoard->GameState(), GameBoard::GAME_STARTED);
}

// Restart and Quit end the round without a score: nothing earned is granted,
// nothing spent comes back, the tweens made after the pause still run so the
// way back completes, and the selection comes back with the same picks.
TEST_F(Pause, RestartAndQuitLeaveTheRoundWithoutItsRewards) {
    auto* player = qrx::Global::player.get();
    ASSERT_NE(player, nullptr);
    // Read while the round is running, when its cost is already paid; equal gold later therefore
    // shows both that nothing was earned and that nothing was refunded.
    const double gold = player->gold(), energy = player->energy(), xp = player->xp();
    const int booked = hud()->roundsBooked();
    const auto picks = qrx::RoundScreens::selectionDialog()->selectedPowerUps();
    // A high score makes the effect visible: it must reach the achievement check in full and read
    // 0 right after the press.
    GemBoxModel::setScore(1'000'000);
    pause();
    press(*dialog->quitBtn);
    EXPECT_EQ(rec->only("checkScoreQuit"), std::vector<std::string>{"checkScoreQuit 1000000"})
        << "the quit round's score reaches the achievement before it is zeroed";
    EXPECT_EQ(GemBoxModel::score(), 0);
    EXPECT_FALSE(dialog->panelOpen());
    // Quit closes the panel at once, but the board stops only some frames later. The pause and
    // quit flags are checked after that point, as they have to be clear by then.
    ASSERT_TRUE(chain->runUntil([] { return qrx::Global::gameBoard->GameState() == GameBoard::GAME_STOPPED; }, 300))
        << "the round never stopped after Quit";
    EXPECT_FALSE(GemBoxModel::pauseGame);
    EXPECT_FALSE(GemBoxModel::quitGameManual);
    EXPECT_TRUE(hud()->lastStopWasQuit());
    EXPECT_EQ(hud()->roundsBooked(), booked);
    EXPECT_EQ(player->gold(), gold);
    EXPECT_EQ(player->xp(), xp);
    // An upper bound with one point to spare, where gold and experience must match exactly: with 4
    // before the pause, 5 would pass and 6 would not.
    EXPECT_LE(player->energy(), energy + 1) << "the round's energy stays spent";
    auto selection = qrx::RoundScreens::selectionDialog();
    EXPECT_EQ(selection->selectedPowerUps(), picks);
    EXPECT_EQ(rec->only("count game_play").back(), "count game_play|pause_panel|anonymous_user|quit|||1");

    // Quit leads to the leaderboard; its Play (pressed by the run) opens the
    // selection again, whose Play the run presses only once: press it here.
    ASSERT_TRUE(chain->runUntil([&] { return selection->visible() && selection->mouseChildren(); }, 600))
        << "the selection did not come back";
    EXPECT_EQ(selection->selectedPowerUps(), picks) << "the same picks are offered again";
    qrx::UnattendedRun::tap(*chain->stage, *selection->playBtn);
    ASSERT_TRUE(chain->runUntil(
        [] {
            // The gem box of the round that was quit may still be attached, so the wait asks for
            // one that is not disposed and takes clicks.
            auto* s = qrx::Global::gameBoard;
            return s->gemBox() && !s->gemBox()->entityDisposed() && GemBoxModel::clickable();
        },
        600));
    pause();
    press(*dialog->restartBtn);
    // The flag goes up with the press and stays up until the board has stopped, where it must be
    // clear again for the next round.
    EXPECT_TRUE(GemBoxModel::restartGameManual);
    ASSERT_TRUE(chain->runUntil([] { return qrx::Global::gameBoard->GameState() == GameBoard::GAME_STOPPED; }, 300))
        << "the round never stopped after Restart";
    EXPECT_FALSE(GemBoxModel::restartGameManual);
    EXPECT_FALSE(GemBoxModel::pauseGame);
    EXPECT_TRUE(chain->runUntil([&] { return selection->visible(); }, 60)) << "Restart leads to the selection";
    // The records also hold the quit and both views by now, so only the last entry is compared.
    EXPECT_EQ(rec->only("count game_play").back(), "count game_play|pause_panel|anonymous_user|restart|||1");
}
