// Under the window backend, the preloader covers the phone's screen while
// the first start-up phase runs, its bar partly filled, at both screen
// classes; it is gone once the phase has completed.
#include <gtest/gtest.h>

#include "Game/Display/Preloader_iOS_iPhone.h"
#include "Game/Display/ui/UI.h"
#include "config/Global.h"
#include "shell/Quarrix_Android.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/WindowShot.h"

namespace {

void preloaderShot(int w, int h) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    qrxtest::ProcessReset reset;
    qrxtest::GameChain chain(w, h);
    ASSERT_TRUE(chain) << chain.error;
    auto window = qrxtest::hiddenWindow(chain.stage);
    auto& backend = *window;
    ASSERT_TRUE(backend.ok()) << backend.error();
    auto preloader = std::dynamic_pointer_cast<qrx::Preloader_iOS_iPhone>(
        chain.app->root()->getChildByName(qrx::UI::PRELOADER_LAYER_NAME));
    ASSERT_NE(preloader, nullptr);
    // Some steps in: the bar has begun to fill, the phase is not over.
    ASSERT_TRUE(chain.runUntil([&] { return preloader->shownFraction() > 0.3; }, 600));
    ASSERT_NE(preloader->parent(), nullptr);
    const double f = preloader->shownFraction();
    EXPECT_LT(f, 1.0);

    auto shot = qrxtest::takeShot(backend, "preloader-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), w);
    auto at = [&](double x, double y) { return shot->at(x, y); };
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
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    preloaderShot(480, 800);
    preloaderShot(720, 1280);
}
