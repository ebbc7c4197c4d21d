// A frame in a real window (run under a display, Xvfb in the lab), as the
// player's machine pays for it: the game's still home screen and a round
// being played, against a bare SDL2 program that opens a window of the same
// size, presents it once and then idles each frame as the game's loop does
// (its events read, the frame paced), and against the same program showing
// a whole new frame each frame on the window's surface. The round is played:
// every 20 frames the mouse presses a gem of a group that clears, through the
// window's own events, as a steady player would, so gems fall and the board
// redraws. Processor time of the whole process per frame (the pacing's sleep
// is not counted). Run each in a process of its own (--benchmark_filter):
// after the presenting program the X server stays busy for a while and the
// next one's figures grow. Compare the medians: a still screen should cost
// about what presenting it costs. The
// game's window takes the way to the screen it takes on the player's machine
// (under Xvfb: its own surface, as the renderer would draw on the processor);
// the counter `surface` says which.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>

#include "Game/Display/UnattendedRun.h"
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
/// Frames between a playing player's taps.
constexpr int kTapFrames = 20;

/// The benchmark process's peak resident memory so far, in MB (run one
/// benchmark a process, --benchmark_filter, for a figure of its own).
double peakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

/// Presses and releases the left button at a window point, as SDL reports a
/// player's click to the window.
void clickAt(SDL_Window* window, double x, double y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.x = static_cast<Sint32>(x);
    e.motion.y = static_cast<Sint32>(y);
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.state = SDL_PRESSED;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

bool haveDisplay(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    state.SkipWithError("no DISPLAY");
    return false;
}

/// The bare program: a window of the game's size, its events read and each
/// frame paced as the game's loop paces (SdlBackend::pace: to the next 60 Hz
/// frame, catching up when far behind), `draw` called once a frame.
template <class Draw>
void bareFrames(benchmark::State& state, Draw draw) {
    constexpr Uint64 frameMs = 17;
    Uint64 next = SDL_GetTicks64();
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            draw(frame++);
            const Uint64 now = SDL_GetTicks64();
            if (now > next + 5 * frameMs) next = now;
            next += frameMs;
            if (next > now) SDL_Delay(static_cast<Uint32>(next - now));
        }
    }
    state.counters["per_frame_us"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrames / 1e6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peakMB"] = peakMb();
}

/// Presents once, then idles: what a still screen is measured against.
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
    bareFrames(state, [](int) {});
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

/// Paints its whole window a new colour each frame and shows it, the way the
/// game's window shows its frames without a GPU (its own surface): what a
/// frame that changes costs before anything is drawn into it.
void BM_WindowFrame_BareSdlPresenting(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, W, H, 0);
    // The game's own surface is the window system's framebuffer, not one
    // SDL would keep through a renderer (SdlBackend sets the same).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return;
    }
    bareFrames(state, [&](int frame) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, static_cast<Uint8>(frame), 0));
        SDL_UpdateWindowSurface(window);
    });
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
    if (std::string error; !qrxbench::playIn(data, error)) {
        state.SkipWithError(("no played-in folder: " + error).c_str());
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
            // A steady player: a tap on a group that clears every kTapFrames
            // frames, or as soon after as the board takes one.
            int sinceTap = 0;
            uint64_t taps = 0;
            platform::ScopedConnection player;
            if (round)
                player = loop.addFrameHandler([&] {
                    if (++sinceTap < kTapFrames) return;
                    if (const auto gem = qrx::UnattendedRun::playableGem()) {
                        clickAt(backend->window(), gem->x, gem->y);
                        sinceTap = 0;
                        ++taps;
                    }
                });
            loop.run(round ? 240 : 180);
            const uint64_t rasters = backend->classicRasters();
            const uint64_t presented = backend->framesPresented();
            const uint64_t tapped = taps;
            const uint64_t shownPixels = backend->surfacePixelsShown();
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
            state.counters["surface_px_per_frame"] =
                static_cast<double>(backend->surfacePixelsShown() - shownPixels) / frames;
            if (round) state.counters["taps_per_frame"] = static_cast<double>(taps - tapped) / frames;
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
BENCHMARK(BM_WindowFrame_BareSdlPresenting)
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
