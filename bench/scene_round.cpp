// A whole seeded round with the scene, headless: the phone entry class and
// the play scene on a 480 x 800 stage, a tap on the dirtiest group every 12
// frames until the round is over, the GPU tree drawn every frame to a sink
// that keeps nothing. The counter "realTime" is played time over wall time.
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
            qrxtest::tapOnSchedule(n, *chain->stage);
            frame();
        }
        return 0;
    }
    std::unique_ptr<qrxtest::GameChain> chain;
    NullSink sink;
    std::clock_t roundStartCpu = 0;
    std::chrono::steady_clock::time_point roundStartWall;
};

void BM_SceneTappedRound(benchmark::State& state) {
    double played = 0, wall = 0, cpu = 0, startupCpu = 0, startupWall = 0, quads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto r = std::make_unique<TappedRound>();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const std::clock_t c0 = std::clock();
        const int64_t ms = r->play();
        cpu += 1000.0 * static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
        startupCpu += 1000.0 * static_cast<double>(r->roundStartCpu - c0) / CLOCKS_PER_SEC;
        wall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        startupWall += std::chrono::duration<double, std::milli>(r->roundStartWall - t0).count();
        if (ms == 0) {
            state.SkipWithError("the round never ended (generated art missing?)");
            break;
        }
        played += static_cast<double>(ms);
        quads = static_cast<double>(r->sink.quads);
        state.PauseTiming();
        r.reset();
        state.ResumeTiming();
    }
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
BENCHMARK(BM_SceneTappedRound)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
