// One frame of the play scene with a full board and effects running (board,
// tweens, animation clock and drawing), against the bare board update of the
// same round.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "Game/Classes/Effects/BoardEffects.h"
#include "Game/Classes/Effects/EffectManager.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/PlayRound.h"
#include "Game/Core/StageEvents.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/tile/Tile.h"
#include "platform/core/Singleton.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/RenderSink.h"
#include "platform/time/Scheduler.h"

namespace {

std::string generated() {
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    for (; !p.empty() && p != p.root_path(); p = p.parent_path())
        if (std::filesystem::exists(p / "generated/assets/textures")) return (p / "generated/assets").string();
    return {};
}

/// A round on a 480 x 800 stage, past its intro, with the board filled.
struct Round {
    Round() {
        platform::ProcessState::resetAll();
        platform::Scheduler::installVirtual();
        stage = std::make_shared<platform::Stage>(480, 800);
        qrx::PlayRound::Options o;
        o.configPath = std::string(QRX_SOURCE_DIR) + "/assets/configs/Config.xml";
        o.generatedDir = generated();
        o.rounds = 1;
        auto r = qrx::PlayRound::start(*stage, o);
        if (r.ok()) round = std::move(r.value());
        for (int i = 0; i < 240; ++i) frame(false);
    }
    ~Round() {
        round.reset();
        platform::ProcessState::resetAll();
    }
    void frame(bool draw) {
        platform::Scheduler::current().advance(17);
        if (!round) return;
        round->layer().nextFrame();
        platform::Event e(platform::Event::ENTER_FRAME);
        stage->dispatchEvent(e);
        if (draw) {
            sink.quads.clear();
            round->layer().render(sink);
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
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<qrx::PlayRound> round;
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
