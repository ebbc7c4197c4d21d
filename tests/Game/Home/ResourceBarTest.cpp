/*
 * Checks the resource bar's figures, warnings and countdown, and the bottom bar's page lock, on
 * text fields made by hand in place of the art. The counts change the text over time, so the tests
 * step the clock in small amounts and read the text between steps. Player changes reach the bar as
 * events that the tests send themselves, or through a direct call to its handler. The last test
 * and the shortage test also need the home page set up with initMC(), since they go on to the
 * store and the bottom bar.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "HomeFixture.h"
#include "platform/display/TextField.h"
#include "support/StagePress.h"

using namespace hometest;
using qrx::HUD_iOS_iPhone;

namespace {

std::shared_ptr<platform::TextField> field(const std::string& name, const std::string& text) {
    auto t = std::make_shared<platform::TextField>();
    t->setName(name);
    t->setText(text);
    return t;
}

// The starting texts are the figures that the counts work from: gold 1000, green 10 and blue 7.
// They are independent of what the player really owns.
struct ResourceBarTest : HomeFixture {
    ResourceBarTest() {
        hud->goldTxt = field("goldTxt", "1000");
        hud->energyTxt = field("energyTxt", "0");
        hud->timeTxt = field("timeTxt", "");
        hud->TreasureTxtGreen = field("TreasureTxtGreen", "10");
        hud->TreasureTxtBlue = field("TreasureTxtBlue", "7");
        hud->timeBack = std::make_shared<platform::Sprite>();
    }
    /// Samples `f`'s text every `step` ms for `total` ms.
    std::vector<std::string> sample(const std::shared_ptr<platform::TextField>& f, int step, int total) {
        std::vector<std::string> out;
        for (int t = 0; t < total; t += step) {
            advance(step);
            if (out.empty() || out.back() != f->text()) out.push_back(f->text());
        }
        return out;
    }
};

}  // namespace

TEST_F(ResourceBarTest, CoinCountsPlayOneAfterAnotherAndLeaveThePlayerAsItWas) {
    const double gold = player().gold();
    // The queue runs 1000 to 950, 950 to 900, then back up to 950, as the true in the third call
    // adds instead of taking away. At 0.3 s each that is 900 ms, which fits in the 1000 ms
    // sampled.
    hud->changeGoldTextFieldManual(50);
    hud->changeGoldTextFieldManual(50);
    hud->changeGoldTextFieldManual(50, true);
    // Each count takes 0.3 s from where the one before left the figure.
    std::vector<int> seen;
    // The clock moves before the text is read, so t == 140 looks at 150 ms, the middle of the
    // first count, and t == 440 at 450 ms, the middle of the second.
    for (int t = 0; t < 1000; t += 10) {
        advance(10);
        const int v = std::stoi(hud->goldTxt->text());
        if (seen.empty() || seen.back() != v) seen.push_back(v);
        if (t == 140) {
            EXPECT_GT(v, 950) << "half way down the first count";
        }
        if (t == 440) {
            EXPECT_LT(v, 950);
            EXPECT_GT(v, 900);
        }
    }
    // The low point is exactly 900, so both subtractions finished before the addition began.
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 900);
    EXPECT_EQ(seen.back(), 950);
    EXPECT_FALSE(hud->countRunning());
    // The counts touch the label only; the player's own gold must not follow them.
    EXPECT_EQ(player().gold(), gold);
}

TEST_F(ResourceBarTest, TreasureCountsShareOneQueue) {
    // Green falls from 10 to 5 in the first 300 ms. Blue starts only then, and falls from 7 to 4
    // in the next 300.
    hud->changeTreasureTextFieldManual("treasure1", 5);
    hud->changeTreasureTextFieldManual("treasure2", 3);
    advance(300);
    EXPECT_EQ(hud->TreasureTxtGreen->text(), "5");
    EXPECT_EQ(hud->TreasureTxtBlue->text(), "7") << "the blue count waits";
    advance(300);
    EXPECT_EQ(hud->TreasureTxtBlue->text(), "4");
}

TEST_F(ResourceBarTest, EnergyShortageBlinksThenOpensTheStoreOnItsTab) {
    home->initMC();
    hud->lackofPropertyWarning(HUD_iOS_iPhone::LACK_OF_ENERGY);
    std::vector<uint32_t> colours;
    // One reading each 50 ms catches every change of the blink: red, white, red, white. The store
    // is open by the end of these 200 ms.
    for (int i = 0; i < 4; ++i) {
        advance(50);
        colours.push_back(hud->energyTxt->textColor());
    }
    EXPECT_EQ(colours, (std::vector<uint32_t>{0xFF0000, 0xFFFFFF, 0xFF0000, 0xFFFFFF}));
    // The recorder joins tab and kind. A shortage opens the store as "auto", while a press on the
    // shop button gives "manual".
    EXPECT_EQ(store->tabs, (std::vector<std::string>{"buyEnergyConfigs/auto"}));
    EXPECT_EQ(bar->currentPage(), qrx::HUDBelowDialog::PAGE_SHOP);
    hud->lackofPropertyWarning(9);
    advance(300);
    EXPECT_EQ(store->tabs.size(), 1u) << "an unknown shortage does nothing";
}

TEST_F(ResourceBarTest, TheCountdownShowsOnlyWhileEnergyIsBelowItsMaximum) {
    hud->onEnergyChanged(nullptr);
    ASSERT_GE(player().energy(), player().energyMax());
    // The countdown comes in seconds: 419 is 6 * 60 + 59, shown as 6:59 once energy is below the
    // maximum.
    qrx::PlayerManager::send(qrx::PlayerEvent::ENERGY_TIMER_CHANGED, 419);
    EXPECT_EQ(hud->timeTxt->text(), "") << "full energy: the countdown changes nothing";
    player().loseEnergy(5, "test");
    hud->onEnergyChanged(nullptr);
    EXPECT_TRUE(hud->timeBack->visible());
    qrx::PlayerManager::send(qrx::PlayerEvent::ENERGY_TIMER_CHANGED, 419);
    EXPECT_EQ(hud->timeTxt->text(), "6:59");
}

TEST_F(ResourceBarTest, FiguresFollowThePlayerHubAndIconsAnswerByName) {
    // Set up twice on purpose: the gold figure must still come out right after a repeated call.
    hud->initInterestedListener();
    hud->initInterestedListener();
    player().setGold(1234);
    qrx::PlayerManager::send(qrx::PlayerEvent::GOLD_CHANGED);
    EXPECT_EQ(hud->goldTxt->text(), "1234") << "a plain number on the phone";
    // Lookup goes by fixed names, and energeIcon is found under "xp"; "energy" yields null, so a
    // caller has to allow for that.
    EXPECT_EQ(hud->getDisplayObjct("xp"), hud->energeIcon);
    EXPECT_EQ(hud->getDisplayObjct("energy"), nullptr);
}

// The bottom bar's pages: the lock, switching, closing.
TEST_F(ResourceBarTest, BottomBarRefusesToCloseWhileItsButtonSpinsAndRestoresTheScreenAfter) {
    home->initMC();
    home->setUIState(qrx::McHome_iOS_iPhone::UI_STATE_LEADERBOARD, true);
    advance(500);
    ASSERT_TRUE(qrxtest::pressOn(*bar->shoppingBtn));
    EXPECT_EQ(store->tabs, (std::vector<std::string>{"buyCashConfigs/manual"}));
    EXPECT_FALSE(board->visible()) << "the leaderboard goes while a page is open";
    ASSERT_TRUE(bar->close_Btn->visible());
    // No time has passed since the page opened, so the button still spins. The press itself lands,
    // and the refusal shows only in the page staying open.
    ASSERT_TRUE(qrxtest::pressOn(*bar->close_Btn));
    EXPECT_EQ(bar->currentPage(), qrx::HUDBelowDialog::PAGE_SHOP) << "refused during the spin";
    advance(400);
    bar->hide();
    EXPECT_TRUE(bar->visible()) << "hide is refused while a page is open";
    ASSERT_TRUE(qrxtest::pressOn(*bar->close_Btn));
    EXPECT_EQ(bar->currentPage(), qrx::HUDBelowDialog::PAGE_NONE);
    EXPECT_EQ(store->parent(), nullptr);
    // The leaderboard's return is given half a second on the clock before it is looked for.
    advance(500);
    EXPECT_TRUE(board->visible()) << "the leaderboard comes back";
}
