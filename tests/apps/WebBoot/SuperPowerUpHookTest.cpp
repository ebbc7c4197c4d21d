// The super power-up console hook in the browser edition as the executable
// starts it: the entrance placed under the selection's slots, the picker
// opened from its button, and a pick flying to the round's super power-up bar.
#include <gtest/gtest.h>

#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerItem.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionDialog.h"
#include "Game/Display/Dialogs/SuperPowerUp/SuperPowerUpDialog.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/UnattendedRun.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/SuperPowerUpBar.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/Models/PlayerData.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "support/ProcessReset.h"
#include "support/WebChain.h"
#include "support/WindowShot.h"

namespace {

using qrxtest::WebChain;

// Starts the browser edition in a WebChain, fires the hook through the simulated page's developer
// key, and follows the entrance that appears over the selection. One test goes on by taps through
// the picker and into the round, checking objects only; the other stops at the selection and
// checks a picture from a hidden window. Both need the home page shown and the landing settled
// before the key is pressed. Dialogs and bars are reached through shared singletons such as
// UIManager, UI and Global, which is why the fixture inherits ProcessReset.
class SuperPowerUpHook : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    void SetUp() override {
        // A skip raised in SetUp keeps the test body from running, so the tests need no check of
        // their own for the package.
        if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    }
};

}  // namespace

TEST_F(SuperPowerUpHook, TheConsolePlacesTheEntranceWhosePickFliesToTheRoundsBar) {
    qrxtest::ReturningPlayer returning;
    WebChain chain(nlohmann::ordered_json{{"launchParameters", {{"skipFtue", true}}}});
    ASSERT_TRUE(chain.app) << chain.error;
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 1500));
    WebChain::seedDraws();
    chain.settleLanding();
    auto* record = qrx::Player::record();
    // One round's cost above the full bar, so paying for the round still leaves the bar full: with
    // a maximum of 5 and a cost of 1, it goes from 6 to 5.
    record->setEnergy(qrx::Global::player->energyMax() + qrx::GameConfig::ENERGY_SPENT_FOR_SINGLE_ROUND);
    // Sets the count of reminder showings to its limit, so the message about playing without a
    // pick does not come between the tap on Play and the round.
    qrx::Global::player->setFlag(qrx::PowerUpSelectionDialog::PLAYER_PLAY_TIME,
                                 qrx::GameConfig::DISABLE_UNSELECT_POWERUP_MESSAGE_MAX);
    // Dormant for players: nothing has placed the entrance.
    EXPECT_FALSE(qrx::UI::current()->superPowerUpEntrance() && qrx::UI::current()->superPowerUpEntrance()->stage());

    chain.page().pressDeveloperKey("testSuperPowerUp");
    std::shared_ptr<qrx::PowerUpSelectionDialog> d;
    ASSERT_TRUE(chain.runUntil(
        [&d] {
            d = qrx::UIManager::getInstance().getSingleDialogAs<qrx::PowerUpSelectionDialog>("PowerUpSelectionDialog");
            return d && d->stage();
        },
        300))
        << "the hook opened the selection";
    for (int i = 0; i < 60; ++i) chain.frame();
    auto entrance = qrx::UI::current()->superPowerUpEntrance();
    ASSERT_TRUE(entrance);
    // The entrance has to be a child of this dialog, not just drawn over it, so that it moves and
    // leaves together with the selection.
    ASSERT_EQ(entrance->parent(), d.get());
    const auto slots = d->slots()[1]->getBounds(chain.stage.get());
    const auto e = entrance->getBounds(chain.stage.get());
    // Both rectangles are in stage coordinates, so they compare directly although the objects have
    // different parents. The 600 below is the stage's height.
    EXPECT_GT(e.y, slots.y + slots.height) << "under the slots";
    EXPECT_LE(e.y + e.height, 600) << "inside the frame";

    qrx::UnattendedRun::tap(*chain.stage, *entrance->okBtn);
    for (int i = 0; i < 60; ++i) chain.frame();
    auto picker = qrx::UI::current()->superPowerUpDialog();
    ASSERT_TRUE(picker && picker->stage()) << "the button opened the picker";
    std::shared_ptr<qrx::PowerUpItem> rush;
    // Only the items the list displays now are searched, because the tap below needs an icon that
    // is on the stage. Cells of another type or without an entry are passed over.
    for (const auto& o : picker->list->displayedItems())
        if (auto c = std::dynamic_pointer_cast<qrx::PowerUpItem>(o);
            c && c->entry() && c->entry()->name == "super_kalith_rush")
            rush = c;
    ASSERT_TRUE(rush);
    qrx::UnattendedRun::tap(*chain.stage, *rush->iconHolder);
    for (int i = 0; i < 40; ++i) chain.frame();
    // The pick itself closes the picker; the test sends no other tap. The choice must then show
    // twice, in the player's chosen set and as the single icon on the entrance.
    EXPECT_FALSE(picker->stage());
    ASSERT_EQ(qrx::Global::player->chosenSuperPowerUps.count("super_kalith_rush"), 1u);
    ASSERT_EQ(entrance->iconHolder->numChildren(), 1);

    qrx::UnattendedRun::tap(*chain.stage, *d->playBtn);
    ASSERT_TRUE(
        chain.runUntil([] { return qrx::Global::gameBoard->GameState() == qrx::GameBoard::GAME_STARTED; }, 600));
    auto* hud = dynamic_cast<qrx::UI_iOS_iPhone*>(qrx::Global::ui.get());
    ASSERT_TRUE(hud && hud->superPowerUpBar());
    const auto& bar = hud->superPowerUpBar();
    // A parent alone would only mean that the bar is placed; the one child is the icon that has
    // landed in it.
    ASSERT_TRUE(chain.runUntil([&bar] { return bar->parent() && bar->numChildren() == 1; }, 300))
        << "the large icon reached the bar";
    EXPECT_DOUBLE_EQ(bar->x(), qrx::SuperPowerUpBar::SHOW_POS_X);
}

// The placed entrance as a developer sees it over the selection, in a window.
TEST_F(SuperPowerUpHook, ThePlacedEntranceIsDrawnBelowTheSelectionsPlay) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no display";
    qrxtest::ReturningPlayer returning;
    WebChain chain(nlohmann::ordered_json{{"launchParameters", {{"skipFtue", true}}}}, true);
    ASSERT_TRUE(chain.app) << chain.error;
    auto window = qrxtest::hiddenWindow(chain.stage);
    ASSERT_TRUE(window->ok()) << window->error();
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 1500));
    WebChain::seedDraws();
    chain.settleLanding();
    // Leaves time for art that arrives late and for the home page's movements before the key is
    // pressed.
    for (int i = 0; i < 400; ++i) chain.frame();
    chain.page().pressDeveloperKey("testSuperPowerUp");
    for (int i = 0; i < 90; ++i) chain.frame();
    auto d = qrx::UIManager::getInstance().getSingleDialogAs<qrx::PowerUpSelectionDialog>("PowerUpSelectionDialog");
    auto entrance = qrx::UI::current()->superPowerUpEntrance();
    ASSERT_TRUE(d && d->stage() && entrance && entrance->stage());
    const auto shot = qrxtest::takeShot(*window, "web-super-power-up-hook-760x600.png");
    ASSERT_TRUE(shot);
    const auto e = entrance->getBounds(chain.stage.get());
    // Sampled 60% across and 5 pixels below the top edge, and compared exactly, so a change to the
    // entrance's art or size can move this point onto another colour.
    EXPECT_EQ(shot->at(static_cast<int>(e.x + e.width * 0.6), static_cast<int>(e.y + 5)), 0x6B3F1Du)
        << "the entrance's face";
    const auto play = d->playBtn->getBounds(chain.stage.get());
    // Play's bottom edge may touch the entrance's top edge but not pass it; an overlap could let
    // one button take the other's press.
    EXPECT_LE(play.y + play.height, e.y) << "the selection's Play stays clear above it";
}
