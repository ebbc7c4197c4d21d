// One frame of the play scene with a full board and effects running (board,
// tweens, animation clock and drawing), against the bare board update of the
// same round.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "Game/Classes/Effects/BoardEffects.h"
#include "Game/Classes/Effects/EffectManager.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Core/StageEvents.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/tile/Tile.h"
#include "platform/core/Singleton.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/RenderSink.h"
#include "platform/time/Scheduler.h"
#include "support/GameChain.h"

namespace {

/// A round on a 480 x 800 stage, past its intro, with the board filled.
struct Round {
    Round() {
        platform::ProcessState::resetAll();
        platform::Scheduler::installVirtual();
        chain = std::make_unique<qrxtest::GameChain>(480, 800, std::nullopt, 1);
        if (!*chain) chain.reset();
        for (int i = 0; i < 600 && chain && chain->app->rounds().roundsStarted() == 0; ++i) frame(false);
        for (int i = 0; i < 240; ++i) frame(false);
    }
    ~Round() {
        chain.reset();
        platform::ProcessState::resetAll();
    }
    void frame(bool draw) {
        if (!chain) {
            platform::Scheduler::current().advance(17);
            return;
        }
        chain->frame(17);
        if (draw) {
            sink.quads.clear();
            platform::gpu::GpuLayer::current()->render(sink);
        }
    }
    /// Three gem pops a frame keep the effect layer and clip pools busy.
    void effects(int n) {
        const auto& tiles = qrx::GemBoxModel::_tiles;
        for (int k = 0; k < 3 && !tiles.empty(); ++k) {
            const auto& t = tiles[static_cast<size_t>(n * 7 + k * 13) % tiles.size()];
            if (t) qrx::EffectManager::playEffect(std::make_shared<qrx::GemExplodeEffect>(*t, 0));
        }
    }
    std::unique_ptr<qrxtest::GameChain> chain;
    platform::gpu::RecordingSink sink;
};

void BM_SceneFullFrame(benchmark::State& state) {
    Round r;
    int n = 0;
    for (auto _ : state) {
        r.effects(n++);
        r.frame(true);
        benchmark::DoNotOptimize(r.sink.quads.size());
    }
    state.counters["quads"] = static_cast<double>(r.sink.quads.size());
}
BENCHMARK(BM_SceneFullFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_SceneBareBoardUpdate(benchmark::State& state) {
    Round r;
    for (auto _ : state) {
        platform::Scheduler::current().advance(17);
        qrx::StageEvents::frame().dispatch();
    }
}
BENCHMARK(BM_SceneBareBoardUpdate)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
