// The super power-up picker with its tip over a cell, and the entrance
// showing the choice, in a 760 x 600 window, in English and Japanese.
#include <gtest/gtest.h>

#include "../../Game/WebRewards/RewardsFixture.h"
#include "Game/Classes/AssetEmbeds.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/SuperPowerUp/SuperPowerUpDialog.h"
#include "QLocalization/LocFixture.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "platform/display/TextField.h"
#include "support/WindowShot.h"

namespace {

// The parameter is the locale. RewardsFixture is already a test fixture, so only the parameter
// interface is mixed in.
class SuperPowerUpShot : public rewardstest::RewardsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Locale, fonts and localizer are set before the UI is created, so whatever it builds finds
    // them in place; en_US keeps the fixture's defaults.
    SuperPowerUpShot() {
        loadWebArt({"superPowerUpEntrance", "SuperPowerTips"});
        const std::string locale = GetParam();
        if (locale != "en_US") {
            norvo2::RadStage::local = locale;
            qrx::DialogArtSetup::installFonts(locale);
            localizer = loctest::localizerFromXml(qrxtest::readFile(QRX_ASSETS_DIR "/" + locale + ".xml"));
        }
        qrx::Global::ui = std::make_shared<qrx::UI>();
    }
    // Runs before the base fixture is torn down, so the global UI lets go while the driver and its
    // stage still exist.
    ~SuperPowerUpShot() override { qrx::Global::ui.reset(); }
    // Takes fractions of the bounds on the stage: an object at x 200 and 400 wide with fx 0.04 is
    // read at column 216.
    static uint32_t at(const qrxtest::Shot& shot, const platform::DisplayObject& o, double fx, double fy) {
        const auto r = o.getBounds(o.stage());
        return shot.at(r.x + r.width * fx, r.y + r.height * fy);
    }
};

}  // namespace

TEST_P(SuperPowerUpShot, PickerWithItsTipAndTheEntranceInTheWindow) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    auto window = qrxtest::hiddenWindow(driver.stagePtr());
    ASSERT_TRUE(window->ok()) << window->error();
    const std::string locale = GetParam();
    // Finds the first multiple of 10 that reaches level 5, whatever the level table says: if level
    // 5 began at 45, this would stop at 50.
    int xp = 0;
    while (qrx::GameConfig::getLevelByXP(xp) < 5) xp += 10;
    reachXp(xp);  // big finish (level 8) stays locked
    auto& entrance = qrx::UI::current()->superPowerUpEntrance();
    ASSERT_TRUE(entrance);
    // Centres the entrance on the 760 wide stage: a width of 200 gives x 280.
    entrance->setX((760 - entrance->width()) / 2);
    entrance->setY(520);
    driver.stage().addChild(entrance);
    tapOn(*entrance->okBtn);
    run(800);
    auto& d = *qrx::UI::current()->superPowerUpDialog();
    ASSERT_TRUE(d.stage());
    std::vector<qrx::PowerUpItem*> cells;
    for (const auto& o : d.list->displayedItems()) cells.push_back(dynamic_cast<qrx::PowerUpItem*>(o.get()));
    // Guards the fixed indexes 0 to 3 below.
    ASSERT_EQ(cells.size(), 4u);
    auto* finish = cells[0];  // super_big_finish
    auto* rush = cells[1];    // super_kalith_rush
    auto* freeze = cells[2];  // super_time_freeze
    // Bounds are taken in stage coordinates, as the pointer is moved on the stage; the point is
    // mid-cell, 20 below its top.
    auto b = freeze->mcTop->getBounds(&driver.stage());
    driver.move(b.x + b.width / 2, b.y + 20);
    driver.step();
    ASSERT_TRUE(d.tip()->parent());
    window->render();
    auto s1 = qrxtest::takeShot(*window, "web-super-power-up-picker-" + locale + "-760x600.png");
    ASSERT_TRUE(s1);
    EXPECT_EQ(at(*s1, *d.backing, 0.01, 0.5), 0x6B3F1Du) << "the picker's face";
    EXPECT_EQ(at(*s1, *rush->mcTop, 0.04, 0.5), 0xFFF4D6u) << "an open cell's top";
    EXPECT_NE(at(*s1, *finish->mcTop, 0.04, 0.5), 0xFFF4D6u) << "the locked cell is dimmed";
    // Three power-ups leave the last cell of the grid in place but with its top hidden.
    EXPECT_EQ(cells[3]->mcTop->visible(), false) << "the empty fourth cell";
    EXPECT_EQ(at(*s1, *d.tip()->backing, 0.03, 0.3), 0xFFF4D6u) << "the tip's face";
    // Outside the picker the backdrop darkens the stage.
    EXPECT_NE(s1->at(5, 5), 0x1E3A5Au);

    // Takes the pointer off the freeze cell before another one is picked.
    driver.move(5, 5);
    driver.step();
    tapOn(*rush->iconHolder);
    run(700);
    // The pick itself closes the picker; the second shot needs it gone, so this stops the test.
    ASSERT_FALSE(d.stage());
    window->render();
    auto s2 = qrxtest::takeShot(*window, "web-super-power-up-entrance-" + locale + "-760x600.png");
    ASSERT_TRUE(s2);
    EXPECT_EQ(at(*s2, *entrance, 0.6, 0.1), 0x6B3F1Du) << "the entrance's face";
    EXPECT_TRUE(entrance->imgSelected->visible());
    // The same pixel differed from this colour while the picker was open.
    EXPECT_EQ(s2->at(5, 5), 0x1E3A5Au) << "the backdrop went with the picker";
}

// Each locale runs as its own test with a new fixture, and its name in the file names keeps the
// shots apart.
INSTANTIATE_TEST_SUITE_P(Locales, SuperPowerUpShot, ::testing::Values("en_US", "ja_JP"));
