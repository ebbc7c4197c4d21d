// A whole seeded round with the scene, headless: the phone entry class and
// the play scene on a 480 x 800 stage, a tap on the dirtiest group every 12
// frames until the round is over, the GPU tree drawn every frame to a sink
// that keeps nothing. The counter "realTime" is played time over wall time.
// The scripted player's choice of a group is the test's work, not the game's:
// it is timed apart and left out of every figure (the tap itself is in).
// "wholeRealTimeCpu" counts the round with the processor time of the
// executable's own launch to its first board frame, timed as a new process.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>

#include "Game/Classes/GameBoard.h"
#include "Game/GemBox/GemBoxModel.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "platform/core/Singleton.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/RenderSink.h"
#include "platform/time/Scheduler.h"
#include "process_launch.h"
#include "support/GameChain.h"
#include "support/PhoneRound.h"

namespace {

constexpr int FRAME_MS = 17;

/// Counts what it is given and keeps nothing.
class NullSink : public platform::gpu::RenderSink {
public:
    void drawQuad(const platform::gpu::DrawQuad&) override { ++quads; }
    void drawQuads(const platform::gpu::DrawQuad*, size_t count) override { quads += count; }
    // A GPU sink takes the translation with the batch; this one keeps nothing.
    void drawQuadsMoved(const platform::gpu::DrawQuad*, size_t count, double, double) override { quads += count; }
    void setClip(const std::optional<platform::gpu::Rectangle>&) override {}
    size_t quads = 0;
};

struct TappedRound {
    TappedRound() {
        platform::ProcessState::resetAll();
        platform::Scheduler::installVirtual();
        qrxtest::seedRoundDraws();
        chain = std::make_unique<qrxtest::GameChain>(480, 800, std::nullopt, 1);
        if (!*chain) chain.reset();
    }
    ~TappedRound() {
        qrx::Global::staticBoardFlag = false;
        chain.reset();
        platform::ProcessState::resetAll();
    }
    qrx::GameBoard* scene() const { return chain ? chain->app->scene() : nullptr; }
    void frame() {
        chain->frame(FRAME_MS);
        platform::gpu::GpuLayer::current()->render(sink);
    }
    /// Frames until the scene is built, then the round to its end; the
    /// played milliseconds of the round (0 when it never ended).
    int64_t play() {
        if (!chain) return 0;
        // Start-up and the second phase, until the first round's board exists.
        for (int i = 0; i < 900 && !(scene() && scene()->gemBox()); ++i) frame();
        roundStartCpu = std::clock();
        roundStartWall = std::chrono::steady_clock::now();
        const int64_t start = platform::getTimer();
        for (int n = 0; n < 20000; ++n) {
            auto* s = scene();
            if (s && s->gemBox() && s->GameState() == qrx::GameBoard::GAME_OVER) return platform::getTimer() - start;
            if (n % 12 == 0 && qrx::GemBoxModel::clickable()) {
                const auto w0 = std::chrono::steady_clock::now();
                const std::clock_t c0 = std::clock();
                const qrx::Tile* pick = qrxtest::dirtiestGroupTile();
                pickCpuMs += 1000.0 * static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
                pickWallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count();
                if (pick) qrxtest::tapTile(*chain->stage, *pick);
            }
            frame();
        }
        return 0;
    }
    std::unique_ptr<qrxtest::GameChain> chain;
    NullSink sink;
    std::clock_t roundStartCpu = 0;
    std::chrono::steady_clock::time_point roundStartWall;
    /// The scripted player's picks: not the game's time.
    double pickCpuMs = 0, pickWallMs = 0;
};

void BM_SceneTappedRound(benchmark::State& state) {
    double played = 0, wall = 0, cpu = 0, startupCpu = 0, startupWall = 0, quads = 0;
    for (auto _ : state) {
        auto r = std::make_unique<TappedRound>();
        const auto t0 = std::chrono::steady_clock::now();
        const std::clock_t c0 = std::clock();
        const int64_t ms = r->play();
        const double roundWall =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() - r->pickWallMs;
        cpu += 1000.0 * static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC - r->pickCpuMs;
        startupCpu += 1000.0 * static_cast<double>(r->roundStartCpu - c0) / CLOCKS_PER_SEC;
        wall += roundWall;
        startupWall += std::chrono::duration<double, std::milli>(r->roundStartWall - t0).count();
        state.SetIterationTime(roundWall / 1000.0);
        if (ms == 0) {
            state.SkipWithError("the round never ended (generated art missing?)");
            break;
        }
        played += static_cast<double>(ms);
        quads = static_cast<double>(r->sink.quads);
        r.reset();
    }
    // The launch counted whole: a new process of the executable, on a
    // returning player's data, to its first board frame (processor time).
    double launchCpu = 0;
    {
        qrxbench::DataFolder folder;
        (void)qrxbench::launch(folder.path);
        const qrxbench::Launch l = qrxbench::launch(folder.path);
        if (l.ok) launchCpu = l.processorMs;
    }
    const double roundCpu = cpu - startupCpu;
    const double n = static_cast<double>(state.iterations());
    state.counters["wholeRealTimeCpu"] = launchCpu > 0 && roundCpu > 0 ? played / (roundCpu + launchCpu * n) : 0;
    state.counters["launchCpuMs"] = launchCpu;
    state.counters["realTime"] = wall > 0 ? played / wall : 0;
    // The same on processor time, which a busy shared machine disturbs less.
    state.counters["realTimeCpu"] = cpu > 0 ? played / cpu : 0;
    // Of which the start-up (loading the art, the screens before the round)
    // took this much processor time per round; the round alone runs at
    // "roundRealTimeCpu".
    state.counters["startupCpuMs"] = startupCpu / static_cast<double>(state.iterations());
    state.counters["roundRealTimeCpu"] = cpu > startupCpu ? played / (cpu - startupCpu) : 0;
    // And on the wall clock.
    state.counters["roundRealTime"] = wall > startupWall ? played / (wall - startupWall) : 0;
    state.counters["playedMs"] = played / static_cast<double>(state.iterations());
    state.counters["quads"] = quads;
}
BENCHMARK(BM_SceneTappedRound)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
