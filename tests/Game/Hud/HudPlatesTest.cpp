// The round HUD's top row at both screen classes: the score and its counters
// stay clear of the power-up bars' plates, and the plates clear of the grid.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/Classes/GameBoard.h"
#include "Game/Display/ui/HudBars.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/PowerUpDict.h"
#include "config/Global.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/TextField.h"
#include "platform/io/File.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

namespace {

using platform::gpu::Rectangle;

// Maps two opposite corners and rebuilds the rectangle from their minimum and distance, so a
// mirrored axis still gives a positive size. Two corners are enough only while the object is not
// rotated.
Rectangle onStage(const platform::gpu::DisplayObject& o, const Rectangle& local) {
    const auto a = o.localToGlobal({local.x, local.y});
    const auto b = o.localToGlobal({local.right(), local.bottom()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

std::string text(const Rectangle& r) {
    return "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height) + ")";
}

// The parameter is the screen's width and height, handed to the game chain in that order.
struct HudPlates : ::testing::TestWithParam<std::pair<int, int>>, qrxtest::ProcessReset {};

TEST_P(HudPlates, PlatesStayClearOfTheScoreAndTheFirstRowOfGems) {
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built (target qrx_package)";
    qrxtest::TempDir storage;
    platform::File::setStorageRoot(storage.path());
    {
        // The chain lives in an inner block, so it is gone before the storage root is put back and
        // the temporary directory ends.
        qrxtest::GameChain chain(GetParam().first, GetParam().second);
        ASSERT_TRUE(chain) << chain.error;
        ASSERT_TRUE(chain.runUntil([&] { return chain.app->scene() && chain.app->scene()->gemBox(); }, 900));
        auto& hud = dynamic_cast<qrx::UI_iOS_iPhone&>(*qrx::Global::ui);
        // The first entry of the map will do: its key is the power-up to choose, its value the
        // colour that finds the bar.
        const auto chosen = qrx::PowerUpDict::typePowerUpToColors().begin();
        qrx::GemBoxModel::choicePowerUps = std::make_shared<std::vector<std::string>>(1, chosen->first);
        hud.appearPowerUpBarUI();
        // The plate and the grid slide in, so they are measured after 40 frames.
        for (int i = 0; i < 40; ++i) chain.frame();
        auto& bar = *hud.powerUpBar(chosen->second);
        auto& label = *hud.getScoreBar()->scoreLabel();
        // A long figure makes the label wide; the frame after it lets the new text take effect
        // before measuring.
        hud.getScoreBar()->updateScoreTxt("1,234,567");
        chain.frame();
        const Rectangle plate = bar.getBounds(&platform::gpu::GpuLayer::current()->stage());
        const Rectangle score = onStage(label, label.textBounds());
        // An empty rectangle intersects nothing and would pass the checks below without proving
        // anything.
        ASSERT_FALSE(plate.isEmpty());
        ASSERT_FALSE(score.isEmpty());
        EXPECT_TRUE(plate.intersection(score).isEmpty()) << "plate " << text(plate) << " score " << text(score);
        // The grid has slid in by now: its top edge is where the first row of gems starts.
        auto& grid = *chain.app->scene()->gridLayer();
        const double gridTop = grid.localToGlobal({0, 0}).y;
        EXPECT_LE(plate.bottom(), gridTop) << "plate " << text(plate) << " over the first row of gems at " << gridTop;
        // Dividing by the scale gives the bar's unscaled height. If that is 50, the plate must
        // stay taller than 30 on the stage, so it cannot clear its neighbours by becoming tiny.
        EXPECT_GT(plate.height, 0.6 * bar.height() / bar.scaleY()) << "shrunk past reading";
        // The choice is static and would outlast the chain, so it is dropped here.
        qrx::GemBoxModel::choicePowerUps.reset();
    }
    platform::File::setStorageRoot({});
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, HudPlates, ::testing::Values(std::pair{480, 800}, std::pair{720, 1280}));

}  // namespace
