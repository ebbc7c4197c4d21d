#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Game/Classes/GameBoard.h"
#include "Game/Classes/GameBoard_iOS_iPhone.h"
#include "Game/Display/Dialogs/PauseGame/PauseGameDialog.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectionDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/RoundScreens.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Global.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/gpu/PngCodec.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

namespace {

struct Shot {
    std::unique_ptr<platform::gpu::PixelImage> png;
    uint32_t at(const platform::Rectangle& r, double fx, double fy) const {
        const auto x = static_cast<size_t>(r.x + r.width * fx), y = static_cast<size_t>(r.y + r.height * fy);
        return png->argb[y * png->width + x] & 0xFFFFFF;
    }
};

/// The window's picture now; kept as QRX_KEEP_SHOTS/<name>.png when that folder is set.
Shot take(platform::SdlBackend& backend, const std::string& name) {
    qrxtest::TempDir dir;
    const auto path = (dir / (name + ".png")).string();
    Shot s;
    if (!backend.saveScreenshot(path)) return s;
    if (const char* keep = std::getenv("QRX_KEEP_SHOTS"))
        std::filesystem::copy_file(path, std::filesystem::path(keep) / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    auto png = platform::gpu::decodePng(qrxtest::TempDir::read(path));
    if (png) s.png = std::make_unique<platform::gpu::PixelImage>(std::move(png.value()));
    return s;
}

bool greenish(uint32_t c) {
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return g > 120 && g > r + 30 && g > b + 30;
}

class ScreensShot : public ::testing::TestWithParam<std::pair<int, int>> {};

}  // namespace

// The selection after the real start-up and the pause panel over the round
// Play started, in the window at both screen classes: panels, texts and buttons drawn.
TEST_P(ScreensShot, SelectionAndPausePanelInTheWindow) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    const auto [w, h] = GetParam();
    qrxtest::GameChain chain(w, h, std::nullopt, 1);
    ASSERT_TRUE(chain) << chain.error;
    platform::SdlBackend::Options opt;
    opt.hidden = true;
    opt.rendererFlags = SDL_RENDERER_SOFTWARE;
    platform::SdlBackend backend(chain.stage, opt);
    ASSERT_TRUE(backend.ok()) << backend.error();
    const std::string size = std::to_string(w) + "x" + std::to_string(h);

    std::shared_ptr<qrx::PowerUpSelectionDialog_iOS_iPhone> selection;
    ASSERT_TRUE(chain.runUntil(
        [&] {
            selection = qrx::RoundScreens::selectionDialog();
            return selection && selection->visible() && selection->mouseChildren() && !selection->playing();
        },
        900));
    chain.frame();
    auto s1 = take(backend, "selection-" + size);
    ASSERT_TRUE(s1.png);
    auto panel =
        selection->backing ? selection->backing->getBounds(chain.stage.get()) : selection->getBounds(chain.stage.get());
    EXPECT_EQ(s1.at(panel, 0.03, 0.78), 0x46311Fu) << "the panel's face";
    auto play = selection->playBtn->getBounds(chain.stage.get());
    EXPECT_TRUE(greenish(s1.at(play, 0.5, 0.85))) << std::hex << s1.at(play, 0.5, 0.85);
    EXPECT_NE(selection->titleTxt->text(), "UI_Dialog_PUSelect_Title") << "the title comes from the localiser";

    // Play (pressed by the unattended run) starts the round; the pause panel opens over it.
    ASSERT_TRUE(chain.runUntil(
        [] {
            auto* s = qrx::Global::gameBoard;
            return s && s->gemBox() && s->GameState() == qrx::GameBoard::GAME_STARTED && qrx::GemBoxModel::clickable();
        },
        900));
    auto* board = dynamic_cast<qrx::GameBoard_iOS_iPhone*>(qrx::Global::gameBoard);
    ASSERT_NE(board, nullptr);
    board->showPauseDialog();
    auto pause = qrx::RoundScreens::pauseDialog(w * 1136 <= h * 640 ? "PauseGame_IPhone" : "PauseGame");
    ASSERT_TRUE(pause && pause->panelOpen());
    for (int i = 0; i < 3; ++i) chain.frame();
    auto s2 = take(backend, "pause-" + size);
    ASSERT_TRUE(s2.png);
    auto resume = pause->resumeBtn->getBounds(chain.stage.get());
    EXPECT_TRUE(greenish(s2.at(resume, 0.5, 0.85))) << std::hex << s2.at(resume, 0.5, 0.85);
    auto face = pause->backing ? pause->backing->getBounds(chain.stage.get()) : pause->getBounds(chain.stage.get());
    EXPECT_EQ(s2.at(face, 0.03, 0.5), 0x46311Fu) << "the panel's face";
}

INSTANTIATE_TEST_SUITE_P(BothScreenClasses, ScreensShot,
                         ::testing::Values(std::make_pair(480, 800), std::make_pair(720, 1280)));
