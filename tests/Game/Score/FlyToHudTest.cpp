// The fly-to-bar animator against a headless stage: pictures leave, land on
// the right bar icon, squeeze it back to its resting place, and each flight
// calls back once after its own fifth landing.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "Game/Classes/AssetEmbeds.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Display/Dialogs/FlyToHUDAnimationUtil.h"
#include "config/Global.h"
#include "platform/display/Sprite.h"
#include "support/ProcessReset.h"
#include "support/StageDriver.h"
#include "support/TestWiring.h"

namespace {

using qrx::FlyToHUDAnimationUtil;

struct FlyToHudTest : qrxtest::ProcessReset, ::testing::Test {
    FlyToHudTest() {
        qrx::EmbeddedArt::assetsClass() = {qrx::AssetEmbeds::phone800x480()};
        // A plain pointer into `driver`; the destructor clears it before the driver goes.
        qrx::Global::stage = &driver.stage();
        bar = std::make_shared<platform::Sprite>();
        bar->setX(100);
        bar->setY(10);
        driver.stage().addChild(bar);
        double x = 0;
        // Icons are 30 wide and sit 60 apart, at x 0, 60, 120 and 180 inside the bar. With the bar
        // at (100, 10), `cash` is at (160, 15) on the stage, so each kind has a distinct target.
        for (const char* name : {"gold", "cash", "treasure1", "treasure2"}) {
            auto icon = std::make_shared<platform::Sprite>();
            icon->graphics().beginFill(0xFFFFFF);
            icon->graphics().drawRect(0, 0, 30, 30);
            icon->setX(x);
            icon->setY(5);
            x += 60;
            bar->addChild(icon);
            icons[name] = icon;
        }
        // Looks the name up at the time of the call, so a test can take an icon away by erasing it
        // from `icons`; an unknown name gives null.
        FlyToHUDAnimationUtil::barIcon().install(qrxtest::wiringKey(), [this](const std::string& n) {
            auto it = icons.find(n);
            return it == icons.end() ? nullptr : std::static_pointer_cast<platform::DisplayObject>(it->second);
        });
    }
    ~FlyToHudTest() override { qrx::Global::stage = nullptr; }
    /// Children of the stage other than the bar: the pictures in flight.
    size_t picturesInFlight() const { return static_cast<size_t>(driver.stagePtr()->numChildren() - 1); }

    qrxtest::StageDriver driver{480, 800};
    std::shared_ptr<platform::Sprite> bar;
    std::map<std::string, std::shared_ptr<platform::Sprite>> icons;
};

TEST_F(FlyToHudTest, EachKindLandsOnItsOwnIconAndTheIconComesBack) {
    for (auto [kind, icon] : std::map<std::string, std::string>{{FlyToHUDAnimationUtil::TYPE_GOLD, "gold"},
                                                                {FlyToHUDAnimationUtil::TYPE_CASH, "cash"},
                                                                {FlyToHUDAnimationUtil::TYPE_GREEN, "treasure1"},
                                                                {FlyToHUDAnimationUtil::TYPE_BLUE, "treasure2"}}) {
        int calls = 0;
        double minScale = 1;
        FlyToHUDAnimationUtil::getInstance().fly(kind, {240, 400}, [&] { ++calls; });
        EXPECT_EQ(picturesInFlight(), 5u) << kind;
        // 150 steps of 10 ms make 1.5 s, enough for a whole flight. The steps are small so that
        // the short squeeze is seen in between, while the other three icons must keep scale 1 at
        // each step.
        for (int t = 0; t < 150; ++t) {
            advance(10);
            for (auto& [n, o] : icons) {
                if (n != icon) {
                    EXPECT_DOUBLE_EQ(o->scaleX(), 1) << kind << " squeezed " << n;
                }
            }
            minScale = std::min(minScale, icons[icon]->scaleX());
        }
        EXPECT_LT(minScale, 0.8) << kind << " never squeezed its icon";
        EXPECT_EQ(calls, 1) << kind;
        EXPECT_EQ(picturesInFlight(), 0u) << kind;
        // The squeeze must leave no trace, or the icon would drift a little with each flight.
        EXPECT_DOUBLE_EQ(icons[icon]->scaleX(), 1);
        EXPECT_DOUBLE_EQ(icons[icon]->y(), 5) << "back at its resting place";
    }
}

TEST_F(FlyToHudTest, TheCallbackRunsOnceAfterTheFifthLanding) {
    int calls = 0;
    FlyToHUDAnimationUtil::getInstance().fly(FlyToHUDAnimationUtil::TYPE_CASH, {240, 400}, [&] { ++calls; });
    // The checks fall at 1.1 s, 1.25 s and 4.25 s: before the fifth landing, just after it, and
    // long after, when a repeated callback would show.
    advance(1100);
    EXPECT_EQ(calls, 0) << "before the fifth picture landed";
    advance(150);
    EXPECT_EQ(calls, 1) << "about 1.2 s after the call";
    advance(3000);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(FlyToHUDAnimationUtil::getInstance().flightsInAir(), 0u);
}

// A second flight while the first is in the air keeps both callbacks: each
// runs once, after the landings of its own flight.
TEST_F(FlyToHudTest, OverlappingFlightsEachCallBackOnce) {
    auto& util = FlyToHUDAnimationUtil::getInstance();
    int first = 0, second = 0;
    util.fly(FlyToHUDAnimationUtil::TYPE_GOLD, {240, 400}, [&] { ++first; });
    advance(500);
    util.fly(FlyToHUDAnimationUtil::TYPE_GOLD, {100, 600}, [&] { ++second; });
    EXPECT_EQ(util.flightsInAir(), 2u);
    // The first flight is now 1.25 s old and done, the second only 750 ms. Another 500 ms brings
    // the second to 1.25 s as well.
    advance(750);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "the first flight's landings counted for the second";
    advance(500);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(picturesInFlight(), 0u);
    EXPECT_DOUBLE_EQ(icons["gold"]->scaleX(), 1);
}

TEST_F(FlyToHudTest, KindsWithoutAPictureOrIconCallBackAtOnce) {
    int calls = 0;
    auto& util = FlyToHUDAnimationUtil::getInstance();
    // No time is advanced in this test, so each callback has to run inside fly() itself.
    util.fly(FlyToHUDAnimationUtil::TYPE_XP, {0, 0}, [&] { ++calls; });
    util.fly(FlyToHUDAnimationUtil::TYPE_ENERGY, {0, 0}, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    // The hook now returns null for `cash`, a kind that does have a picture, which separates a
    // missing icon from a missing picture.
    icons.erase("cash");
    util.fly(FlyToHUDAnimationUtil::TYPE_CASH, {0, 0}, [&] { ++calls; });
    EXPECT_EQ(calls, 3) << "a bar without the icon leaves nobody waiting";
    EXPECT_EQ(picturesInFlight(), 0u);
}

}  // namespace
