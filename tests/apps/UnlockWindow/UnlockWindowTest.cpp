// The power-up unlock popup in the window after a round that opened a
// power-up: panel, picture, texts and OK drawn at both screen classes.
#include <gtest/gtest.h>

#include "Game/Classes/GameBoard.h"
#include "Game/Display/Dialogs/PowerUpUnlock/PowerUpUnlock_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/WindowShot.h"

namespace {
// Steps the game through a GameChain until the unlock popup is on show, then checks it both as
// objects (bounds, text, visibility) and as pixels of a picture taken from a hidden window. The
// parameter pair is the stage's width and height, so one body runs at 480x800 and 720x1280. The
// round's outcome is steered through the static GemBoxModel, which the polling predicate writes to
// while it waits.
class UnlockWindow : public ::testing::TestWithParam<std::pair<int, int>> {};
}  // namespace

TEST_P(UnlockWindow, TheUnlockPopupBeforeTheSelection) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    const auto [w, h] = GetParam();
    qrxtest::GameChain chain(w, h, std::nullopt, 2);  // the unattended run presses what leads on
    ASSERT_TRUE(chain) << chain.error;
    auto window = qrxtest::hiddenWindow(chain.stage);
    ASSERT_TRUE(window->ok()) << window->error();
    ASSERT_TRUE(chain.runUntil(
        [&] {
            auto* s = chain.app->scene();
            // Written late, and again on each poll while timeLeft is 2 or less, so it replaces
            // whatever the round has counted by then.
            if (s && s->GameState() == qrx::GameBoard::GAME_STARTED && qrx::GemBoxModel::timeLeft <= 2)
                qrx::GemBoxModel::kalithGemNumber = 25;  // past the starfall's 20
            return qrx::PowerUpUnlock_iOS_iPhone::shownInstance() != nullptr;
        },
        10000))
        << "no unlock popup";
    auto popup = qrx::PowerUpUnlock_iOS_iPhone::shownInstance();
    for (int i = 0; i < 45; ++i) chain.frame();  // past its slide-in
    ASSERT_TRUE(popup->mouseChildren()) << "it takes input once it has arrived";

    auto shot = qrxtest::takeShot(*window, "unlock-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    ASSERT_TRUE(shot);
    // Asked for in the stage's space, so the numbers serve directly as picture pixels: a panel at
    // x 40 and 400 wide would be sampled at 40 + 12 = 52.
    const auto panel = popup->getBounds(chain.stage.get());
    EXPECT_GT(panel.x, 0);
    EXPECT_LT(panel.x + panel.width, w) << "at rest in the middle";
    EXPECT_EQ(shot->at(panel.x + panel.width * 0.03, panel.y + panel.height * 0.6), 0x46311Fu) << "the panel's face";
    // The starfall's picture: a yellow gem in the frame's middle.
    auto icon = popup->unlockImage->getChildByName(qrx::PowerUpUnlock_iOS_iPhone::ICON_NAME);
    ASSERT_NE(icon, nullptr);
    const auto box = icon->getBounds(chain.stage.get());
    const uint32_t c = shot->at(box.x + box.width * 0.5, box.y + box.height * 0.62);
    // Splits 0xRRGGBB into its channels. Yellow is high red and green with low blue, so 0xF0D020
    // (240, 208, 32) passes; limits rather than an exact value leave room for shading.
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    EXPECT_TRUE(r > 150 && g > 150 && b < 110) << std::hex << c;
    EXPECT_NE(popup->tipTxt->text().find("Starfall"), std::string::npos) << popup->tipTxt->text();
    EXPECT_TRUE(popup->okButton->visible());
}

INSTANTIATE_TEST_SUITE_P(BothScreenClasses, UnlockWindow,
                         ::testing::Values(std::make_pair(480, 800), std::make_pair(720, 1280)));
