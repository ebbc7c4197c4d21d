/*
 * Shows a pause panel built from the art library, logs in through its strip with a pointer click
 * and reads the counters from the recorder. The panel is then closed and shown again twice to see
 * which counters grow.
 */
#include "Game/Display/Dialogs/PauseGame/PauseGameDialog.h"
#include "Game/Display/Dialogs/PauseGame/PauseGameLgoinFBTipEmptyContaner.h"
#include "Game/Display/Dialogs/PauseGame/PauseGameLoginFBViralComponent.h"
#include "Game/Display/Dialogs/RoundScreens.h"
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "ScreensFixture.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

// Logged out, the strip offers the login with its encouragement; a login it
// started shows a tip instead and is counted once, not again at later shows.
namespace {
class PauseStrip : public screenstest::ScreensTest {};
}  // namespace

TEST_F(PauseStrip, ItsLoginIsCountedOnce) {
    // The layer has to be on the stage under this name before show(), because the panel is hung
    // into it.
    auto layer = std::make_shared<platform::Sprite>();
    layer->setName("dialogs_layer");
    driver.stage().addChild(layer);
    auto panel = platform::ArtLibrary::getInstance().createAs<qrx::PauseGameDialog>("PauseGameDialog");
    ASSERT_TRUE(panel);
    auto& strip = *panel->tip;
    EXPECT_EQ(strip.tips().size(), 9u);
    // Set before the click, which asks the recorder for the login result.
    rec->loginSucceeds = true;
    panel->show();
    EXPECT_TRUE(strip.loginFBContainer->visible());
    EXPECT_FALSE(strip.loginedFBContainer->visible());
    EXPECT_EQ(strip.loginFBTipContainer->loginFBTip->text(),
              QLocalization::QLoc::t("Dialogs", "EncourageToLoginFBTip"));

    // The bounds are taken in stage coordinates, so the click lands on the button's centre.
    auto b = strip.loginFBBtn->getBounds(&driver.stage());
    driver.click(b.x + b.width / 2, b.y + b.height / 2);
    run(0.1);
    EXPECT_EQ(rec->only("count game_play|pause_panel|anonymous_user|login_fb").size(), 1u);
    EXPECT_EQ(rec->only("count facebook_login"),
              std::vector<std::string>{"count facebook_login|pause_panel|incentived||||1"});
    EXPECT_TRUE(strip.loginedFBContainer->visible());
    EXPECT_FALSE(strip.loginFBContainer->visible());
    const std::string tip = strip.loginedFBContainer->loginFBTip->text();
    // rfind with position 0 matches only at the start: the tip must begin with the "Tips" text.
    EXPECT_EQ(tip.rfind(QLocalization::QLoc::t("Dialogs", "Tips"), 0), 0u) << tip;

    // The first show was still anonymous, so these two give exactly two facebook_user views.
    for (int i = 0; i < 2; ++i) {
        panel->close();
        panel->show();
    }
    EXPECT_EQ(rec->only("count facebook_login").size(), 1u);
    EXPECT_EQ(rec->only("count game_play|pause_panel|facebook_user|view").size(), 2u);
}
