// The running browser edition reaches crafting through the page's developer key
// (Shift+F5): the art arrives with the later packages, the picker steps aside, a press
// crafts from the shipped recipes and closing brings the picker back.
#include <gtest/gtest.h>

#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/Craft/CraftDialog.h"
#include "Game/Display/Dialogs/SuperPowerUp/SuperPowerUpDialog.h"
#include "Game/Display/UnattendedRun.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/SimulatedHostPage.h"
#include "Game/Models/PlayerData.h"
#include "config/Global.h"
#include "platform/display/KeyboardEvent.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/WebChain.h"

namespace {

using qrxtest::WebChain;

class CraftInTheGame : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    void SetUp() override {
        if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    }
};

TEST_F(CraftInTheGame, TheConsoleOpensItFromThePickerAndAPressCrafts) {
    qrxtest::ReturningPlayer returning;
    WebChain chain(nlohmann::ordered_json{{"launchParameters", {{"skipFtue", true}}}});
    ASSERT_TRUE(chain.app) << chain.error;
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 1500));
    // Past the landing's popups, which would take the presses.
    WebChain::seedDraws();
    chain.settleLanding();
    qrx::Player::record()->setKeyValue("level", 10);
    qrx::Global::player->setUsableGameItems(nlohmann::ordered_json{{"collectables", {{"treasure2", 7}}}});
    auto ui = [] { return qrx::UI::current(); };
    ASSERT_TRUE(chain.runUntil([&] { return ui()->craftDialog() && ui()->superPowerUpDialog(); }, 1500))
        << "the crafting and picker art arrived";
    // The page's developer key for it: Shift+F5.
    platform::KeyboardEvent key(platform::KeyboardEvent::KEY_DOWN, true, true, 0,
                                qrx::SimulatedHostPage::FIRST_DEVELOPER_KEY);
    key.shiftKey = true;
    chain.stage->dispatchEvent(key);
    for (int i = 0; i < 80; ++i) chain.frame();
    auto craft = ui()->craftDialog();
    auto picker = ui()->superPowerUpDialog();
    ASSERT_TRUE(craft->stage());
    EXPECT_FALSE(picker->stage());
    std::shared_ptr<qrx::CraftRowItem> sapphire;
    for (auto& r : craft->builtRows())
        if (r->recipe() == "recipe_sapphire") sapphire = r;
    ASSERT_TRUE(sapphire);
    ASSERT_TRUE(sapphire->craftBtn->enabled());
    qrx::UnattendedRun::tap(*chain.stage, *sapphire->craftBtn);
    EXPECT_EQ(qrx::Global::player->collections.getCollectableCount("treasure2"), 2);
    EXPECT_EQ(qrx::Global::player->collections.getSuperPowerUpCount("super_kalith_rush"), 4);
    qrx::UnattendedRun::tap(*chain.stage, *craft->closeBtn);
    for (int i = 0; i < 90; ++i) chain.frame();
    EXPECT_FALSE(craft->stage());
    EXPECT_TRUE(picker->stage()) << "the picker is back";
}

}  // namespace
