// The browser's level-up announcement: its two courses, Share, and the
// tutorial's level paying its awards once.
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/LevelUp/LevelUpDialog.h"
#include "RewardsFixture.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

using qrx::LevelUpDialog;

namespace {

/// The shipped configuration without level 5's awards: a level with no reward to show
/// (no power-up opens at it either).
std::string withoutLevel5Awards() {
    std::string c = rewardstest::shippedConfig();
    const std::string row =
        R"(<Property level="5"><Item name="coin" num="200"/><Item name="cash" num="2"/></Property>)";
    const auto at = c.find(row);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) c.erase(at, row.size());
    return c;
}

class LevelUp : public rewardstest::RewardsFixture {
protected:
    explicit LevelUp(const std::string& config = rewardstest::shippedConfig()) : RewardsFixture(config) {
        loadWebArt({"levelUp", "LevelUpsFireworks"});
    }
    /// The tutorial's way: made, filled, shown at once over what is shown.
    std::shared_ptr<LevelUpDialog> open(int xp) {
        reachXp(xp);
        auto d = LevelUpDialog::forTutorial(static_cast<int>(player().level()));
        EXPECT_TRUE(d);
        if (!d) return d;
        conns += d->addEventListener(platform::Event::CLOSE, [this](platform::Event&) { ++closes; });
        engine::PopupQueueManager::getInstance().showDialog(d, false);
        return d;
    }
    bool rewardShown(LevelUpDialog& d) { return d.itemUnlock && d.itemUnlock->visible() && !d.levelMC->visible(); }
    int closes = 0;
};

class LevelUpWithoutAward : public LevelUp {
protected:
    LevelUpWithoutAward() : LevelUp(withoutLevel5Awards()) {}
};

}  // namespace

TEST_F(LevelUp, AnAwardShowsApplauseThenTheRewardAndClosesByItself) {
    // Level 3 (50 experience): 160 coins and 5 energy; no power-up opens at it.
    auto d = open(50);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->unlockItems());
    EXPECT_EQ(d->descTxt->text(), "You won 160 Coins!");
    EXPECT_TRUE(playing(qrx::Sounds::NAME_QRX_SFX_Celebration_Generic_Fanfare));
    EXPECT_TRUE(driver.stage().getChildByName(LevelUpDialog::FIREWORK_NAME));
    run(1400);
    EXPECT_FALSE(playing(qrx::Sounds::NAME_QRX_SFX_Celebration_Generic_Applause));
    run(200);
    EXPECT_TRUE(playing(qrx::Sounds::NAME_QRX_SFX_Celebration_Generic_Applause));
    run(800);  // 2.4 s
    EXPECT_FALSE(rewardShown(*d));
    run(200);
    EXPECT_TRUE(rewardShown(*d));
    auto* view = dynamic_cast<qrx::ItemUnLockComponent*>(d->itemUnlock->getChildByName("animationMC").get());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->valueTxt->text(), "160");
    EXPECT_FALSE(d->share_btn->visible());
    EXPECT_FALSE(d->closeBtn->visible());
    run(1800);  // 4.4 s
    EXPECT_EQ(closes, 0);
    run(200);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(driver.stage().getChildByName(LevelUpDialog::FIREWORK_NAME));
    EXPECT_TRUE(d->stage()) << "it stays in place for 0.5 s";
    run(600);
    EXPECT_FALSE(d->stage());
}

TEST_F(LevelUp, APowerUpOpenedAtTheLevelShowsNoCount) {
    // Level 6 (200 experience) opens "SplatterBomb" (at 200); its awards are not the view's.
    auto d = open(200);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->descTxt->text(), "You unlocked Splatter!");
    run(2600);
    auto* view = dynamic_cast<qrx::ItemUnLockComponent*>(d->itemUnlock->getChildByName("animationMC").get());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->valueTxt->text(), "");
    EXPECT_EQ(d->titleTxt->text(), "Your reward!");
}

TEST_F(LevelUpWithoutAward, ShareAndCloseComeAt1_5sAndSharePostsTheLevel) {
    // Level 5 (140 experience).
    auto d = open(140);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->unlockItems());
    run(1400);
    EXPECT_FALSE(d->share_btn->visible());
    run(200);
    EXPECT_TRUE(d->share_btn->visible());
    EXPECT_TRUE(d->closeBtn->visible());
    run(5000);
    EXPECT_EQ(closes, 0) << "without a reward it waits for the player";
    tapOn(*d->share_btn);
    EXPECT_EQ(closes, 1);
    ASSERT_TRUE(pageFeeds(1));
    const auto f = feeds();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].first, "level_up");
    EXPECT_EQ(f[0].second["level"], 5);
}

TEST_F(LevelUp, TheTutorialsLevelPaysItsAwardsOnce) {
    reachXp(50);
    const double gold = player().gold(), energy = player().energy();
    auto d = LevelUpDialog::forTutorial(3);
    ASSERT_TRUE(d);
    EXPECT_EQ(player().gold(), gold + 160);
    EXPECT_EQ(player().energy(), energy + 5);
    // The combo's level step for the same level, and the tutorial again, pay nothing.
    EXPECT_FALSE(qrx::LevelAwards::grantOnce(3));
    LevelUpDialog::forTutorial(3);
    EXPECT_EQ(player().gold(), gold + 160);
    // A later level still pays.
    EXPECT_TRUE(qrx::LevelAwards::grantOnce(4));
    EXPECT_EQ(player().gold(), gold + 340);
}
