// The power-up unlock popup in the window after a round that opened a
// power-up: panel, picture, texts and OK drawn at both screen classes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Game/Classes/GameBoard.h"
#include "Game/Display/Dialogs/PowerUpUnlock/PowerUpUnlock_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Global.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/gpu/PngCodec.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

namespace {
class UnlockWindow : public ::testing::TestWithParam<std::pair<int, int>> {};
}  // namespace

TEST_P(UnlockWindow, TheUnlockPopupBeforeTheSelection) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    const auto [w, h] = GetParam();
    qrxtest::GameChain chain(w, h, std::nullopt, 2);
    ASSERT_TRUE(chain) << chain.error;
    platform::SdlBackend::Options opt;
    opt.hidden = true;
    opt.rendererFlags = SDL_RENDERER_SOFTWARE;
    platform::SdlBackend backend(chain.stage, opt);
    ASSERT_TRUE(backend.ok()) << backend.error();
    ASSERT_TRUE(chain.runUntil(
        [&] {
            auto* s = chain.app->scene();
            if (s && s->GameState() == qrx::GameBoard::GAME_STARTED && qrx::GemBoxModel::timeLeft <= 2)
                qrx::GemBoxModel::kalithGemNumber = 25;
            return qrx::PowerUpUnlock_iOS_iPhone::shownInstance() != nullptr;
        },
        10000))
        << "no unlock popup";
    auto popup = qrx::PowerUpUnlock_iOS_iPhone::shownInstance();
    for (int i = 0; i < 45; ++i) chain.frame();  // past its slide-in
    ASSERT_TRUE(popup->mouseChildren()) << "it takes input once it has arrived";

    qrxtest::TempDir dir;
    const std::string name = "unlock-" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    const auto path = (dir / name).string();
    ASSERT_TRUE(backend.saveScreenshot(path));
    if (const char* keep = std::getenv("QRX_KEEP_SHOTS"))
        std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    auto png = platform::gpu::decodePng(qrxtest::TempDir::read(path));
    ASSERT_TRUE(png);
    auto at = [&](const platform::Rectangle& r, double fx, double fy) {
        const auto x = static_cast<size_t>(r.x + r.width * fx), y = static_cast<size_t>(r.y + r.height * fy);
        return png->argb[y * png->width + x] & 0xFFFFFF;
    };
    const auto panel = popup->getBounds(chain.stage.get());
    EXPECT_GT(panel.x, 0);
    EXPECT_LT(panel.x + panel.width, w) << "at rest in the middle";
    EXPECT_EQ(at(panel, 0.03, 0.6), 0x46311Fu) << "the panel's face";
    // The starfall's picture: a yellow gem in the frame's middle.
    auto icon = popup->unlockImage->getChildByName(qrx::PowerUpUnlock_iOS_iPhone::ICON_NAME);
    ASSERT_NE(icon, nullptr);
    const uint32_t c = at(icon->getBounds(chain.stage.get()), 0.5, 0.62);
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    EXPECT_TRUE(r > 150 && g > 150 && b < 110) << std::hex << c;
    EXPECT_NE(popup->tipTxt->text().find("Starfall"), std::string::npos) << popup->tipTxt->text();
    EXPECT_TRUE(popup->okButton->visible());
}

INSTANTIATE_TEST_SUITE_P(BothScreenClasses, UnlockWindow,
                         ::testing::Values(std::make_pair(480, 800), std::make_pair(720, 1280)));
