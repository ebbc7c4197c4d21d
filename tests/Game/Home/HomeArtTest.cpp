/*
 * Builds the home screens' art packages from their JSON descriptions, loads them into the shared
 * art library and creates the screens from it by class name. The first test checks that the parts
 * bound to C++ members are there, with their starting visibility and texts. The second puts a
 * screen on a stage and clicks through it. Class registration has to come before any screen is
 * created, since the library and the symbol registry are singletons that the fixture fills once
 * per test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Game/Display/DialogArtSetup.h"
#include "Game/Display/HomeClasses.h"
#include "Game/Display/HomeScreen_iOS_iPhone.h"
#include "Game/Display/LeaderBoard/LeaderBoardBoardButtons.h"
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "HomeFixture.h"
#include "QLocalization/QLoc.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"
#include "platform/art/SymbolRegistry.h"
#include "platform/display/TextField.h"
#include "support/FileText.h"

using namespace hometest;

namespace {

using qrxtest::readFile;

/// The shipped descriptions of the home screens' packages, built as the art tool builds them.
struct HomeArtTest : HomeFixture {
    HomeArtTest() {
        // Registration comes first, so that the names in the packages can lead to the C++ classes
        // that the tests cast to.
        qrx::DialogArtSetup::registerClasses();
        qrx::HomeClasses::registerArtClasses(platform::SymbolRegistry::getInstance());
        qrx::DialogArtSetup::installFonts("en_US");
        for (const char* name : {"HUD", "HUD_Below", "HomeScreen", "LeaderBoard_mobile"}) {
            auto p = platform::ArtPackage::fromDescription(
                readFile(std::string(QRX_ASSETS_DIR "/rad_kalith_dialog/src/") + name + ".json"));
            // A package that fails to build is reported by name and skipped, and the others still
            // load. The message after the check is evaluated only on failure, so error() is not
            // called on a good result.
            EXPECT_TRUE(p.ok()) << name << ": " << p.error().message;
            if (p.ok())
                platform::ArtLibrary::getInstance().load(std::string("assets/rad_kalith_dialog/") + name + ".qxa",
                                                         p->write(true));
        }
    }
    template <class T>
    std::shared_ptr<T> make(const std::string& cls) {
        // The result is null when the created object is not a T, so callers check it before use.
        return std::dynamic_pointer_cast<T>(platform::ArtLibrary::getInstance().create(cls));
    }
};

}  // namespace

// Every part the classes bind by name exists in the shipped art.
TEST_F(HomeArtTest, EveryNamedPartTheScreensBindIsInTheShippedArt) {
    auto resource = make<qrx::HUD_iOS_iPhone>("HUD_iOS_iPhone");
    ASSERT_NE(resource, nullptr);
    // The list holds the members' addresses, so no pointer is copied. A braced list needs one
    // element type, which is why the members in each loop share a type.
    for (auto* p : {&resource->goldTxt, &resource->cashTxt, &resource->energyTxt, &resource->levelTxt,
                    &resource->timeTxt, &resource->TreasureTxtGreen, &resource->TreasureTxtBlue})
        EXPECT_NE(*p, nullptr);
    for (auto* p : {&resource->coinComponent, &resource->cashComponent, &resource->energeComponent,
                    &resource->treasureGreenComponent, &resource->treasureBlueComponent, &resource->moveComponents,
                    &resource->timeBack, &resource->goldIcon, &resource->cashIcon})
        EXPECT_NE(*p, nullptr);
    EXPECT_NE(resource->energeIcon, nullptr);
    EXPECT_NE(resource->treasureIconGreen, nullptr);
    EXPECT_NE(resource->treasureIconBlue, nullptr);
    EXPECT_FALSE(resource->treasureGreenComponent->visible()) << "the green treasure waits for treasure mode";

    auto below = make<qrx::HUDBelowDialog>("HUDBelowDialog");
    ASSERT_NE(below, nullptr);
    for (auto* b : {&below->friendBtn, &below->dogBtn, &below->settingsBtn, &below->shoppingBtn, &below->close_Btn})
        EXPECT_NE(*b, nullptr);
    // The close button must exist but start hidden, so the loop above tests the pointer and not
    // its visibility.
    EXPECT_FALSE(below->close_Btn->visible());
    EXPECT_TRUE(platform::ArtLibrary::getInstance().hasDefinition("ButtonBackGround"));

    // Two art symbols share one C++ class, so both layouts must supply the same named parts.
    for (const char* cls : {"HomeScreen_iOS_iPhone", "HomeScreen_iOS_IPhone5"}) {
        auto screen = make<qrx::HomeScreen_iOS_iPhone>(cls);
        ASSERT_NE(screen, nullptr) << cls;
        EXPECT_NE(screen->loginButton, nullptr);
        // Parts whose text is read below use a fatal check, because going on would dereference
        // null.
        ASSERT_NE(screen->laterBtn, nullptr);
        ASSERT_NE(screen->freeTip, nullptr);
        ASSERT_NE(screen->loginTip, nullptr);
        // The expected text comes from the same localisation table at run time, so rewording an
        // entry does not break the test.
        EXPECT_EQ(screen->laterBtn->text(), QLocalization::QLoc::t("Dialogs", "later"));
        EXPECT_EQ(screen->loginTip->text(), QLocalization::QLoc::t("Dialogs", "loginFBTipOnHomeScreen"));
    }
    auto leader = make<qrx::LeaderBoardDialogMobile>("LeaderBoardDialogMobile");
    ASSERT_NE(leader, nullptr);
    ASSERT_NE(leader->btnPlay, nullptr);
    EXPECT_EQ(leader->btnPlay->text(), QLocalization::QLoc::t("Dialogs", "UI_Dialog_Home_Play"));
}

// The later button goes on as the device's user; for a returning player the leaderboard comes in.
TEST_F(HomeArtTest, LaterClosesTheFirstScreenIntoTheLeaderboardForAReturningPlayer) {
    // show() is given no parent, and the screen ends up in the layer with this name, so the layer
    // must be on the stage beforehand.
    auto top = std::make_shared<platform::Sprite>();
    top->setName(qrx::UI::TOP_LAYER_NAME);
    driver.stage().addChild(top);
    auto screen = make<qrx::HomeScreen_iOS_iPhone>("HomeScreen_iOS_iPhone");
    ASSERT_NE(screen, nullptr);
    // The player is marked as returning before the click, as this decides what follows the first
    // screen.
    qrx::Player::blob()->setIsNew(false);
    home->initMC();
    screen->show();
    // The second call must not add the screen again; the child count below stays at one.
    screen->show();
    EXPECT_EQ(top->numChildren(), 1) << "one screen on the top layer";
    // The point (20, 20) lies in the button's own coordinates and is converted because the click
    // is made in stage coordinates.
    auto p = screen->laterBtn->localToGlobal({20, 20});
    driver.click(p.x, p.y);
    // The local shared pointer keeps the screen alive after it leaves the layer, so its parent can
    // still be read.
    EXPECT_EQ(screen->parent(), nullptr);
    EXPECT_EQ(home->uiState(), qrx::McHome_iOS_iPhone::UI_STATE_LEADERBOARD);
}
