// A developer run with the performance overlay: the real start-up shows the
// frame-time spinners over the game, and its keys bring up the redraw marks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "Engine/GlobalEngine.h"
#include "Engine/Managers/TelvikManager.h"
#include "config/Global.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/time/Scheduler.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/WindowShot.h"
#include "telvik/FunkySpinner.h"
#include "telvik/TelvikTrackerDebug.h"
#include "telvik/TelvikTrackers.h"

namespace {

/// A point in the middle of slice `i`'s band, in stage coordinates.
platform::Point sliceMiddle(const telvik::FunkySpinner& s, int i) {
    const auto& p = s.slice(i);
    double x = 0, y = 0;
    for (int k = 0; k < 4; ++k) {
        x += p.pointsX()[size_t(k)] / 4;
        y += p.pointsY()[size_t(k)] / 4;
    }
    return s.localToGlobal({x, y});
}

/// One loop turn as the run loop makes it: the stage's frame reaches every
/// display object that listens for frames, not only the stage.
void loopFrame(qrxtest::GameChain& chain) {
    platform::Scheduler::current().advance(17);
    if (auto* layer = platform::gpu::GpuLayer::current()) layer->nextFrame();
    chain.stage->frame();
}

struct EnvSetting {
    EnvSetting() { setenv("QRX_TELVIK_DEBUG", "1", 1); }
    ~EnvSetting() { unsetenv("QRX_TELVIK_DEBUG"); }
};

}  // namespace

TEST(TelvikOverlayWindow, TheDeveloperSettingDrawsTheSpinnersOverTheGame) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    EnvSetting overlayOn;
    qrxtest::GameChain chain(480, 800);
    ASSERT_TRUE(chain) << chain.error;
    ASSERT_TRUE(chain.runUntil([] { return qrx::Global::initComplete; }, 900));
    auto& mgr = engine::GlobalEngine::telvikManager;
    ASSERT_TRUE(mgr);
    ASSERT_TRUE(mgr->telvik());
    telvik::TelvikTrackerDebug* overlay = mgr->telvik()->debugTracker();
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(overlay->sprite()->stage());
    ASSERT_TRUE(overlay->areSpinnersActive());
    // Nothing is collected for sending: no report kind was asked for.
    EXPECT_TRUE(mgr->batchedReports().empty());

    // The overlay was added to the stage at start-up; the screens came later above it.
    EXPECT_EQ(overlay->sprite()->parent(), chain.stage.get());
    auto& stage = chain.stage;
    stage->injectKey(true, telvik::TelvikTrackerDebug::KEY_TOGGLE);
    stage->injectKey(true, '8');
    stage->injectKey(true, '7');
    ASSERT_TRUE(overlay->isFullRedrawActive());
    for (int i = 0; i < 20; ++i) loopFrame(chain);
    EXPECT_TRUE(mgr->batchedReports().empty());

    auto window = qrxtest::hiddenWindow(stage);
    ASSERT_TRUE(window->ok()) << window->error();
    for (int i = 0; i < 3; ++i) loopFrame(chain);
    auto shot = qrxtest::takeShot(*window, "telvik-overlay.png");
    ASSERT_TRUE(shot);
    for (const auto* s : {overlay->rawSpinner().get(), overlay->smoothedSpinner().get()}) {
        ASSERT_TRUE(s);
        // Both spinners lie inside the portrait stage.
        for (int i : {0, 15, 30, 45}) {
            const auto p = sliceMiddle(*s, i);
            EXPECT_GE(p.x, 0);
            EXPECT_LT(p.x, 480);
        }
        // 17 ms frames: the newest is black from the top, the next red from slice 1;
        // beyond the fifteen held frames (255 ms, 8 slices) the spiral is white.
        const auto top = sliceMiddle(*s, 0);
        EXPECT_EQ(shot->at(top.x, top.y), 0x000000u);
        const auto second = sliceMiddle(*s, 1);
        EXPECT_EQ(shot->at(second.x, second.y), 0xFF0000u);
        const auto far = sliceMiddle(*s, 30);
        EXPECT_EQ(shot->at(far.x, far.y), 0xFFFFFFu);
    }
    // The forced redraw's white square with its dark red cross at the stage's corner.
    EXPECT_EQ(shot->at(3, 11), 0xFFFFFFu);
    const uint32_t cross = shot->at(7, 7);
    EXPECT_GT(cross >> 16, 0x90u);
    EXPECT_LT(cross & 0xFFFF, 0x3030u);
}
