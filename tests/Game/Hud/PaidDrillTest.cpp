// The phone HUD's paid drill button against the real player record: the free
// drill, the price ladder, its guards, and the purchase prompt that holds the
// round until exactly one answer (or the time-out) comes.
#include <gtest/gtest.h>

#include "Game/Display/ui/HudBars.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/Init/SceneClasses.h"
#include "Game/Managers/DirectPurchaseManager.h"
#include "Game/Managers/NativeDialog.h"
#include "Game/Player/PlayerFixture.h"
#include "config/ClassRegistry.h"
#include "config/Defines.h"
#include "config/GameClassFactory.h"
#include "platform/gpu/Sprite.h"
#include "platform/tween/Tween.h"
#include "shell/GameClassFactory_Android.h"
#include "support/DialogPhone.h"
#include "support/GpuPress.h"
#include "support/TwoFrameAtlas.h"

namespace {

using qrx::DirectPurchaseManager;
using qrx::GemBoxModel;
using qrx::Global;
using qrx::UI_iOS_iPhone;

struct PaidDrillTest : playertest::PlayerFixture {
    PaidDrillTest() {
        startUp();
        qrx::Player::blob()->setIsNew(false);
        qrx::GameClassFactory::setInstance<qrx::GameClassFactory_Android>();
        qrx::registerSceneClasses(qrx::ClassRegistry::instance());
        // The button's two pictures, so that it has somewhere to be pressed.
        EXPECT_TRUE(qrxtest::registerTwoFrameAtlas("drill", "impulseButton_up", "impulseButton_down"));
        hud = qrx::GameClassFactory::getInstance().createInstanceByName<qrx::UI>("UI");
        // A running round that takes taps.
        GemBoxModel::timesUp = true;
        GemBoxModel::pauseGame = false;
        qrx::GemBoxState::inInitializing = false;
        GemBoxModel::setClickable(true);
        hud->onGameStateChange("started");
        phone().appearTimeBar();
        phone().enableImpulseButton();
        // The time bar's row on the GPU layer's stage, where the player presses it.
        gpu.start();
        gpu.nextFrame();
        gpu.stage().addChild(phone().timeBarContainer());
    }
    ~PaidDrillTest() override { UI_iOS_iPhone::PURCHASE_TIMEOUT_MS = 120000; }
    UI_iOS_iPhone& phone() { return dynamic_cast<UI_iOS_iPhone&>(*hud); }
    qrx::HudButton& button() { return *phone().getImpulesButton(); }
    /// A press where the button is drawn; a disabled button takes none.
    void press() { ASSERT_TRUE(qrxtest::pressOnGpu(button())); }
    qrxtest::DialogPhone device;  // the purchase prompts are the phone's native alerts
    std::shared_ptr<qrx::UI> hud;
    platform::gpu::GpuLayer gpu{[] { return std::make_shared<platform::gpu::Sprite>(); }, 480, 800};
};

TEST_F(PaidDrillTest, FreeDrillThenTheLadderUpTo124) {
    player().setCash(1000);
    ASSERT_FALSE(player().getOption(qrx::Defines::HAS_GOT_FREE_DRILL));
    EXPECT_EQ(button().captionSize(), 14);  // the free caption
    press();
    EXPECT_TRUE(player().getOption(qrx::Defines::HAS_GOT_FREE_DRILL));
    EXPECT_DOUBLE_EQ(player().cash(), 1000) << "the free drill costs nothing";
    EXPECT_EQ(button().caption(), "5");
    // Five paid drills: 5 + 9 + 18 + 32 + 65.
    const char* next[] = {"9", "18", "32", "65", "124"};
    for (int i = 0; i < 5; ++i) {
        press();
        EXPECT_EQ(button().caption(), next[i]) << i;
    }
    EXPECT_DOUBLE_EQ(player().cash(), 1000 - 129);
    EXPECT_EQ(button().captionSize(), 26);
    EXPECT_FALSE(button().enabled());
    press();  // disabled: nothing more is charged
    EXPECT_DOUBLE_EQ(player().cash(), 1000 - 129);
    EXPECT_EQ(phone().impulseTimes(), 5);
    // The next round starts at the first price again.
    phone().appearTimeBar();
    EXPECT_EQ(button().caption(), "5");
}

TEST_F(PaidDrillTest, GuardsRefuseThePressWithoutCharging) {
    player().setOption(qrx::Defines::HAS_GOT_FREE_DRILL, true);
    player().setCash(100);
    struct Guard {
        const char* name;
        void (*set)(bool);
    };
    const Guard guards[] = {
        {"paused", [](bool on) { GemBoxModel::pauseGame = on; }},
        {"drill running", [](bool on) { Global::isDrillRuning = on; }},
        {"friend drill", [](bool on) { qrx::GemBoxState::inFriendAiguill = on; }},
        {"drill-down", [](bool on) { qrx::GemBoxState::inDrilldown = on; }},
        {"clock stopped", [](bool on) { GemBoxModel::timesUp = !on; }},
        {"super gem", [](bool on) { qrx::GemBoxState::inSuperKalithCollectting = on; }},
        {"no taps", [](bool on) { GemBoxModel::setClickable(!on); }},
    };
    for (const Guard& g : guards) {
        g.set(true);
        press();
        g.set(false);
        EXPECT_DOUBLE_EQ(player().cash(), 100) << g.name;
        EXPECT_EQ(phone().impulseTimes(), 0) << g.name;
        EXPECT_EQ(phone().impulseBought(), 0) << g.name;
    }
    press();  // all clear: the drill is bought
    EXPECT_DOUBLE_EQ(player().cash(), 95);
}

TEST_F(PaidDrillTest, ShortOfCashPausesUntilOneAnswer) {
    player().setOption(qrx::Defines::HAS_GOT_FREE_DRILL, true);
    player().setCash(7);
    press();  // 5: affordable
    EXPECT_DOUBLE_EQ(player().cash(), 2);
    press();  // 9 with 2 cash: the prompt, round paused
    EXPECT_TRUE(phone().purchasePending());
    EXPECT_TRUE(GemBoxModel::pauseGame);
    EXPECT_EQ(phone().impulseTimes(), 2);
    // No store yet: a warning whose button declines.
    ASSERT_TRUE(qrx::NativeDialog::current());
    qrx::NativeDialog::answer(true);
    EXPECT_FALSE(phone().purchasePending());
    EXPECT_FALSE(GemBoxModel::pauseGame);
    EXPECT_DOUBLE_EQ(player().cash(), 2) << "declined: nothing charged";
    EXPECT_EQ(button().caption(), "9") << "the price stays";
}

TEST_F(PaidDrillTest, AStoreAnsweringTwiceOrNeverGivesOneAnswer) {
    player().setOption(qrx::Defines::HAS_GOT_FREE_DRILL, true);
    player().setCash(0);
    std::function<void(bool)> pending;
    DirectPurchaseManager::Store store;
    store.packs = [](bool) { return std::vector<DirectPurchaseManager::Pack>{{"cash_10", 10}}; };
    store.buy = [&](const DirectPurchaseManager::Pack&, std::function<void(bool)> done) { pending = done; };
    DirectPurchaseManager::getInstance().setStore(store);

    // Bought: the missing cash arrives, the price is charged, the round resumes.
    press();
    qrx::NativeDialog::answer(true);
    ASSERT_TRUE(pending);
    player().addCash(10, "purchase");
    pending(true);
    EXPECT_FALSE(GemBoxModel::pauseGame);
    EXPECT_DOUBLE_EQ(player().cash(), 5);
    EXPECT_EQ(phone().impulseSuccessTimes(), 1);
    // A second answer of the same purchase changes nothing.
    pending(true);
    pending(false);
    EXPECT_DOUBLE_EQ(player().cash(), 5);
    EXPECT_EQ(phone().impulseSuccessTimes(), 1);
    EXPECT_EQ(button().caption(), "9");

    // A store that never answers: the time-out resumes the round, uncharged.
    UI_iOS_iPhone::PURCHASE_TIMEOUT_MS = 3000;
    pending = nullptr;
    player().setCash(0);
    press();
    qrx::NativeDialog::answer(true);
    EXPECT_TRUE(GemBoxModel::pauseGame);
    frame(2900);
    EXPECT_TRUE(GemBoxModel::pauseGame);
    frame(200);
    EXPECT_FALSE(GemBoxModel::pauseGame);
    EXPECT_FALSE(phone().purchasePending());
    ASSERT_TRUE(pending);
    pending(true);  // too late: ignored
    EXPECT_DOUBLE_EQ(player().cash(), 0);
    EXPECT_EQ(phone().impulseSuccessTimes(), 1);
}

TEST_F(PaidDrillTest, PackIsTheSmallestAboveTheMissingCount) {
    const std::vector<DirectPurchaseManager::Pack> packs = {{"a", 10}, {"b", 50}, {"c", 25}};
    EXPECT_EQ(DirectPurchaseManager::choosePack(packs, 2).productId, "a");
    EXPECT_EQ(DirectPurchaseManager::choosePack(packs, 10).productId, "c");
    EXPECT_EQ(DirectPurchaseManager::choosePack(packs, 60).productId, "b");
    EXPECT_EQ(DirectPurchaseManager::choosePack({}, 5).quantity, 0);
}

}  // namespace
