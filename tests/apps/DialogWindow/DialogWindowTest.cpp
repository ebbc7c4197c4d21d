/*
 * Boots the game chain on an 800x480 stage, adds one dialog to it and checks that dialog in two
 * ways: by colours sampled from a shot of a hidden window, and by pointer events injected into the
 * stage. Both take their points from the dialog's position and its buttons' bounds, so layout has
 * to run first.
 */
#include <gtest/gtest.h>

#include "config/Global.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/gpu/GpuLayer.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/WindowShot.h"

// The real start-up loads the built dialog art; a dialog made from it shows
// in the window, lays out on the stage's centre and closes from its button.
TEST(DialogWindow, TheGenericDialogShowsAndClosesInTheWindow) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    // Declared before the chain, so it is destroyed after it.
    qrxtest::ProcessReset reset;
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    qrxtest::GameChain chain(800, 480);
    ASSERT_TRUE(chain) << chain.error;
    auto& stage = chain.stage;
    ASSERT_TRUE(chain.runUntil([] { return qrx::Global::initComplete; }, 600));
    ASSERT_TRUE(platform::ArtLibrary::getInstance().has("Android/assets/rad_kalith_dialog/ShareButton-800x480.qxa"));

    auto dialog = platform::ArtLibrary::getInstance().createAs<norvo2::QBaseDialog>("GenericDialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->titleTxt);
    dialog->titleTxt->setText("Treasure Found");
    dialog->namedAs<platform::TextField>("bodyTxt")->setText("Dig deeper to find the treasure!");
    stage->addChild(dialog);
    dialog->doLayout();
    int closes = 0;
    auto c = dialog->addEventListener(platform::Event::CLOSE, [&](platform::Event&) { ++closes; });

    auto backend = qrxtest::hiddenWindow(stage);
    ASSERT_TRUE(backend->ok()) << backend->error();
    for (int i = 0; i < 3; ++i) chain.frame();
    auto shot = qrxtest::takeShot(*backend, "dialog.png");
    ASSERT_TRUE(shot);
    // Stage coordinates index the shot unscaled, so the two must match pixel for pixel.
    auto at = [&](double x, double y) { return shot->at(x, y); };
    // The panel's face, its green OK button and its red close disc.
    EXPECT_EQ(at(dialog->x() + 30, dialog->y() + 150), 0x46311Fu);
    auto ok = dialog->named("okBtn")->getBounds(stage.get());
    const uint32_t green = at(ok.x + ok.width / 2, ok.y + ok.height - 6);
    // Pixels are 0xRRGGBB: the panel's 0x46311F has green 0x31, or 49, so a sample that missed the
    // button and hit the panel fails.
    EXPECT_GT((green >> 8) & 0xFF, 120u);
    auto close = dialog->closeBtn->getBounds(stage.get());
    const uint32_t red = at(close.x + 8, close.y + close.height / 2);
    EXPECT_GT((red >> 16) & 0xFF, 150u);

    // Presses the very point sampled as red above.
    stage->injectPointer(platform::Stage::Pointer::Move, close.x + 8, close.y + close.height / 2);
    stage->injectPointer(platform::Stage::Pointer::Down, close.x + 8, close.y + close.height / 2);
    stage->injectPointer(platform::Stage::Pointer::Up, close.x + 8, close.y + close.height / 2);
    // An exact count, so a click that closes twice fails too.
    EXPECT_EQ(closes, 1);
}
