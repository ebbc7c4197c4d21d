// A whole round started by the shell: its low frame rate reaches the
// simulated phone's tracker and the statistics rows.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "Engine/Managers/StatsManager.h"
#include "Game/Classes/GameBoard.h"
#include "Game/GemBox/GemBoxModel.h"
#include "config/Global.h"
#include "platform/io/File.h"
#include "platform/native/ExtensionRegistry.h"
#include "support/GameChain.h"
#include "support/PhoneRound.h"
#include "support/ProcessReset.h"
#include "support/SeededChain.h"
#include "support/TempDir.h"
#include "vek/AirVek.h"
#include "vek/SimulatedDeviceSide.h"

namespace {

// Plays one seeded round through the whole app, tapping on a schedule until the game is over, and
// then reads what was reported. The same low frame rate is looked for in two places: the call log
// of the simulated phone and the batch of statistics rows. Both are read only after the round has
// ended.
class RoundTelemetry : public qrxtest::SeededChainTest {
protected:
};

}  // namespace

TEST_F(RoundTelemetry, ATappedRoundReportsItsLowFrameRate) {
    using qrx::GameBoard;
    auto* app = chain->app.get();
    ASSERT_TRUE(chain->runUntil([&] { return app->scene() && app->scene()->gemBox(); }, 900));
    int frames = 0;
    ASSERT_TRUE(chain->runUntil(
        [&] {
            auto* s = app->scene();
            if (s->GameState() == GameBoard::GAME_OVER) return true;
            // The schedule's frame count moves only while the round is in play, so time spent in
            // other states does not shift the taps.
            if (s->GameState() == GameBoard::GAME_STARTED) qrxtest::tapOnSchedule(++frames, *chain->stage, 20);
            return false;
        },
        20000))
        << app->scene()->GameState() << " rounds " << app->rounds().roundsStarted();
    auto side = std::dynamic_pointer_cast<vek::SimulatedDeviceSide>(
        platform::ExtensionRegistry::getInstance().find(vek::AirVek::EXTENSION_ID));
    ASSERT_TRUE(side);
    int perf = 0;
    for (const auto& c : side->calls()) {
        if (c.function != "track_perf") continue;
        ++perf;
        EXPECT_EQ(c.args.at(0), 1);  // the frame-rate metric
        const auto args = nlohmann::json::parse(c.args.at(1).get<std::string>());
        EXPECT_EQ(args["key1"], "game_average");
        // Frames of 17 ms: about 58 a second in every window with a press.
        EXPECT_GE(args["value"].get<int>(), 50);
        EXPECT_LE(args["value"].get<int>(), 60);
    }
    // The checks in the loop pass untouched when no call matches, so this count is what proves
    // that the rate was sent, and sent once.
    EXPECT_EQ(perf, 1);
    int rows = 0;
    for (const auto& r : engine::StatsManager::getInstance().batch())
        rows += r["statfunction"] == "perf" && r["data"][1] == "game_fps";
    EXPECT_EQ(rows, 1);
}
