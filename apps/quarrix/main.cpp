// The Quarrix executable: picks a backend, makes the stage and starts the
// phone build on it.
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Device/Capabilities.h"
#include "Engine/LocalDB/ORMDelaySaveToDBQueue.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Utils/LaunchParamCheck.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/PlayRound.h"
#include "Game/Init/StartupActionTable.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/codec/Evp.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/io/File.h"
#include "platform/runtime/RunLoop.h"
#include "shell/AppLauncher.h"
#include "shell/Game.h"
#include "shell/WireGame.h"

namespace {

struct Options {
    bool headless = false;
    long long frames = -1;
    int width = 480;
    int height = 800;
    std::optional<std::string> locale;
};

void usage(std::FILE* out) {
    std::fputs(
        "usage: quarrix [--headless] [--frames N] [--size WxH] [--locale xx_YY] [--help]\n"
        "  --headless      no window: run on a virtual clock as fast as possible\n"
        "                  (the default when no display is available)\n"
        "  in a window: Escape is the phone's back key, F1 its menu key and F2\n"
        "               its search key\n"
        "  --frames N      stop after N frames (headless runs default to 600)\n"
        "  --size WxH      stage size in pixels (default 480x800, portrait phone)\n"
        "  --locale xx_YY  the device language, as one of the shipped locales\n"
        "                  (default: from LANG; en_US when it is none of them)\n"
        "  --help          this text\n"
        "environment: QRX_PACKAGE_DIR, the application package (default: the build's)\n",
        out);
}

/// A whole non-negative number, by the one text-to-number rule; nothing else.
bool parseCount(const char* s, long long& out) {
    if (!s || !*s) return false;
    const double v = platform::toNumber(s);
    if (!std::isfinite(v) || v < 0 || v != std::floor(v) || v > 1e15) return false;
    out = static_cast<long long>(v);
    return true;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            usage(stdout);
            std::exit(0);
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames" && i + 1 < argc) {
            if (!parseCount(argv[++i], o.frames)) return false;
        } else if (a == "--size" && i + 1 < argc) {
            int w = 0, h = 0;
            char extra = 0;
            if (std::sscanf(argv[++i], "%dx%d%c", &w, &h, &extra) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192)
                return false;
            o.width = w;
            o.height = h;
        } else if (a == "--locale" && i + 1 < argc) {
            o.locale = argv[++i];
            if (!engine::LaunchParamCheck::isShippedLocale(*o.locale)) return false;
        } else {
            return false;
        }
    }
    return true;
}

std::string packageDir(const char* argv0) {
    if (const char* env = std::getenv("QRX_PACKAGE_DIR"); env && *env) return env;
    char self[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string found = qrx::AppLauncher::findPackageNear(n > 0 ? std::string(self, static_cast<size_t>(n)) : argv0);
    return found.empty() ? QRX_PACKAGE_DIR : found;
}

struct Run {
    long long frames = 0;
    long long firstBoardFrame = -1;
    bool restart = false;
};

/// Runs the loop; notes the first frame that draws the board.
Run runGame(platform::RunLoop& loop, platform::Stage& stage, const Options& opt, const std::string& package) {
    Run run;
    engine::Capabilities caps = engine::Capabilities::current();
    caps.language = qrx::AppLauncher::deviceLanguageOfEnvironment(std::getenv("LANG"));
    engine::Capabilities::setCurrent(caps);
    qrx::AppLauncher::Options ao;
    ao.packageDir = package;
    ao.locale = opt.locale;
    // In a window the player presses Play; a headless run presses it itself.
    ao.autoplay = opt.headless;
    std::shared_ptr<platform::Stage> keep(&stage, [](platform::Stage*) {});
    auto app = qrx::AppLauncher::start(keep, ao);
    if (!app) {
        std::fprintf(stderr, "quarrix: %s\n", app.error().message.c_str());
        run.frames = -1;
        return run;
    }
    qrx::Game::restartApplication = [&] {
        run.restart = true;
        loop.quit();
    };
    qrx::Game::exitApplication = [&] { loop.quit(); };
    long long frameNo = 0;
    // The GPU layer the root makes runs on the same loop, before the stage's frame.
    platform::ScopedConnection gpuHook = loop.addFrameHandler([&] {
        ++frameNo;
        if (auto* layer = platform::gpu::GpuLayer::current()) layer->nextFrame();
        if (run.firstBoardFrame < 0) {
            auto* scene = app.value()->scene();
            if (scene && scene->built() && scene->gemBox()) {
                run.firstBoardFrame = frameNo;
                // At once, for whoever times the launch from outside: the
                // processor time so far and the storage syncs on the way.
                timespec cpu{};
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
                std::printf("quarrix: board drawn at frame %lld: %.1f ms processor, %llu storage syncs\n", frameNo,
                            static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6,
                            static_cast<unsigned long long>(platform::File::syncCount()));
                std::fflush(stdout);
            }
        }
    });
    run.frames = loop.run(opt.frames);
    // Rows still waiting behind the frame are written before the process ends.
    if (engine::ORMDelaySaveToDBQueue::hasInstance()) engine::ORMDelaySaveToDBQueue::getInstance().flush();
    std::string standIns;
    for (const auto& id : qrx::StartupActionTable::standInsRun()) standIns += (standIns.empty() ? "" : ", ") + id;
    std::printf("quarrix: %lld frames, first board frame %lld, %d round(s) started\n", run.frames, run.firstBoardFrame,
                app.value()->rounds().roundsStarted());
    if (!standIns.empty()) std::printf("quarrix: start-up stand-ins: %s\n", standIns.c_str());
    std::string hooks;
    for (const auto& name : qrx::wiringStandIns()) hooks += (hooks.empty() ? "" : ", ") + name;
    if (!hooks.empty()) std::printf("quarrix: hook stand-ins: %s\n", hooks.c_str());
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) {
        usage(stderr);
        return 2;
    }
    // Before anything can fail: platform failures go to the engine's reporter.
    engine::ErrorManager::installPlatformReporter();
    // The crypto tables build beside the start-up, not in front of the store's first read.
    platform::Evp::prefetch();
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) opt.headless = true;
    const std::string package = packageDir(argv[0]);

    Run run;
    bool ran = false;
    if (!opt.headless) {
        // Real time: the process scheduler keeps its real clock.
        auto stage = std::make_shared<platform::Stage>(opt.width, opt.height);
        auto sdl = std::make_shared<platform::SdlBackend>(stage);
        if (sdl->ok()) {
            sdl->enableSound();
            platform::RunLoop loop(sdl);
            auto stageHook = stage->attachTo(loop);
            platform::RunLoop::setCurrent(&loop);
            run = runGame(loop, *stage, opt, package);
            ran = true;
        } else {
            std::fprintf(stderr, "quarrix: no window (%s); running headless\n", sdl->error().c_str());
        }
    }
    if (!ran) {
        opt.headless = true;
        if (opt.frames < 0) opt.frames = 600;
        auto headless = std::make_shared<platform::HeadlessBackend>();
        auto stage = std::make_shared<platform::Stage>(opt.width, opt.height);
        platform::RunLoop loop(headless);
        auto stageHook = stage->attachTo(loop);
        platform::RunLoop::setCurrent(&loop);
        run = runGame(loop, *stage, opt, package);
    }
    // The game's objects go while the services their destructors call are
    // alive: at exit, statics die in no order that knows about them.
    platform::ProcessState::resetAll();
    if (run.frames < 0) return 1;
    if (run.restart) {
        // The out-of-sync notice's restart: the next start gives back what
        // the lost session spent.
        std::fflush(nullptr);
        execv("/proc/self/exe", argv);
        std::perror("quarrix: restart");
        return 1;
    }
    return 0;
}
