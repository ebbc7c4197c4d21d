#include <gtest/gtest.h>

#include "../../Game/WebDialogs/WebDialogsFixture.h"
#include "Game/Display/Dialogs/Ask/AskForHelpDialog.h"
#include "Game/Display/ScreenClasses.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Guide/Dialogs/OutOfEnergyDialog.h"
#include "config/ClassRegistry.h"
#include "support/WindowShot.h"

namespace {

class WebDialogsShot : public webdialogtest::WebDialogsTest {
protected:
    WebDialogsShot() { qrx::registerDialogClasses(qrx::ClassRegistry::instance()); }
    /// The colour at a fraction of a display object's box on the stage.
    uint32_t at(const qrxtest::Shot& shot, const platform::DisplayObject& o, double fx, double fy) {
        const auto r = o.getBounds(&driver.stage());
        return shot.at(r.x + r.width * fx, r.y + r.height * fy);
    }
};

constexpr uint32_t FACE = 0x3B2A1C;
constexpr uint32_t GREEN = 0x3FA34D;

}  // namespace

// The ask for a missing treasure and the tutorial's energy offer in a
// 760 x 600 window, over their backdrops: panel, texts and buttons where the
// player sees them.
TEST_F(WebDialogsShot, AnAskAndTheEnergyOfferInTheWindow) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    auto window = qrxtest::hiddenWindow(driver.stagePtr());
    ASSERT_TRUE(window->ok()) << window->error();
    auto back = std::make_shared<platform::Sprite>();
    back->graphics().beginFill(0x1E3A5A);
    back->graphics().drawRect(0, 0, 760, 600);
    back->graphics().endFill();
    driver.stage().addChildAt(back, 0);

    auto ask = open<qrx::AskForHelpDialog>(
        "AskForHelpDialog",
        qrx::AskForHelpDialog::Data{"FireBall", "treasure1", "Your friends can send you what you need.", 2, {}});
    ASSERT_TRUE(ask);
    window->render();
    auto s1 = qrxtest::takeShot(*window, "web-ask-for-help-760x600.png");
    ASSERT_TRUE(s1);
    EXPECT_EQ(at(*s1, *ask, 0.02, 0.5), FACE) << "the panel's face";
    EXPECT_EQ(at(*s1, *ask->buyBtn, 0.9, 0.5), GREEN) << "the cash Buy";
    EXPECT_FALSE(ask->btnBuyCoin->visible());
    // Outside the panel the backdrop darkens the page.
    EXPECT_NE(s1->at(20, 580), 0x1E3A5Au);
    EXPECT_NE(s1->at(20, 580), 0x000000u);
    ask->close();
    run(0.7);

    auto offer = std::dynamic_pointer_cast<qrx::OutOfEnergyDialog>(
        qrx::ClassRegistry::instance().get("OutOfEnergyDialog").create<norvo2::QBaseDialog>());
    ASSERT_TRUE(offer);
    engine::PopupQueueManager::getInstance().showDialog(offer, false);
    run(0.6);
    window->render();
    auto s2 = qrxtest::takeShot(*window, "web-energy-offer-760x600.png");
    ASSERT_TRUE(s2);
    EXPECT_EQ(at(*s2, *offer, 0.02, 0.5), FACE);
    EXPECT_EQ(at(*s2, *offer->okBtn, 0.9, 0.5), GREEN) << "the price button";
    EXPECT_NEAR(offer->x(), 100, 0.01);
}
