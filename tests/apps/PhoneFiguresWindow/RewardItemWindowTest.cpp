// A level-up reward in the shipped art, in a hidden window: the item's
// picture lies above its amount, so "X140" never covers the coin.
#include <gtest/gtest.h>

#include "Game/Display/Dialogs/LevelUp/LevelUpDialog_iOS_iPhone.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/UIManager_iOS_iPhone.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/GameChain.h"
#include "support/ReturningPlayerWindow.h"
#include "support/WindowShot.h"

// Builds one reward item per screen size, puts it straight on the stage without the popup, waits
// for its picture to load, then checks child order and bounds. An ASSERT that fails at the first
// size ends the whole test, so the second size is not tried.
TEST(RewardItem, ThePictureLiesAboveTheAmountAtBothScreenClasses) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    for (auto [w, h] : {std::pair{480, 800}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        qrxtest::ReturningPlayerWindow game(w, h);
        ASSERT_TRUE(game.started());
        auto& chain = game.chain;
        auto& window = game.window;
        // The popup's art package must have arrived before the item is made.
        ASSERT_TRUE(chain.runUntil(
            [] {
                return qrx::Global::initComplete &&
                       qrx::UIManager::getInstance().packageArrived(qrx::UIManager_iOS_iPhone::RAD_POPUP_URL);
            },
            1200));
        auto item = qrx::LevelUpRewardItem::make({"coin", 140});
        ASSERT_TRUE(item);
        item->setX(100);
        item->setY(300);
        chain.stage->addChild(item);  // the row the popup puts it in
        // The picture arrives after the item is made, so a second child is the sign that it is
        // there. It also keeps the index numChildren() - 2 below from going negative.
        ASSERT_TRUE(chain.runUntil([&] { return item->numChildren() > 1; }, 300)) << "the coin's picture never came";
        auto num = std::dynamic_pointer_cast<platform::TextField>(item->getChildByName("numTxt"));
        ASSERT_TRUE(num);
        EXPECT_EQ(num->text(), "X140");
        // Later children draw over earlier ones. With two children, index 1 must be the amount and
        // index 0 is taken as the picture.
        EXPECT_EQ(item->getChildAt(item->numChildren() - 1), num) << "the amount on top";
        const auto picture = item->getChildAt(item->numChildren() - 2)->getBounds(chain.stage.get());
        const auto frame = item->getBounds(chain.stage.get());
        const auto amount = num->getBounds(chain.stage.get());
        // One pixel of slack: with the amount at y 350, the picture may end at 351 at most.
        EXPECT_LE(picture.y + picture.height, amount.y + 1) << "the picture runs under the amount";
        EXPECT_GE(picture.x, frame.x);
        EXPECT_LE(picture.x + picture.width, frame.x + frame.width);
        ASSERT_TRUE(qrxtest::takeShot(*window, "level_up_reward_" + std::to_string(w) + ".png"));
        // Taken off the stage before this pass's game goes out of scope.
        chain.stage->removeChild(item.get());
    }
}
