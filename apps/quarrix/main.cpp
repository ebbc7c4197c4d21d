// The Quarrix executable: picks a backend, makes the stage and runs the loop.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Engine/Managers/ErrorManager.h"
#include "Game/Classes/PlayRound.h"
#include "Game_mobile.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/runtime/RunLoop.h"

namespace {

struct Options {
    bool headless = false;
    long long frames = -1;
    int width = 480;
    int height = 800;
};

void usage() {
    std::puts(
        "usage: quarrix [--headless] [--frames N] [--size WxH] [--help]\n"
        "  --headless   no window: run on a virtual clock as fast as possible\n"
        "               (the default when no display is available)\n"
        "  in a window: Escape is the phone's back key, F1 its menu key and F2\n"
        "               its search key\n"
        "  --frames N   stop after N frames (headless runs default to 600)\n"
        "  --size WxH   stage size in pixels (default 480x800, portrait phone)\n"
        "  --help       this text");
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            usage();
            std::exit(0);
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames" && i + 1 < argc) {
            o.frames = std::atoll(argv[++i]);
            if (o.frames < 0) return false;
        } else if (a == "--size" && i + 1 < argc) {
            int w = 0, h = 0;
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) return false;
            o.width = w;
            o.height = h;
        } else {
            return false;
        }
    }
    return true;
}

/// Starts rounds directly on the play scene: the screens that lead into a
/// round are not built yet.
std::unique_ptr<qrx::PlayRound> startGame(platform::Stage& stage) {
    // The phone entry class first: device facts, the engine root and its
    // frame handler, which runs before the board in every frame. Until the
    // game application exists the root is the bare engine root.
    qrx::PlayRound::setScreenFacts(stage.stageWidth(), stage.stageHeight());
    qrx::PlayRound::useBareEngineRoot();
    stage.addChild(std::make_shared<qrx::Game_mobile>());
    qrx::PlayRound::Options o;
    o.configPath = QRX_ASSETS_DIR "/configs/Config.xml";
    o.generatedDir = QRX_GENERATED_ASSETS;
    auto round = qrx::PlayRound::start(stage, o);
    if (!round) {
        std::fprintf(stderr, "quarrix: cannot start a round: %s\n", round.error().message.c_str());
        return nullptr;
    }
    return std::move(round).value();
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) {
        usage();
        return 2;
    }
    // Before anything can fail: platform failures go to the engine's reporter.
    engine::ErrorManager::installPlatformReporter();
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) opt.headless = true;
    if (opt.headless && opt.frames < 0) opt.frames = 600;

    std::shared_ptr<platform::Backend> backend;
    if (!opt.headless) {
        // Real time: the process scheduler keeps its real clock.
        auto stage = std::make_shared<platform::Stage>(opt.width, opt.height);
        auto sdl = std::make_shared<platform::SdlBackend>(stage);
        if (sdl->ok()) {
            sdl->enableSound();
            backend = sdl;
            platform::RunLoop loop(backend);
            auto stageHook = stage->attachTo(loop);
            platform::RunLoop::setCurrent(&loop);
            // The GPU layer, once the game makes one, runs on the same loop.
            platform::ScopedConnection gpuHook = loop.addFrameHandler([] {
                if (auto* layer = platform::gpu::GpuLayer::current()) layer->nextFrame();
            });
            auto game = startGame(*stage);
            if (!game) return 1;
            const long long ran = loop.run(opt.frames);
            std::printf("quarrix: %lld frames\n", ran);
            return 0;
        }
        std::fprintf(stderr, "quarrix: no window (%s); running headless\n", sdl->error().c_str());
        if (opt.frames < 0) opt.frames = 600;
    }
    auto headless = std::make_shared<platform::HeadlessBackend>();
    auto stage = std::make_shared<platform::Stage>(opt.width, opt.height);
    backend = headless;
    platform::RunLoop loop(backend);
    auto stageHook = stage->attachTo(loop);
    platform::RunLoop::setCurrent(&loop);
    platform::ScopedConnection gpuHook = loop.addFrameHandler([] {
        if (auto* layer = platform::gpu::GpuLayer::current()) layer->nextFrame();
    });
    auto game = startGame(*stage);
    if (!game) return 1;
    const long long ran = loop.run(opt.frames);
    std::printf("quarrix: %lld frames, %d round(s) started\n", ran, game->roundsStarted());
    return 0;
}
