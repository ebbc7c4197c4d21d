// The collect flow on the stage: the panel stops on each waiting award in
// configuration order, pays it on a press of Collect and shows Close only
// when nothing is left; each payment is saved with the tier's mark.
#include "Game/Achievement/AchievementFixture.h"
#include "Game/Events/PlayerEvent.h"
#include "mobile/ui/controller/ScrollController.h"

namespace {

using achtest::AchievementFixture;
using qrx::AchievementController;
using qrx::AchievementView;

// Works the panel by pointer input and keeps two logs: raised for the controller's events and the
// inherited events for the player's. Each log shows the order within itself, but not how the two
// interleave.
struct CollectTest : AchievementFixture {
    CollectTest() {
        // The order matters: the stage and its achievement layer must stand before the view is
        // added to them.
        withStage();
        manager().syncData();
        AchievementController::getInstance().addViewToStage();
        // One handler serves all four types, so raised holds them in the order they came.
        for (const char* t : {AchievementController::AWARD_CASH, AchievementController::AWARD_COIN,
                              AchievementController::AWARD_EMERALD, AchievementController::ACHIEVEMENT_CLOSED})
            conns += AchievementController::getInstance().addEventListener(
                t, [this](platform::Event& e) { raised.push_back(e.type()); });
        listen({qrx::PlayerEvent::CASH_CHANGED, qrx::PlayerEvent::GOLD_CHANGED, qrx::PlayerEvent::TREASURE_CHANGE});
    }
    AchievementView& view() { return *AchievementController::getInstance().view(); }
    /// Presses a button where a player would, in its middle.
    void press(const qrx::AchievementButton& b) {
        // The bounds are taken in stage coordinates because the driver clicks on the stage, and
        // anew for each press in case the layout has moved.
        const auto r = b.getBounds(&driver->stage());
        driver->click(r.x + r.width / 2, r.y + r.height / 2);
    }
    /// Lets a scroll (1 s) and the slide-in run out.
    void settle() { steps(75); }
    // Emeralds are kept as the collectable "treasure1", so an award of emerald_3 raises this count
    // by 3.
    double emeralds() { return player().collections.getCollectableCount("treasure1"); }
    std::vector<std::string> raised;
};

// The tiers finish in another order than they are paid: group 1's tier is finished first and paid
// last. That shows the payments follow the configuration and not the time of finishing.
TEST_F(CollectTest, WaitingAwardsArePaidOneByOneInConfigurationOrder) {
    // Group 0's bronze and silver finished together, and group 1's bronze.
    model().update("1", "0", 1);
    model().update("0", "0", 2);
    model().update("0", "1", 10);
    // Balances are compared as differences, so the test does not depend on what the player starts
    // with.
    const double gold = player().gold(), cash = player().cash();
    ASSERT_TRUE(AchievementController::getInstance().needCollect());
    AchievementController::getInstance().showView();
    settle();
    EXPECT_EQ(view().buttonStatus(), AchievementView::BUTTON_COLLECT);
    EXPECT_FALSE(view().closeButton()->visible());
    EXPECT_TRUE(view().list()->row(0)->iconContainer()->reminding());

    press(*view().collectButton());
    settle();
    EXPECT_EQ(player().gold(), gold + 5);
    EXPECT_TRUE(model().group("0").tier("0").collected());
    // The row may still be reminding, as group 0's second award is waiting too. What must be gone
    // is the reminder for coin_5, the award just paid.
    EXPECT_FALSE(view().list()->row(0)->iconContainer()->reminding() &&
                 view().list()->row(0)->awardContainer()->award() == "coin_5");
    // Two tiers of this group are finished but one is collected, and the count is 1: it follows
    // collecting, not finishing.
    EXPECT_EQ(view().list()->row(0)->iconContainer()->iconAddition(), 1);
    EXPECT_EQ(view().buttonStatus(), AchievementView::BUTTON_COLLECT);

    press(*view().collectButton());
    settle();
    EXPECT_EQ(player().cash(), cash + 2);
    EXPECT_EQ(view().buttonStatus(), AchievementView::BUTTON_COLLECT);

    press(*view().collectButton());
    settle();
    EXPECT_EQ(emeralds(), 3);
    EXPECT_EQ(view().buttonStatus(), AchievementView::BUTTON_CLOSE);
    EXPECT_TRUE(view().closeButton()->visible());
    EXPECT_EQ(raised, (std::vector<std::string>{AchievementController::AWARD_COIN, AchievementController::AWARD_CASH,
                                                AchievementController::AWARD_EMERALD}));
    // One player event for each payment; a second notification for the same award would fail the
    // comparison.
    EXPECT_EQ(events, (std::vector<std::string>{qrx::PlayerEvent::GOLD_CHANGED, qrx::PlayerEvent::CASH_CHANGED,
                                                qrx::PlayerEvent::TREASURE_CHANGE}));
    // Points joined the total; the panel shows them with the progress.
    EXPECT_EQ(manager().achievementValue(), 10u + 20u + 10u);
    // Three of the nine tiers, from three groups of three, are done by now.
    EXPECT_EQ(view().progressBar()->currentValue(), 3);
    EXPECT_EQ(view().progressBar()->text()->text(), "3/9");

    press(*view().closeButton());
    EXPECT_FALSE(view().visible());
    EXPECT_EQ(raised.back(), AchievementController::ACHIEVEMENT_CLOSED);
}

// No frame runs between the two presses, so the second arrives while the first payment is still
// being shown. It must neither pay again nor count as a press on Close.
TEST_F(CollectTest, TwoQuickPressesPayOnce) {
    model().update("0", "0", 2);
    AchievementController::getInstance().showView();
    settle();
    const double gold = player().gold();
    press(*view().collectButton());
    press(*view().collectButton());
    settle();
    press(*view().closeButton());  // nothing waits any more: Close is up
    EXPECT_EQ(player().gold(), gold + 5);
    EXPECT_FALSE(view().visible());
}

TEST_F(CollectTest, APressThatSlidesOffTheButtonDoesNothing) {
    model().update("0", "0", 2);
    AchievementController::getInstance().showView();
    settle();
    const double gold = player().gold();
    const auto r = view().collectButton()->getBounds(&driver->stage());
    // The pointer goes down in the middle of the button and comes up 40 units past its right edge
    // and 40 above its top, so the release is outside on both axes.
    driver->move(r.x + r.width / 2, r.y + r.height / 2);
    driver->press(r.x + r.width / 2, r.y + r.height / 2);
    driver->move(r.x + r.width + 40, r.y - 40);
    driver->release(r.x + r.width + 40, r.y - 40);
    settle();
    EXPECT_EQ(player().gold(), gold);
    // Collect is still offered, so the cancelled press has not used up the award.
    EXPECT_EQ(view().buttonStatus(), AchievementView::BUTTON_COLLECT);
}

TEST_F(CollectTest, ACollectSavesTheAwardWithTheTiersMark) {
    model().update("0", "0", 2);
    steps(2);
    const double gold = player().gold();
    AchievementController::getInstance().showView();
    settle();
    press(*view().collectButton());
    settle();
    // Not closed yet: the device file already holds both the coins and the mark.
    auto entry = storedEntry("0&0");
    // A hard stop is needed here, because value() throws on JSON that is not an object. The
    // message shows the start of the blob that was found.
    ASSERT_TRUE(entry.is_object()) << stored().dump().substr(0, 400);
    EXPECT_EQ(entry.value("collected", false), true);
    EXPECT_EQ(stored()["player"]["keyGameData"]["gold"], gold + 5);
}

TEST_F(CollectTest, ClosingSavesTheMapWithoutACollect) {
    AchievementController::getInstance().showView();
    settle();
    EXPECT_EQ(view().buttonStatus(), AchievementView::BUTTON_CLOSE);
    EXPECT_TRUE(raised.empty());
    // The goal of "2&0" is 10, so a progress of 4 leaves the tier unfinished and gives the panel
    // nothing to collect.
    player().setAchievementProgress("2&0", 4);  // in memory only until a save
    steps(2);
    // The entry may be absent or hold an older progress; only a stored 4 would mean that something
    // saved the map before the close.
    EXPECT_FALSE(storedEntry("2&0").is_object() && storedEntry("2&0").value("progress", 0) == 4);
    press(*view().closeButton());
    steps(2);
    EXPECT_EQ(storedEntry("2&0").value("progress", 0), 4);
}

TEST_F(CollectTest, AnAwardTheConfigurationRefusedStillLetsThePanelGoOn) {
    // The constructor has already built the controller and manager over the three-group
    // configuration. They are dropped with it so that the next getInstance() calls work from the
    // one loaded below.
    qrx::AchievementController::resetInstance();
    qrx::AchievementManager::resetInstance();
    qrx::AchievementConfig::reset();
    ASSERT_TRUE(qrx::AchievementConfig()
                    .loadConfigWithText(R"(<AchievementConfig><AchievementGroup gid="0" name="G" icon="group_0.png">
          <Achievement uid="0" title="t" description="d" value="5" award="coin500" goal="1"/>
        </AchievementGroup></AchievementConfig>)")
                    .ok());
    manager().syncData();
    AchievementController::getInstance().addViewToStage();
    model().update("0", "0", 1);
    AchievementController::getInstance().showView();
    settle();
    press(*view().collectButton());
    settle();
    // The tier is marked although no payment is expected from "coin500"; left unmarked, it would
    // keep the panel waiting on the same award.
    EXPECT_TRUE(model().group("0").tier("0").collected());
    EXPECT_EQ(view().buttonStatus(), AchievementView::BUTTON_CLOSE);
}

}  // namespace

namespace {

TEST_F(CollectTest, TiersFinishingTogetherShareOneToastForThreeSeconds) {
    auto& hub = qrx::AchievementNotificationManager::getInstance();
    model().update("1", "0", 1);
    model().update("1", "1", 1);
    auto toast = hub.notification();
    ASSERT_TRUE(toast->showing());
    EXPECT_EQ(top->numChildren(), 1);
    EXPECT_EQ(toast->nameLine()->text(), model().group("1").tier("1").title());
    EXPECT_EQ(toast->badge()->frameIconUrl(), qrx::AchievementSymbolicIcon::SILVER_ICON_URL);
    // The toast is timed from its first showing: 2500 + 499 = 2999 ms is still inside the three
    // seconds and 3001 ms is past them. Had the rename restarted the clock, the toast would stay
    // up until 5500 ms.
    advance(2500);
    model().update("2", "0", 10);  // renames the toast, its time goes on
    EXPECT_EQ(toast->nameLine()->text(), model().group("2").tier("0").title());
    advance(499);
    EXPECT_TRUE(toast->showing());
    advance(2);
    EXPECT_FALSE(toast->showing());
}

TEST_F(CollectTest, TheTierMarksLoadAPictureOnlyWhenTheirStateChanges) {
    qrx::AchievementIconContainer block;
    block.setIconAddition(2);
    // The load counts are read after the first setting, so the checks below measure only what
    // later calls add.
    const int frame = block.symbolicIcon()->frameLoader()->loads();
    const int silver = block.mark(1)->loader()->loads(), gold = block.mark(2)->loader()->loads();
    block.setIconAddition(2);
    EXPECT_EQ(block.symbolicIcon()->frameLoader()->loads(), frame);
    // Going from 2 to 3 changes the frame and the gold mark, one load each; the silver mark was
    // already on at 2 and must not load again.
    block.setIconAddition(3);
    EXPECT_EQ(block.symbolicIcon()->frameLoader()->loads(), frame + 1);
    EXPECT_EQ(block.symbolicIcon()->frameIconUrl(), qrx::AchievementSymbolicIcon::GOLD_ICON_URL);
    EXPECT_EQ(block.mark(1)->loader()->loads(), silver);
    EXPECT_EQ(block.mark(2)->loader()->loads(), gold + 1);
    // Valid values run from 0, the lock, to 3, one for each tier; 4 is rejected and not clamped.
    EXPECT_THROW(block.setIconAddition(4), std::invalid_argument);
    // The group picture shows only inside a tier frame, not in the lock.
    block.setIconAddition(0);
    EXPECT_FALSE(block.symbolicIcon()->coreLoader()->visible());
}

}  // namespace
