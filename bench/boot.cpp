// The phone start-up in process, headless on the virtual clock: from an
// empty process state to the first frame with the board in the scene (the
// first and second start-up phases, art through the load queue). The whole
// process (start to first board frame, and a headless round's peak memory)
// is timed from outside with the executable; see docs/ARCHITECTURE.md.
#include <benchmark/benchmark.h>

#include "Game/Classes/GameBoard.h"
#include "platform/core/Singleton.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/RenderSink.h"
#include "platform/time/Scheduler.h"
#include "support/GameChain.h"

namespace {

class NullSink : public platform::gpu::RenderSink {
public:
    void drawQuad(const platform::gpu::DrawQuad&) override { ++quads; }
    void setClip(const std::optional<platform::gpu::Rectangle>&) override {}
    size_t quads = 0;
};

void BM_StartToFirstBoardFrame(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        platform::ProcessState::resetAll();
        platform::Scheduler::installVirtual();
        {
            qrxtest::GameChain chain(480, 800, std::nullopt, 1);
            if (!chain) {
                state.SkipWithError(("no package: " + chain.error).c_str());
                break;
            }
            frames = 0;
            while (!(chain.app->scene() && chain.app->scene()->gemBox()) && frames < 2000) {
                chain.frame();
                ++frames;
            }
            NullSink sink;
            platform::gpu::GpuLayer::current()->render(sink);
            benchmark::DoNotOptimize(sink.quads);
        }
        platform::ProcessState::resetAll();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToFirstBoardFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
