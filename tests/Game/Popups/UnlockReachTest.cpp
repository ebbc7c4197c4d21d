// The unlock popup in the running game: a round that passes the experience
// of a power-up leads, through the score dialog and the leaderboard's Play,
// to the unlock popup first and the power-up selection after it.
#include <gtest/gtest.h>

#include "Game/Classes/GameBoard.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectionDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpUnlock/PowerUpUnlock_iOS_iPhone.h"
#include "Game/Display/Dialogs/RoundScreens.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/ui/UI.h"
#include "Game/GemBox/GemBoxModel.h"
#include "config/Global.h"
#include "platform/display/Stage.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"

TEST(UnlockReach, PlayAfterTheUnlockingRoundShowsThePopupAndThenTheSelection) {
    qrxtest::ProcessReset reset;
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    qrxtest::GameChain chain(480, 800, std::nullopt, 2);  // the unattended run presses what leads on
    ASSERT_TRUE(chain) << chain.error;
    ASSERT_TRUE(chain.runUntil(
        [&] {
            auto* s = chain.app->scene();
            if (s && s->GameState() == qrx::GameBoard::GAME_STARTED && qrx::GemBoxModel::timeLeft <= 2)
                qrx::GemBoxModel::kalithGemNumber = 25;  // past the starfall's 20
            return !qrx::Global::unlockPowerUp.empty();
        },
        8000))
        << "the round noted no unlock";
    EXPECT_EQ(qrx::Global::unlockPowerUp, "StarFallBomb");

    bool selectionFirst = false;
    ASSERT_TRUE(chain.runUntil(
        [&] {
            auto selection = qrx::RoundScreens::selectionDialog();
            if (selection && selection->visible() && !qrx::PowerUpUnlock_iOS_iPhone::shownInstance())
                selectionFirst = true;
            return qrx::PowerUpUnlock_iOS_iPhone::shownInstance() != nullptr;
        },
        3000))
        << "Play brought no unlock popup";
    EXPECT_FALSE(selectionFirst) << "the selection came before the unlock popup";
    auto popup = qrx::PowerUpUnlock_iOS_iPhone::shownInstance();
    EXPECT_EQ(popup->type(), "StarFallBomb");
    auto* home = dynamic_cast<qrx::McHome_iOS_iPhone*>(qrx::Global::ui->homePage().get());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->uiState(), qrx::McHome_iOS_iPhone::UI_STATE_POWERUPSELECTION);

    // Its OK (pressed by the unattended run) clears the unlock and brings the selection.
    ASSERT_TRUE(chain.runUntil(
        [] {
            auto selection = qrx::RoundScreens::selectionDialog();
            return !qrx::PowerUpUnlock_iOS_iPhone::shownInstance() && selection && selection->visible();
        },
        600));
    EXPECT_TRUE(qrx::Global::unlockPowerUp.empty());
    EXPECT_EQ(popup->parent(), nullptr);
}
