#include <gtest/gtest.h>

#include "Game/Display/UIManager.h"
#include "Game/Display/UIManager_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/QCommonToggleButton.h"
#include "Game/Display/ui/SettingsPanel.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/WindowShot.h"

// After the real start-up, the settings panel built from the shipped art shows
// its texts, switches and buttons in a 480 x 800 window.
TEST(SettingsWindow, ThePanelDrawsItsSwitchesAndTextsInThePhoneWindow) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    qrxtest::GameChain chain(480, 800);
    ASSERT_TRUE(chain) << chain.error;
    auto& stage = chain.stage;
    // A fresh device is a new user, whose settings art comes in the second start-up phase.
    ASSERT_TRUE(chain.runUntil(
        [] {
            return qrx::Global::initComplete &&
                   qrx::UIManager::getInstance().packageArrived(qrx::UIManager_iOS_iPhone::RAD_PANEL_SETTINGS_URL);
        },
        900));

    // The panel the bottom bar asks the dialog registry for, once its package has arrived.
    std::shared_ptr<qrx::SettingsPanel> panel;
    ASSERT_TRUE(chain.runUntil(
        [&] {
            panel = qrx::UIManager::getInstance().getSingleDialogAs<qrx::SettingsPanel>("SettingsPanel");
            return panel != nullptr;
        },
        1200));
    // Where the bottom bar puts it: DIALOG_HEIGHT base units above the bar (about 80 px high here).
    stage->addChild(panel);
    panel->setX(0);
    panel->setY(800 - 80 - qrx::SettingsPanel::DIALOG_HEIGHT * qrx::Defines::Offset_Ratio);
    panel->show();
    EXPECT_EQ(panel->soundTxt->text(), "Sound effects");
    EXPECT_NE(panel->aboutBottomTxt->text().find(qrx::Defines::appVersion), std::string::npos);

    auto window = qrxtest::hiddenWindow(stage);
    auto& backend = *window;
    ASSERT_TRUE(backend.ok()) << backend.error();
    for (int i = 0; i < 3; ++i) chain.frame();
    auto shot = qrxtest::takeShot(backend, "settings.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 480);
    auto at = [&](const platform::Point& p) { return shot->at(p.x, p.y); };
    // A switch that is on shows green; the panel's face is its brown.
    ASSERT_TRUE(panel->checkboxSound->isToggled());
    const uint32_t on = at(panel->checkboxSound->localToGlobal({14, 16}));
    EXPECT_GT((on >> 8) & 0xFF, 120u) << std::hex << on;
    EXPECT_EQ(at(panel->localToGlobal({8, 300})), 0x46311Fu);
    // Texts draw: the light pixels of the first row's label.
    auto label = panel->soundTxt->getBounds(stage.get());
    int light = 0;
    for (int x = static_cast<int>(label.x); x < static_cast<int>(label.x + 120); ++x)
        for (int y = static_cast<int>(label.y); y < static_cast<int>(label.y + label.height); ++y)
            if ((at({static_cast<double>(x), static_cast<double>(y)}) & 0xFF) > 200) ++light;
    EXPECT_GT(light, 40);
}
