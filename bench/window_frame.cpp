// A frame in a real window (run under a display, Xvfb in the lab), as the
// player's machine pays for it: the game's still home screen and a round
// being played, against a bare SDL2 program that opens a window of the same
// size, presents it once and then idles each frame as the game's loop does
// (its events read, the frame paced). Processor time of the whole process per
// frame (the pacing's sleep is not counted). Run the three in one process,
// interleaved (--benchmark_enable_random_interleaving=true), and compare the
// medians: a still screen should cost about what presenting it costs. The
// game's window takes the way to the screen it takes on the player's machine
// (under Xvfb: its own surface, as the renderer would draw on the processor);
// the counter `surface` says which.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/io/File.h"
#include "platform/runtime/RunLoop.h"
#include "process_launch.h"
#include "shell/AppLauncher.h"
#include "support/ProcessReset.h"

namespace {

constexpr int W = 480, H = 800;
constexpr int kFrames = 60;

/// The benchmark process's peak resident memory so far, in MB (run one
/// benchmark a process, --benchmark_filter, for a figure of its own).
double peakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

bool haveDisplay(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    state.SkipWithError("no DISPLAY");
    return false;
}

void BM_WindowFrame_BareSdl(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, W, H, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    // The game's loop paces the same way (SdlBackend::pace): to the next
    // 60 Hz frame, catching up when far behind.
    constexpr Uint64 frameMs = 17;
    Uint64 next = SDL_GetTicks64();
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            const Uint64 now = SDL_GetTicks64();
            if (now > next + 5 * frameMs) next = now;
            next += frameMs;
            if (next > now) SDL_Delay(static_cast<Uint32>(next - now));
        }
    }
    state.counters["per_frame_us"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrames / 1e6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peakMB"] = peakMb();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

/// The game in a window on a returning player's folder: `round` lets the run
/// press Play and plays; without it the home screen stays still.
void gameFrames(benchmark::State& state, bool round) {
    if (!haveDisplay(state)) return;
    qrxtest::ProcessReset reset;
    qrxbench::DataFolder folder;
    // A returning player's folder (tutorial over), played in by the executable.
    const auto data = folder.path / "data";
    if (const auto played = qrxbench::launch(data, 12000); !played.ok || played.rounds < 2) {
        state.SkipWithError(("no played-in folder: " + played.error).c_str());
        return;
    }
    platform::File::setStorageRoot(data);
    auto stage = std::make_shared<platform::Stage>(W, H);
    platform::SdlBackend::Options wo;
    auto backend = std::make_shared<platform::SdlBackend>(stage, wo);
    if (!backend->ok()) {
        state.SkipWithError(backend->error().c_str());
        return;
    }
    {
        platform::RunLoop loop(backend);
        auto stageHook = stage->attachTo(loop);
        platform::RunLoop::setCurrent(&loop);
        platform::ScopedConnection gpuHook = loop.addFrameHandler([] {
            if (auto* layer = platform::gpu::GpuLayer::current()) layer->nextFrame();
        });
        qrx::AppLauncher::Options ao;
        ao.packageDir = qrx::AppLauncher::findPackageNear(QRX_QUARRIX_EXE);
        ao.autoplay = round;
        auto app = qrx::AppLauncher::start(stage, ao);
        if (!app) {
            state.SkipWithError(app.error().message.c_str());
            platform::RunLoop::setCurrent(nullptr);
            return;
        }
        // To the screen measured, then a few seconds for its entrance to settle.
        for (int i = 0; i < 3000 && !(round ? app.value()->boardShown() : app.value()->homeShown()); ++i) loop.run(1);
        if (!(round ? app.value()->boardShown() : app.value()->homeShown())) {
            state.SkipWithError("the screen never came");
        } else {
            loop.run(round ? 240 : 180);
            const uint64_t rasters = backend->classicRasters();
            const uint64_t presented = backend->framesPresented();
            for (auto _ : state) loop.run(kFrames);
            state.counters["per_frame_us"] =
                benchmark::Counter(static_cast<double>(state.iterations()) * kFrames / 1e6,
                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
            const double frames = static_cast<double>(state.iterations()) * kFrames;
            state.counters["rasters_per_frame"] = static_cast<double>(backend->classicRasters() - rasters) / frames;
            state.counters["presented_per_frame"] =
                static_cast<double>(backend->framesPresented() - presented) / frames;
            state.counters["peakMB"] = peakMb();
            state.counters["surface"] = backend->composesSurface() ? 1 : 0;
        }
        app.value().reset();
        platform::RunLoop::setCurrent(nullptr);
    }
    platform::File::setStorageRoot({});
}

void BM_WindowFrame_StillHome(benchmark::State& state) { gameFrames(state, false); }
void BM_WindowFrame_PlayingRound(benchmark::State& state) { gameFrames(state, true); }

BENCHMARK(BM_WindowFrame_BareSdl)
    ->MeasureProcessCPUTime()
    ->Iterations(5)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrame_StillHome)
    ->MeasureProcessCPUTime()
    ->Iterations(5)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrame_PlayingRound)
    ->MeasureProcessCPUTime()
    ->Iterations(5)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
