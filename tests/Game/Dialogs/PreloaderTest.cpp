// The preloader's bar follows the start-up steps; the loading overlay takes
// every touch while it is up and keeps the user's balances out of the log
// unless the developer switch is on.
#include <gtest/gtest.h>

#include "DialogsFixture.h"
#include "Game/Classes/AssetEmbeds.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/Player.h"
#include "Game/Display/DialogArtSetup.h"
#include "Game/Display/Preloader_iOS_iPhone.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/LoadingViewManager.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "support/TestWiring.h"

using qrx::LoadingViewManager;
using qrx::Preloader_iOS_iPhone;

TEST(PreloaderBar, FillsByStepsForReturningAndNewUsers) {
    struct Case {
        int step;
        bool newUser;
        int noticedAt;
        double fraction;
    };
    // A returning user's bar is step / 24, held at 1 from there on. A new user's bar starts at
    // noticedAt / 24 and spreads the rest over the steps up to 23. Noticed at 6, it starts at 0.25
    // with 17 steps left, so step 14 gives 0.25 + 0.75 * 8 / 17, about 0.60. Noticed at 23 or
    // later no steps are left to divide by, and the bar is full.
    const Case cases[] = {
        {0, false, 0, 0.0},  {12, false, 0, 0.5}, {24, false, 0, 1.0}, {30, false, 0, 1.0},
        {6, true, 6, 0.25},  {23, true, 6, 1.0},  {30, true, 6, 1.0},  {6 + 17 / 2, true, 6, 0.25 + 0.75 * 8 / 17},
        {23, true, 23, 1.0}, {25, true, 25, 1.0}, {0, true, 0, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Preloader_iOS_iPhone::fraction(c.step, c.newUser, c.noticedAt), c.fraction, 1e-12)
            << "step " << c.step << " new " << c.newUser << " noticed at " << c.noticedAt;
}

class Overlay : public dialogstest::PhoneDialogs {
protected:
    Overlay() {
        qrx::UI::SIZE_NORMAL = qrx::UI::Size{480, 800};
        // The overlay is placed in the layer with this name, so the layer must be on the stage
        // before a test calls showLoading.
        top = std::make_shared<platform::Sprite>();
        top->setName(qrx::UI::TOP_LAYER_NAME);
        driver.stage().addChild(top);
        qrx::Global::ui = std::make_shared<qrx::UI>();
        qrx::DialogArtSetup::registerClasses();
        auto& home = LoadingViewManager::homePageInput();
        // The two hooks stand in for the home page's input: homeOn records which of them ran last.
        home.disableAll.install(qrxtest::wiringKey(), [this] { homeOn = false; });
        home.enableAll.install(qrxtest::wiringKey(), [this] { homeOn = true; });
    }
    int backs() const {
        int n = 0;
        // Counts the overlay's backdrops among the layer's direct children; more than one would
        // mean that repeated shows stack up.
        for (int i = 0; i < top->numChildren(); ++i) n += top->getChildAt(i)->name() == LoadingViewManager::BACK_NAME;
        return n;
    }
    std::shared_ptr<platform::Sprite> top;
    bool homeOn = true;
};

TEST_F(Overlay, TheNewUserModeStartsWhereTheBarStoodAndTheMaskFollows) {
    qrx::EmbeddedArt::assetsClass() = {qrx::AssetEmbeds::phone800x480()};
    qrx::AssetEmbeds::embeddedRoot = storage.path().string();  // no pictures there: placeholders
    // The preloader starts with a returning user, and the kind changes only after step 12, as when
    // the user's data arrives late.
    setNewUser(false);
    Preloader_iOS_iPhone p;
    ASSERT_NE(p.mMask, nullptr);
    // The mask starts one full bar width to the left of the bar and moves right by the shown
    // fraction of that width.
    const double left = p.mProgress->x() - p.mProgress->width();
    EXPECT_DOUBLE_EQ(p.mMask->x(), left) << "empty before the first step";
    p.onProgress(12);
    EXPECT_DOUBLE_EQ(p.shownFraction(), 0.5);
    EXPECT_DOUBLE_EQ(p.mMask->x(), left + 0.5 * p.mProgress->width());
    // The next step notices the change. At step 13 both rules give 13 / 24, about 0.54, so the bar
    // does not jump; the remaining 10 steps to 23 then fill it.
    setNewUser(true);
    p.onProgress(13);
    EXPECT_TRUE(p.newUserMode());
    EXPECT_EQ(p.stepOfUserInit(), 13);
    EXPECT_NEAR(p.shownFraction(), 13.0 / 24, 1e-12) << "continues from where it stood";
    p.onProgress(23);
    EXPECT_DOUBLE_EQ(p.shownFraction(), 1.0);
}

TEST_F(Overlay, ShowsAreNotCountedAndTheVeilTakesEveryTouch) {
    auto& m = LoadingViewManager::getInstance();
    m.showLoading();
    m.showLoading();
    EXPECT_TRUE(m.showing());
    EXPECT_EQ(backs(), 1);
    EXPECT_FALSE(homeOn);
    int below = 0;
    auto under = std::make_shared<platform::Sprite>();
    under->graphics().beginFill(0x00FF00);
    under->graphics().drawRect(0, 0, 480, 800);
    under->graphics().endFill();
    // Index 0 puts the sprite beneath all the others, and it fills the stage. A click that nothing
    // above takes is bound to reach it.
    driver.stage().addChildAt(under, 0);
    platform::ScopedConnection c =
        under->addEventListener(platform::MouseEvent::CLICK, [&](platform::Event&) { ++below; });
    driver.click(100, 700);
    EXPECT_EQ(below, 0);
    // A single hide ends both shows, so callers need not pair their calls.
    m.hideLoading();
    EXPECT_FALSE(m.showing());
    EXPECT_EQ(backs(), 0);
    EXPECT_TRUE(homeOn);
    driver.click(100, 700);
    EXPECT_EQ(below, 1);
    m.hideLoading();  // while down: nothing changes
    EXPECT_FALSE(m.showing());
}

TEST_F(Overlay, TheDeveloperLogCarriesBalancesOnlyWithTheSwitchOn) {
    auto& m = LoadingViewManager::getInstance();
    LoadingViewManager::developerLog() = false;
    m.showLoading();
    // A whole show and hide runs with the switch off, and not even a harmless line is written.
    m.hideLoading();
    EXPECT_TRUE(LoadingViewManager::developerLines().empty()) << "the user id and balances stay on the device";
    LoadingViewManager::developerLog() = true;
    m.showLoading();
    ASSERT_EQ(LoadingViewManager::developerLines().size(), 2u);
    // The state is logged before it changes: a show that starts from nothing reads false here, and
    // the hide below reads true.
    EXPECT_EQ(LoadingViewManager::developerLines()[0], "LoadingViewManager.showLoading showing=false");
    // Only the start of the second line is compared, since the rest depends on the user's data.
    EXPECT_EQ(LoadingViewManager::developerLines()[1].rfind("LoadingViewManager.showLoading ", 0), 0u);
    m.hideLoading();
    EXPECT_EQ(LoadingViewManager::developerLines()[2], "LoadingViewManager.hideLoading showing=true");
}

TEST_F(Overlay, WithoutTheTopLayerTheOverlayStaysDown) {
    // The fixture still owns the layer through top, so it is off the stage but not destroyed. A
    // show that finds no layer does nothing instead of failing, and the hide after it is harmless
    // too.
    driver.stage().removeChild(top.get());
    auto& m = LoadingViewManager::getInstance();
    m.showLoading();
    EXPECT_FALSE(m.showing());
    m.hideLoading();
    EXPECT_FALSE(m.showing());
}
