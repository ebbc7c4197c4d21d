/*
 * Drives one game through start-up to the power-up selection and on into a round's pause panel,
 * taking a shot of the window at both stops. Sample points are fractions of a display object's
 * bounds in stage space, so the same checks serve both sizes. The order matters: the selection is
 * checked before the run goes on to the round, and the pause panel is opened only once the board
 * accepts clicks.
 */
#include <gtest/gtest.h>

#include <string>

#include "Game/Classes/GameBoard.h"
#include "Game/Classes/GameBoard_iOS_iPhone.h"
#include "Game/Display/Dialogs/PauseGame/PauseGameDialog.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectionDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/RoundScreens.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/GemBox/GemBoxModel.h"
#include "config/Global.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/WindowShot.h"

namespace {

/// The colour at a fraction of a rectangle of the picture.
uint32_t at(const qrxtest::Shot& shot, const platform::Rectangle& r, double fx, double fy) {
    // Fractions run from 0 at the left or top to 1 at the right or bottom: a rectangle at x 100,
    // 200 wide, with fx 0.5 gives x 200.
    return shot.at(r.x + r.width * fx, r.y + r.height * fy);
}

// Green must be bright and lead both other channels by more than 30. 0x40C040 passes (192 against
// 64 and 64), while the panel's 0x46311F fails with a green of 49.
bool greenish(uint32_t c) {
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return g > 120 && g > r + 30 && g > b + 30;
}

class ScreensShot : public ::testing::TestWithParam<std::pair<int, int>> {};

}  // namespace

// The selection after the real start-up and the pause panel over the round
// Play started, in the window at both screen classes: panels, texts and buttons drawn.
TEST_P(ScreensShot, SelectionAndPausePanelInTheWindow) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    qrxtest::ReturningPlayer returning;  // past the tutorial: the first screen leads to the leaderboard
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    const auto [w, h] = GetParam();
    qrxtest::GameChain chain(w, h, std::nullopt, 1);
    ASSERT_TRUE(chain) << chain.error;
    auto window = qrxtest::hiddenWindow(chain.stage);
    auto& backend = *window;
    ASSERT_TRUE(backend.ok()) << backend.error();
    const std::string size = std::to_string(w) + "x" + std::to_string(h);

    std::shared_ptr<qrx::PowerUpSelectionDialog_iOS_iPhone> selection;
    ASSERT_TRUE(chain.runUntil(
        [&] {
            selection = qrx::RoundScreens::selectionDialog();
            // Being visible is not enough: the wait also needs the dialog's children to take input
            // and its animation to have stopped, so the bounds measured below are those at rest.
            return selection && selection->visible() && selection->mouseChildren() && !selection->playing();
        },
        900));
    chain.frame();
    auto s1 = qrxtest::takeShot(backend, "selection-" + size + ".png");
    ASSERT_TRUE(s1);
    // Without a separate backing, the whole dialog's bounds stand in for the panel.
    auto panel =
        selection->backing ? selection->backing->getBounds(chain.stage.get()) : selection->getBounds(chain.stage.get());
    EXPECT_EQ(at(*s1, panel, 0.03, 0.78), 0x46311Fu) << "the panel's face";
    auto play = selection->playBtn->getBounds(chain.stage.get());
    EXPECT_TRUE(greenish(at(*s1, play, 0.5, 0.85))) << std::hex << at(*s1, play, 0.5, 0.85);
    // A title still equal to its key would mean the lookup gave no text.
    EXPECT_NE(selection->titleTxt->text(), "UI_Dialog_PUSelect_Title") << "the title comes from the localiser";

    // Play (pressed by the unattended run) starts the round; the pause panel opens over it.
    ASSERT_TRUE(chain.runUntil(
        [] {
            auto* s = qrx::Global::gameBoard;
            return s && s->gemBox() && s->GameState() == qrx::GameBoard::GAME_STARTED && qrx::GemBoxModel::clickable();
        },
        900));
    auto* board = dynamic_cast<qrx::GameBoard_iOS_iPhone*>(qrx::Global::gameBoard);
    ASSERT_NE(board, nullptr);
    board->showPauseDialog();
    // Compares w/h with 640/1136 in whole numbers by cross-multiplying. 720x1280 gives 817920 <=
    // 819200 and takes "PauseGame_IPhone"; 480x800 gives 545280 > 512000 and takes "PauseGame".
    auto pause = qrx::RoundScreens::pauseDialog(w * 1136 <= h * 640 ? "PauseGame_IPhone" : "PauseGame");
    ASSERT_TRUE(pause && pause->panelOpen());
    // The panel is already open here; these frames let it be drawn before the shot.
    for (int i = 0; i < 3; ++i) chain.frame();
    auto s2 = qrxtest::takeShot(backend, "pause-" + size + ".png");
    ASSERT_TRUE(s2);
    auto resume = pause->resumeBtn->getBounds(chain.stage.get());
    EXPECT_TRUE(greenish(at(*s2, resume, 0.5, 0.85))) << std::hex << at(*s2, resume, 0.5, 0.85);
    auto face = pause->backing ? pause->backing->getBounds(chain.stage.get()) : pause->getBounds(chain.stage.get());
    EXPECT_EQ(at(*s2, face, 0.03, 0.5), 0x46311Fu) << "the panel's face";
}

INSTANTIATE_TEST_SUITE_P(BothScreenClasses, ScreensShot,
                         ::testing::Values(std::make_pair(480, 800), std::make_pair(720, 1280)));
