#include "Game/Display/Dialogs/Ask/AskDialogClasses.h"
#include "Game/Display/Dialogs/Ask/AskForEnergyDialog.h"
#include "Game/Display/Dialogs/Ask/AskForHelpDialog.h"
#include "Game/Display/Dialogs/Ask/CustomMessageDialog.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerItem.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionDialog.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionPieces.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "WebDialogsFixture.h"
#include "config/GameConfig.h"
#include "platform/display/TextField.h"
#include "support/TestWiring.h"

using qrx::PowerUpSelectionDialog;
using qrx::PowerUpValueObject;
using Picks = std::vector<std::string>;

namespace {

PowerUpValueObject powerUp(const std::string& type, int price, const std::string& currency, int lockNumber) {
    PowerUpValueObject r;
    r.type = type;
    r.price = price;
    r.moneyType = currency;
    r.lockType = PowerUpValueObject::LOCK_KALITHGEM;
    r.lockNumber = lockNumber;
    return r;
}

/// The browser selection with the wiring's own ask hooks: its shortfalls
/// open the real dialogs, pressed on the stage.
class SelectionAsks : public webdialogtest::WebDialogsTest {
protected:
    SelectionAsks() {
        qrx::installSelectionAsks(qrxtest::wiringKey());
        record().setXp(100);
        record().setGold(1000);
        record().setCash(10);
        record().setEnergy(0);
        qrx::GameConfig::ENERGY_SPENT_FOR_SINGLE_ROUND = 5;
        qrx::GameConfig::DISABLE_UNSELECT_POWERUP_MESSAGE_MAX = -1;
        selection = platform::ArtLibrary::getInstance().createAs<PowerUpSelectionDialog>("PowerUpSelectionDialog");
        if (!selection) return;
        selection->setData(
            {powerUp("StarFallBomb", 60, "gold", 0), powerUp("Super", 60, "gold", 10),
             powerUp("SplatterBomb", 80, "gold", 500), powerUp("FireBall", 5, "treasure1", 20),
             powerUp("ScrambleBomb", 4, "treasure2", 30)},
            [this](const Picks& p) { rounds.push_back(p); }, nullptr, nullptr);
        selection->show();
        // As in the game, where the selection sits on the home page, under the dialogs.
        driver.stage().addChild(dialogLayer);
        run(0.8);
    }
    std::shared_ptr<PowerUpSelectionDialog> selection;
    std::vector<Picks> rounds;
};

}  // namespace

// A treasure short of its price asks for help; Buy there pays the missing
// treasures in cash and picks the power-up.
TEST_F(SelectionAsks, AMissingTreasureIsBoughtThroughTheAskAndPicked) {
    ASSERT_TRUE(selection);
    player().collections.addCollection("treasure1", 2);
    tapOn(*selection->itemOf("FireBall"));
    run(0.6);
    auto ask = shownAs<qrx::AskForHelpDialog>();
    ASSERT_TRUE(ask) << "the ask for help is up";
    EXPECT_TRUE(ask->buyBtn->visible());
    EXPECT_EQ(ask->buyBtn->text(), "3");
    EXPECT_TRUE(selection->selectedPowerUps().empty());
    tapOn(*ask->buyBtn);
    run(0.6);
    EXPECT_EQ(player().cash(), 7);
    EXPECT_EQ(selection->selectedPowerUps(), Picks{"FireBall"});
    EXPECT_FALSE(ask->stage());
}

// Play with no pick reminds at once; "play without" goes on to the energy
// check, whose ask waits for the reminder to close; "play with" only lights
// the cells; with the energy there, "play without" starts the round.
TEST_F(SelectionAsks, PlayWithoutPicksRemindsAndAShortEnergyAsksAfterIt) {
    ASSERT_TRUE(selection);
    tapOn(*selection->playBtn);
    run(0.6);
    auto remind = shownAs<qrx::CustomMessageDialog>();
    ASSERT_TRUE(remind) << "the reminder is up";
    EXPECT_EQ(remind->txt->text(), QLocalization::QLoc::t("Dialogs", "UI_PowerUpSelection_UnSelectPowerUp_Message"));
    tapOn(*remind->playWithOutBtn);
    run(0.8);
    auto energy = shownAs<qrx::AskForEnergyDialog>();
    ASSERT_TRUE(energy) << "the energy ask follows the reminder";
    EXPECT_FALSE(remind->stage());
    EXPECT_TRUE(rounds.empty());
    tapOn(*energy->closeBtn);
    run(0.6);

    record().setEnergy(25);
    tapOn(*selection->playBtn);
    run(0.6);
    remind = shownAs<qrx::CustomMessageDialog>();
    ASSERT_TRUE(remind);
    tapOn(*remind->playWithBtn);
    run(3);
    EXPECT_TRUE(rounds.empty()) << "playing with power-ups goes back to the picks";
    tapOn(*selection->playBtn);
    run(0.6);
    remind = shownAs<qrx::CustomMessageDialog>();
    ASSERT_TRUE(remind);
    tapOn(*remind->playWithOutBtn);
    run(3);
    EXPECT_EQ(rounds, std::vector<Picks>{Picks{}});
    EXPECT_LT(player().energy(), 25) << "the round took its energy";
}
