#include "Game/Display/DialogUtil.h"
#include "Game/Display/Dialogs/MSC/MSCPanel.h"
#include "Game/Display/Dialogs/NPS/NPSSurveyDialog_iOS_iPhone.h"
#include "Game/Display/ui/UI.h"
#include "Game/Settings/SettingsFixture.h"
#include "QLocalization/QLoc.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "support/TestWiring.h"

namespace {

struct PanelsTest : settingstest::SettingsFixture {
    PanelsTest() : SettingsFixture({"MSCPanel", "NPSSurveyDialog"}) {
        qrx::UI::SIZE_NORMAL = {480, 800};
        top->setName(qrx::UI::TOP_LAYER_NAME);
        driver.stage().addChild(home);
        driver.stage().addChild(top);
        qrx::Global::stage = &driver.stage();
        qrx::DialogUtil::homePage().install(qrxtest::wiringKey(), [this] { return home.get(); });
        qrx::Global::ui = std::make_shared<qrx::UI>();  // the lock acts once the HUD controller exists
    }
    ~PanelsTest() override {
        qrx::Global::ui.reset();
        qrx::Global::stage = nullptr;
    }
    bool homeTakesInput() const { return home->mouseEnabled() && home->mouseChildren(); }
    void tapOn(const platform::DisplayObject& o) {
        auto b = o.getBounds(&driver.stage());
        driver.press(b.x + b.width / 2, b.y + b.height / 2);
        driver.release(b.x + b.width / 2, b.y + b.height / 2);
    }
    std::shared_ptr<platform::Sprite> home = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> top = std::make_shared<platform::Sprite>();
};

}  // namespace

// The inbox strip sits centred at the top of the top layer, locks the home page, and its close runs
// the opener's callback once per opening.
TEST_F(PanelsTest, InboxStripRunsItsCloseCallbackOncePerOpening) {
    auto panel = platform::ArtLibrary::getInstance().createAs<qrx::MSCPanel>("MSCPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->close_Btn, nullptr);
    int calls = 0;
    panel->closeCallback = [&] { ++calls; };
    panel->show();
    EXPECT_EQ(panel->parent(), top.get());
    EXPECT_NEAR(panel->x(), (480 - panel->width()) / 2, 1e-9);
    EXPECT_EQ(panel->y(), 0);
    EXPECT_FALSE(homeTakesInput());
    tapOn(*panel->close_Btn);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_FALSE(panel->visible());
    EXPECT_TRUE(homeTakesInput());
    // A second opening without a new callback closes without calling anything.
    panel->show();
    panel->show();
    EXPECT_EQ(top->numChildren(), 1) << "opened twice, on the layer once";
    tapOn(*panel->close_Btn);
    EXPECT_EQ(calls, 1);
    // The lock is one switch: closing lifts it even while another modal dialog holds it.
    qrx::DialogUtil::getInstance().popModalDialog();
    panel->show();
    panel->onClose();
    EXPECT_TRUE(homeTakesInput());
}

// The strip reads as the inbox in the player's language, and says so when
// no page could come.
TEST_F(PanelsTest, InboxStripHasALocalisedTitleAndANoConnectionLine) {
    auto panel = platform::ArtLibrary::getInstance().createAs<qrx::MSCPanel>("MSCPanel");
    ASSERT_TRUE(panel && panel->titleTxt && panel->offlineTxt);
    EXPECT_EQ(panel->titleTxt->text(), QLocalization::QLoc::t("Dialogs", "UI_Dialog_MSC_Title"));
    EXPECT_NE(panel->titleTxt->text(), "title");
    panel->show();
    EXPECT_FALSE(panel->offlineTxt->visible());
    panel->setOffline(true);
    EXPECT_TRUE(panel->offlineTxt->visible());
    EXPECT_EQ(panel->offlineTxt->text(), QLocalization::QLoc::t("Dialogs", "PopNativeNoNetworkMessage"));
    // Below the strip, inside the screen's width.
    const auto b = panel->offlineTxt->getBounds(&driver.stage());
    EXPECT_GE(b.x, 0);
    EXPECT_LE(b.x + b.width, 480);
    EXPECT_GE(b.y, panel->close_Btn->getBounds(&driver.stage()).y + panel->close_Btn->height());
}

// The survey panel waits off to the right for 0.5 s, arrives centred 0.5 s later, and locks the home
// page from the moment it is shown.
TEST_F(PanelsTest, SurveyPanelSlidesInAfterItsDelayAndClosesUnlocked) {
    auto panel =
        platform::ArtLibrary::getInstance().createAs<qrx::NPSSurveyDialog_iOS_iPhone>("NPSSurveyDialog_iOS_iPhone");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->closeBtn, nullptr);
    panel->setUrl("https://survey.example.com/q");
    EXPECT_EQ(panel->url(), "https://survey.example.com/q");
    panel->show();
    EXPECT_EQ(panel->parent(), top.get());
    EXPECT_FALSE(homeTakesInput());
    advance(490);
    EXPECT_EQ(panel->x(), 960);
    advance(520);
    EXPECT_NEAR(panel->x(), (480 - panel->width()) / 2, 1e-6);
    tapOn(*panel->closeBtn);
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_TRUE(homeTakesInput());
}
