// A round of the real game runs out of time with a super gem below: the
// time-up component shows the offer in the window at both screen classes,
// its buttons come after two seconds, and Buy gives the round its seconds.
#include <gtest/gtest.h>

#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/BuyTime/BuyTimeDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectionDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/RoundScreens.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Models/PlayerData.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/StagePress.h"
#include "support/WindowShot.h"

namespace {
class ExtraTimeWindow : public ::testing::TestWithParam<std::pair<int, int>> {};
}  // namespace

// Each wait is an ASSERT on runUntil, so a stage not reached within its limit ends the test there,
// before later lines use the dialog or board it waited for.
TEST_P(ExtraTimeWindow, TheOfferAtTimeUpIsDrawnAndBuyResumesTheRound) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    // Declared ahead of the player, chain and window, so it is destroyed after all of them.
    qrxtest::ProcessReset reset;
    qrxtest::ReturningPlayer returning;  // past the tutorial
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    const auto [w, h] = GetParam();
    qrxtest::GameChain chain(w, h, std::nullopt, 1);
    ASSERT_TRUE(chain) << chain.error;
    auto window = qrxtest::hiddenWindow(chain.stage);
    ASSERT_TRUE(window->ok()) << window->error();
    ASSERT_TRUE(chain.runUntil(
        [] {
            auto d = qrx::RoundScreens::selectionDialog();
            return d && d->visible();
        },
        900));
    // Set while the selection dialog is up and before the wait for GAME_STARTED below, so the
    // value is in place before the test sees the round running.
    qrx::GameConfig::TIME_START_LENGTH = 3;  // a short round
    ASSERT_TRUE(chain.runUntil(
        [] {
            auto* s = qrx::Global::gameBoard;
            return s && s->gemBox() && s->GameState() == qrx::GameBoard::GAME_STARTED && qrx::GemBoxModel::clickable();
        },
        900));
    // A super gem placed below the drill; enough cash for the first item.
    qrx::GemBoxModel::depthOfSuperKaliths.push_back(qrx::GemBoxModel::drillDepth + 7);
    qrx::Player::record()->setKeyValue("cash", 50);
    std::shared_ptr<qrx::BuyTimeDialog_iOS_iPhone> offer;
    ASSERT_TRUE(chain.runUntil(
        [&] {
            // The queue is asked first. Only when it reports the name as displayed is the dialog
            // fetched, and a failed cast leaves offer null, so polling goes on. The captured
            // pointer keeps the dialog for the checks after the wait.
            if (!engine::PopupQueueManager::getInstance().isDialogDisplayed("BuyTimeToCollectSuperKalith"))
                return false;
            offer = std::dynamic_pointer_cast<qrx::BuyTimeDialog_iOS_iPhone>(
                qrx::Global::uiManager->getSingleDialog("BuyTimeToCollectSuperKalith"));
            return offer != nullptr;
        },
        900));
    EXPECT_TRUE(qrx::GemBoxModel::pauseGame) << "the board waits behind the offer";
    // The offer is up before its buttons are, so this needs a wait of its own; pressing Buy
    // straight away would find it hidden.
    ASSERT_TRUE(chain.runUntil([&] { return offer->buyButton->visible(); }, 200));
    for (int i = 0; i < 3; ++i) chain.frame();
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    auto shot = qrxtest::takeShot(*window, "extra-time-" + size + ".png");
    ASSERT_TRUE(shot);
    // Bounds are taken in the stage's space and used directly as picture coordinates. With a box
    // at x 40 and 400 wide, the sample below would lie at x 52, just inside the left edge.
    const auto box = offer->getBounds(chain.stage.get());
    EXPECT_GT(box.x, 0);
    EXPECT_LT(box.x + box.width, w);
    EXPECT_EQ(shot->at(box.x + box.width * 0.03, box.y + box.height * 0.6), 0x46311Fu) << "the panel's face";
    // kalithDepth belongs to the super gem's own dialog class, while offer is held as the general
    // buy-time type.
    auto* gem = dynamic_cast<qrx::BuyTimeToCollectSuperKalith_iOS_iPhone*>(offer.get());
    ASSERT_TRUE(gem && gem->kalithDepth);
    // Only the unit is checked, not the number of feet.
    EXPECT_NE(gem->kalithDepth->text().find(" ft"), std::string::npos) << gem->kalithDepth->text();
    EXPECT_EQ(offer->timeTxt->text(), "+10");

    ASSERT_TRUE(qrxtest::pressOn(*offer->buyButton));
    // 50 was put in above, so 47 means the item cost 3. No wait stands between the press and this
    // check: the charge must be made by the time pressOn returns.
    EXPECT_DOUBLE_EQ(qrx::Player::record()->getKeyValue("cash"), 47);
    ASSERT_TRUE(chain.runUntil([] { return !qrx::GemBoxModel::pauseGame; }, 120));
    // Matches the "+10" on the label; a lower bound, since time left over may add to it.
    EXPECT_GE(qrx::GemBoxModel::timeLeft, 10) << "the seconds bought";
    EXPECT_TRUE(qrx::GemBoxModel::clickable());
}

INSTANTIATE_TEST_SUITE_P(BothScreenClasses, ExtraTimeWindow,
                         ::testing::Values(std::make_pair(480, 800), std::make_pair(720, 1280)));
