// Under the window backend, the preloader covers the phone's screen while
// the first start-up phase runs, its bar partly filled, at both screen
// classes; it is gone once the phase has completed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Game/Display/Preloader_iOS_iPhone.h"
#include "Game/Display/ui/UI.h"
#include "Global.h"
#include "Quarrix_Android.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/gpu/PngCodec.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

namespace {

void preloaderShot(int w, int h) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    qrxtest::ProcessReset reset;
    qrxtest::GameChain chain(w, h);
    ASSERT_TRUE(chain) << chain.error;
    platform::SdlBackend::Options opt;
    opt.hidden = true;
    opt.rendererFlags = SDL_RENDERER_SOFTWARE;
    platform::SdlBackend backend(chain.stage, opt);
    ASSERT_TRUE(backend.ok()) << backend.error();
    auto preloader = std::dynamic_pointer_cast<qrx::Preloader_iOS_iPhone>(
        chain.app->root()->getChildByName(qrx::UI::PRELOADER_LAYER_NAME));
    ASSERT_NE(preloader, nullptr);
    // Some steps in: the bar has begun to fill, the phase is not over.
    ASSERT_TRUE(chain.runUntil([&] { return preloader->shownFraction() > 0.3; }, 600));
    ASSERT_NE(preloader->parent(), nullptr);
    const double f = preloader->shownFraction();
    EXPECT_LT(f, 1.0);

    qrxtest::TempDir dir;
    const auto path = (dir / "preloader.png").string();
    ASSERT_TRUE(backend.saveScreenshot(path));
    if (const char* keep = std::getenv("QRX_KEEP_SHOT_DIR"))
        std::filesystem::copy_file(
            path, std::string(keep) + "/preloader-" + std::to_string(w) + "x" + std::to_string(h) + ".png",
            std::filesystem::copy_options::overwrite_existing);
    auto png = platform::gpu::decodePng(qrxtest::TempDir::read(path));
    ASSERT_TRUE(png);
    ASSERT_EQ(png->width, w);
    auto at = [&](double x, double y) {
        return png->argb[static_cast<size_t>(y) * png->width + static_cast<size_t>(x)] & 0xFFFFFF;
    };
    // The fill shows left of the mask's edge and not right of it.
    auto fill = preloader->mProgress->getBounds(chain.stage.get());
    const double edge = fill.x + f * fill.width;
    const double y = fill.y + fill.height / 2;
    EXPECT_NE(at(fill.x + 4, y), at(std::min(edge + (fill.x + fill.width - edge) / 2, w - 1.0), y))
        << "the filled part and the empty part differ";

    ASSERT_TRUE(chain.runUntil([] { return qrx::Global::initComplete; }, 900));
    EXPECT_EQ(preloader->parent(), nullptr);
}

}  // namespace

TEST(PreloaderWindow, ThePreloaderCoversThePhoneWhileStartUpRuns) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY";
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    preloaderShot(480, 800);
    preloaderShot(720, 1280);
}
