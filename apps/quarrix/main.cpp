// The Quarrix executable: picks a backend, makes the stage and starts the
// phone build on it.
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Device/Capabilities.h"
#include "Engine/LocalDB/DbSyncs.h"
#include "Engine/LocalDB/ORMDelaySaveToDBQueue.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Utils/LaunchParamCheck.h"
#include "Game/Classes/GameBoard.h"
#include "Game/DevView/SceneDevView.h"
#include "Game/Display/McHome.h"
#include "Game/Display/UnattendedRun.h"
#include "Game/Display/ui/UI.h"
#include "Game/Init/StartupActionTable.h"
#include "config/Global.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/window/WindowModule.h"
#include "platform/codec/Evp.h"
#include "platform/core/ErrorSink.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/io/File.h"
#include "platform/net/NetworkPump.h"
#include "platform/runtime/RunLoop.h"
#include "shell/AppLauncher.h"
#include "shell/Game.h"
#include "shell/WireGame.h"

namespace {

// The defaults describe a run without arguments: the phone edition in a 480x800 window. A frames
// value of -1 means no limit was given; main turns it into 600 for a headless run and leaves it
// alone in a window. sizeGiven keeps a size the user typed apart from the default, so that the web
// edition replaces only the latter.
struct Options {
    qrx::AppLauncher::Edition edition = qrx::AppLauncher::Edition::Phone;
    bool sizeGiven = false;
    bool headless = false;
    long long frames = -1;
    int width = 480;
    int height = 800;
    std::optional<std::string> locale;
    std::optional<std::string> devView;
};

// The stream is a parameter because the same text answers --help on standard output, with exit
// status 0, and follows a refused argument on the error stream, with status 2.
void usage(std::FILE* out) {
    std::fputs(
        "usage: quarrix [--edition phone|web] [--headless] [--frames N] [--size WxH] [--locale xx_YY]\n"
        "               [--dev-view scene] [--help]\n"
        "  --edition E     phone (the default) or web: the browser edition on a simulated host\n"
        "                  page, in a 760x600 frame, with its own saved games\n"
        "  --headless      no window: run on a virtual clock as fast as possible\n"
        "                  (the default when no display is available)\n"
        "  in a window: Escape is the phone's back key, F1 its menu key and F2\n"
        "               its search key\n"
        "  --frames N      stop after N frames (headless runs default to 600)\n"
        "  --size WxH      stage size in pixels (default 480x800, portrait phone; web 760x600)\n"
        "  --locale xx_YY  the device language, as one of the shipped locales\n"
        "                  (default: from LANG; en_US when it is none of them)\n"
        "  --dev-view scene  developer view: the engine's viewport with demo scene objects\n"
        "                  turning towards the pointer and their list (S save, L load, N shards)\n"
        "  --help          this text\n"
        "environment:\n"
        "  QRX_PACKAGE_DIR         the application package (default: the build's)\n"
        "  QRX_DATA_DIR            the device's storage folder (default: ~/.local/share/quarrix)\n"
        "  QRX_FONTS_DIR           where the text faces are looked for first\n"
        "  QRX_SOURCE_DIR          a source tree whose faces are used when none is found elsewhere\n"
        "  QRX_DEVICE              desktop: the simulated phone answers as a desktop run\n"
        "  QRX_DEVICE_SETTINGS     a JSON file over the simulated phone's settings and answers\n"
        "  QRX_HOST_PAGE_SETTINGS  web: a JSON file over the simulated host page's player, friends,\n"
        "                          launch parameters and answers\n"
        "  QRX_WEB_DEVELOPER       1: web developer run (decoupled ids, the built-in test user)\n"
        "  QRX_ELS_KEY             the key of the encrypted local store (default: a key of this install)\n"
        "  QRX_ELS_DEVELOPMENT     1: a developer run, whose store is sealed under the development key\n"
        "  QRX_DATA_SERVICE_URL    the back-end data service\n"
        "  QRX_MQS_URL             the back-end meta query service\n"
        "  QRX_TOKEN_SERVICE_URL   the cloud save's token service (default: the data service's host)\n"
        "  QRX_REMOTING_URL        the remoting gateway\n"
        "  QRX_APP_URL             the mobile web service (\"app_url\")\n"
        "  QRX_PICTURE_URL         the social network's profile-picture service\n"
        "  QRX_MOBILE_APP_KEY      the mobile service's application key\n"
        "  QRX_MOBILE_APP_KEY_ANDROID  the same key for the Android build (read first)\n"
        "  QRX_SCORE_CHECK_KEY     the key that signs reported scores\n"
        "  QRX_SCORE_CHECK_MASK    the mask of the check value of submitted scores (shared with the score service)\n"
        "  QRX_MSC_URL             the message centre's pages: send keys, gifts, the inbox (https or loopback)\n"
        "  QRX_DEV_AUTH_HASH       developer login: the authentication hash\n"
        "  QRX_DEV_SIGNATURE       developer login: the signature\n"
        "  QRX_DEV_TELVIK_KEY      developer login: the performance tracker's session key\n"
        "  QRX_DEV_QID             developer login: the player id to play as\n"
        "  QRX_DEVELOPER_LOG       1: show the developer log over the loading screen\n"
        "  QRX_TELVIK_DEBUG        1: the performance tracker's debug overlay\n"
        "  QRX_BRIDGE_URL          where the performance tracker's bridge agent reports\n"
        "  QRX_REMOTE_DEBUGGER     1: allow the remote debugger\n"
        "  QRX_LOG_SERVER_URL      the test log server\n"
        "  QRX_LOG_DEVICES         comma list of the devices whose logs go to the test log server\n"
        "  QRX_TEST_APP_ID         the application id the social test button uses\n"
        "  QRX_COMPANY_SITE        the company's web site (about page)\n"
        "  QRX_FAN_PAGE            the game's fan page\n"
        "  QRX_MAKER_PAGE          the maker's page\n"
        "  QRX_APP_STORE_HOST      the app store's host (rating prompt)\n"
        "  QRX_LINK_HOSTS          comma list of the hosts that external links may open\n"
        "  QRX_URL_OPENER          the program that opens external links\n"
        "  QRX_NPS_SURVEY_URL      the satisfaction survey's page\n"
        "  QRX_PIXEL_A_HOST        tracking pixel A: host\n"
        "  QRX_PIXEL_A_APP_ID      tracking pixel A: application id\n"
        "  QRX_PIXEL_B_HOST        tracking pixel B: host\n"
        "  QRX_PIXEL_B_TRACKER_ID  tracking pixel B: tracker id\n"
        "  QRX_PIXEL_B_OFFER_ID    tracking pixel B: offer id\n"
        "  QRX_PIXEL_B_MARK_ID     tracking pixel B: mark id\n"
        "  QRX_PIXEL_C_HOST        tracking pixel C: host\n"
        "  QRX_PIXEL_C_AD_ID       tracking pixel C: advertiser id\n"
        "  QRX_AD_IDS_IOS          the ad network's ids for the iOS build\n"
        "  QRX_AD_IDS_ANDROID      the ad network's ids for the Android build\n",
        out);
}

/// Names the argument that was wrong on the error stream.
bool refuse(const std::string& what) {
    // The result is false in every case, so parse can report a bad argument and fail in one return
    // statement.
    std::fprintf(stderr, "quarrix: %s\n", what.c_str());
    return false;
}

/// A whole non-negative number, by the one text-to-number rule; nothing else.
bool parseCount(const char* s, long long& out) {
    // A null or empty text is turned away before the conversion, so an empty value can never count
    // as a number.
    if (!s || !*s) return false;
    const double v = platform::toNumber(s);
    // The tests refuse NaN, infinities, negatives and fractions: 12.5 fails because its floor is
    // 12. The limit of 1e15 lies below 2^53, so every accepted value is exact as a double and the
    // cast to long long cannot overflow. Zero passes here, and --frames refuses it by itself.
    if (!std::isfinite(v) || v < 0 || v != std::floor(v) || v > 1e15) return false;
    out = static_cast<long long>(v);
    return true;
}

// Reads the arguments from left to right, so a repeated option takes its last value. It stops at
// the first bad argument with its message already printed and returns false; o may then be half
// filled, and main does not go on with it. --help ends the process from inside this loop, so
// arguments after it are not looked at.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Options that take a value test this before they step i forward, which keeps argv[++i]
        // inside the array. The next argument is taken as the value even when it begins with
        // dashes.
        const bool hasValue = i + 1 < argc;
        if (a == "--help" || a == "-h") {
            usage(stdout);
            std::exit(0);
        } else if (a == "--edition") {
            if (!hasValue) return refuse("--edition needs phone or web");
            const auto e = qrx::AppLauncher::editionNamed(argv[++i]);
            // i already stands on the value here, so argv[i] is the refused text and not the
            // option's name.
            if (!e) return refuse(std::string("--edition needs phone or web, got '") + argv[i] + "'");
            o.edition = *e;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!hasValue) return refuse("--frames needs a positive number");
            const char* v = argv[++i];
            // parseCount lets 0 through, so it is refused here. A negative o.frames can therefore
            // only mean that the option was absent.
            if (!parseCount(v, o.frames) || o.frames == 0)
                return refuse(std::string("--frames needs a positive number, got '") + v + "'");
        } else if (a == "--size") {
            if (!hasValue) return refuse("--size needs WxH, each 64 to 8192");
            const char* v = argv[++i];
            int w = 0, h = 0;
            // The extra character catches text after the height: "760x600" converts two fields and
            // is accepted, "760x600px" converts three and "760" only one, and both are refused. w
            // and h are copied into o only after the range test.
            char extra = 0;
            if (std::sscanf(v, "%dx%d%c", &w, &h, &extra) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192)
                return refuse(std::string("--size needs WxH, each 64 to 8192, got '") + v + "'");
            o.width = w;
            o.height = h;
            o.sizeGiven = true;
        } else if (a == "--locale") {
            if (!hasValue) return refuse("--locale needs one of the shipped locales");
            o.locale = argv[++i];
            if (!engine::LaunchParamCheck::isShippedLocale(*o.locale))
                return refuse("--locale needs one of the shipped locales, got '" + *o.locale + "'");
        } else if (a == "--dev-view") {
            // hasValue has to be tested first: with no value left, argv[i + 1] is the null pointer
            // that ends argv, and comparing a string with it is undefined. NAME is made a
            // std::string so that the characters are compared and not two addresses. i moves on
            // only once the value has been accepted.
            if (!hasValue || argv[i + 1] != std::string(qrx::SceneDevView::NAME))
                return refuse("--dev-view needs the view's name: scene");
            o.devView = argv[++i];
        } else {
            return refuse("unknown argument '" + a + "'");
        }
    }
    // This waits until all arguments are read, so --size and --edition work in either order, and a
    // size given by the user wins over the web frame.
    if (o.edition == qrx::AppLauncher::Edition::Web && !o.sizeGiven) {
        o.width = 760;
        o.height = 600;
    }
    return true;
}

// Looks in three places in turn: the environment variable, a package found near the executable,
// and last the path built in through the QRX_PACKAGE_DIR macro. A variable that is set but empty
// counts as unset.
std::string packageDir(const char* argv0) {
    if (const char* env = std::getenv("QRX_PACKAGE_DIR"); env && *env) return env;
    char self[PATH_MAX] = {};
    // readlink writes no terminating zero and returns the length, or -1 on failure. The string is
    // therefore built from the length, and a failed call falls back to argv0.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string found = qrx::AppLauncher::findPackageNear(n > 0 ? std::string(self, static_cast<size_t>(n)) : argv0);
    return found.empty() ? QRX_PACKAGE_DIR : found;
}

// What runGame hands back to main. frames is -1 when the game could not start, firstBoardFrame
// stays -1 when no board was drawn, and restart asks main to run the executable again once
// everything is torn down.
struct Run {
    long long frames = 0;
    long long firstBoardFrame = -1;
    bool restart = false;
};

/// Prints, for whoever times the launch from outside, the frames a player
/// meets, each once and apart: the home shown, and the first frame that draws
/// a round's board (with the processor time so far and the storage syncs on
/// the way). A guided first round may come before the home.
class LaunchMilestones {
public:
    // Only a reference is kept, so the launcher has to outlive this object; runGame declares the
    // launcher first for that reason.
    explicit LaunchMilestones(const qrx::AppLauncher& app) : m_app(app) {}
    void onFrame(long long frameNo) {
        if (!m_homeSeen && m_app.homeShown()) {
            m_homeSeen = true;
            const bool web = m_app.edition() == qrx::AppLauncher::Edition::Web;
            std::printf("quarrix: %s home shown at frame %lld\n", web ? "web" : "phone", frameNo);
            // Output to a pipe is buffered in blocks, so without the flush a program timing the
            // launch would read the line long after the frame it names.
            std::fflush(stdout);
        }
        // This test stands below the home test, so a board that comes before the home does not
        // silence the home line. Both lines can appear in the same frame. Once the board's frame
        // is known, the clock and the sync counts are not read again.
        if (m_boardFrame >= 0 || !m_app.boardShown()) return;
        m_boardFrame = frameNo;
        timespec cpu{};
        // This clock counts the processor time of all threads of the process, not the time that
        // passed. A reading of 1 s and 250,000,000 ns prints as 1250.0 ms.
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        // The database's syncs are added to those of the file layer and also shown apart: 5 file
        // syncs and 3 database syncs print as "8 storage syncs (3 of the database)".
        const auto db = static_cast<unsigned long long>(engine::localDbSyncCount());
        std::printf(
            "quarrix: board drawn at frame %lld: %.1f ms processor, %llu storage syncs (%llu of the database)\n",
            frameNo, static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6,
            static_cast<unsigned long long>(platform::File::syncCount()) + db, db);
        std::fflush(stdout);
    }
    long long boardFrame() const { return m_boardFrame; }

private:
    const qrx::AppLauncher& m_app;
    bool m_homeSeen = false;
    // Below zero means not drawn yet. Frames are counted from 1, so no real frame can be mistaken
    // for it.
    long long m_boardFrame = -1;
};

/// The device as the environment describes it, then the game on the stage.
platform::Result<std::unique_ptr<qrx::AppLauncher>> startGame(platform::Stage& stage, const Options& opt,
                                                              const std::string& package) {
    // The language is written into the current capabilities before the launcher starts, so
    // start-up code that asks for them gets the language derived from LANG. A locale from the
    // command line travels separately, in ao.locale.
    engine::Capabilities caps = engine::Capabilities::current();
    caps.language = qrx::AppLauncher::deviceLanguageOfEnvironment(std::getenv("LANG"));
    engine::Capabilities::setCurrent(caps);
    qrx::AppLauncher::Options ao;
    ao.packageDir = package;
    ao.locale = opt.locale;
    ao.edition = opt.edition;
    ao.pageDialogsInWindow = !opt.headless;
    // In a window the player presses Play; a headless run presses it itself.
    ao.autoplay = opt.headless;
    // The launcher takes a shared pointer, but the stage belongs to main. The empty deleter makes
    // this pointer own nothing, so the stage must outlive the launcher; main holds it until after
    // runGame has returned and destroyed the launcher.
    std::shared_ptr<platform::Stage> keep(&stage, [](platform::Stage*) {});
    return qrx::AppLauncher::start(keep, ao);
}

/// The run's closing lines: frames, rounds and the stand-ins that ran.
void printSummary(const Run& run, const qrx::AppLauncher& app) {
    std::string standIns;
    // The separator is added only when the text already holds something: "a" and "b" give "a, b".
    // With no entries the text stays empty and its line is not printed.
    for (const auto& id : qrx::StartupActionTable::standInsRun()) standIns += (standIns.empty() ? "" : ", ") + id;
    std::printf("quarrix: %lld frames, first board frame %lld, %d round(s) started\n", run.frames, run.firstBoardFrame,
                app.rounds().roundsStarted());
    if (!standIns.empty()) std::printf("quarrix: start-up stand-ins: %s\n", standIns.c_str());
    std::string hooks;
    for (const auto& name : qrx::wiringStandIns()) hooks += (hooks.empty() ? "" : ", ") + name;
    if (!hooks.empty()) std::printf("quarrix: hook stand-ins: %s\n", hooks.c_str());
}

/// Runs the game's loop to its end.
Run runGame(platform::RunLoop& loop, platform::Stage& stage, const Options& opt, const std::string& package) {
    Run run;
    auto app = startGame(stage, opt, package);
    if (!app) {
        std::fprintf(stderr, "quarrix: %s\n", app.error().message.c_str());
        // The negative count is the sign of a failed start, which main turns into exit status 1.
        // Neither the loop nor the summary runs in that case.
        run.frames = -1;
        return run;
    }
    // Both callbacks only ask the loop to end, so the steps after loop.run, such as the queue's
    // flush and the summary, still happen. The first one also sets run.restart, which main acts on
    // after the teardown.
    qrx::wireApplication(
        [&] {
            run.restart = true;
            loop.quit();
        },
        [&] { loop.quit(); });
    // Stays empty without --dev-view. Otherwise the pointer is held until runGame returns, which
    // keeps the view alive through the whole loop.
    std::shared_ptr<qrx::SceneDevView> devView;
    if (opt.devView) devView = qrx::SceneDevView::start(stage);
    LaunchMilestones milestones(*app.value());
    long long frameNo = 0;
    // The GPU layer the root makes runs on the same loop, before the stage's frame.
    platform::ScopedConnection gpuHook = loop.addFrameHandler([&] {
        // Counting up before use makes the first frame number 1.
        ++frameNo;
        if (auto* layer = platform::gpu::GpuLayer::current()) layer->nextFrame();
        milestones.onFrame(frameNo);
    });
    // In a window without --frames the value passed is still -1, so the run ends when something
    // quits the loop. In a headless run it is a positive count.
    run.frames = loop.run(opt.frames);
    run.firstBoardFrame = milestones.boardFrame();
    if (opt.headless) {
        // The virtual clock outruns the network: what is in flight at the last
        // frame (a save's upload) gets up to two seconds of real time to land.
        auto& pump = platform::NetworkPump::getInstance();
        // The steady clock measures real time, which the headless clock does not. The wait ends as
        // soon as no request is active, or at this point at the latest.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (pump.activeCount() > 0 && std::chrono::steady_clock::now() < end) pump.poll(10);
    }
    // Rows still waiting behind the frame are written before the process ends.
    if (engine::ORMDelaySaveToDBQueue::hasInstance()) engine::ORMDelaySaveToDBQueue::getInstance().flush();
    printSummary(run, *app.value());
    return run;
}

/// Where a headless run keeps its virtual clock's last time: the saved
/// data's times come from it, so the next run starts no earlier.
std::filesystem::path headlessClockMark() { return platform::File::defaultStorageRoot() / ".headless-clock"; }

// Begins with the time a fresh VirtualClock has and takes the saved time only when it is later. A
// missing or unreadable mark leaves the default, and an older mark cannot turn the clock back.
int64_t headlessEpoch() {
    int64_t epoch = platform::VirtualClock().epochMs();
    std::ifstream in(headlessClockMark());
    long long saved = 0;
    if (in >> saved && saved > epoch) epoch = saved;
    return epoch;
}

// Overwrites the mark with the time the run reached. Failures are not reported: if the folder
// cannot be made or the file not written, the next run simply begins from whatever headlessEpoch
// finds.
void keepHeadlessClock(const platform::VirtualClock& clock) {
    std::error_code ec;
    std::filesystem::create_directories(headlessClockMark().parent_path(), ec);
    std::ofstream(headlessClockMark(), std::ios::trunc) << clock.epochMs() << "\n";
}

}  // namespace

// Exit status 2 means refused arguments, 1 a game that did not start or a restart that failed, and
// 0 a finished run. The window is tried first when a display is there, and the headless block
// takes over when it does not open.
int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) {
        usage(stderr);
        return 2;
    }
    // Before anything can fail: platform failures go to the engine's reporter.
    qrx::wireErrorReporter();
    // Older builds left the saved games readable by other users of the machine.
    const auto root = platform::File::storageRoot();
    // A failure here is reported and start-up goes on. The web edition's folder is named as well
    // as the root.
    if (auto made = platform::makeStorageFoldersPrivate({root, root / "web"}); !made)
        platform::ErrorSink::report("File", made.error().message);
    // The crypto tables build beside the start-up, not in front of the store's first read.
    platform::Evp::prefetch();
    // An empty DISPLAY counts as no display. The flag is set before anything is opened, so the
    // window is not even tried.
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) opt.headless = true;
    const std::string package = packageDir(argv[0]);

    Run run;
    // Becomes true once a window has opened, even when the game then fails to start, so such a
    // failure is not repeated headless. It stays false when the window did not open.
    bool ran = false;
    if (!opt.headless) {
        // Real time: the process scheduler keeps its real clock.
        auto stage = std::make_shared<platform::Stage>(opt.width, opt.height);
        auto window = platform::openWindowModule(platform::windowModuleBesideExecutable(), {stage, true});
        if (window.backend) {
            platform::RunLoop loop(window.backend);
            auto stageHook = stage->attachTo(loop);
            // The loop is made current before runGame, so code started from there that asks for
            // the current loop gets this one. At the end of the block the stage's hook goes before
            // the loop it is attached to.
            platform::RunLoop::setCurrent(&loop);
            run = runGame(loop, *stage, opt, package);
            ran = true;
        } else {
            std::fprintf(stderr, "quarrix: no window (%s); running headless\n", window.error.c_str());
        }
    }
    if (!ran) {
        // Also set when a window was asked for but did not open: runGame reads the flag to start
        // the round by itself and to wait for the network at the end.
        opt.headless = true;
        // Nobody can close a headless run, so it needs a limit. A count from the command line is
        // kept.
        if (opt.frames < 0) opt.frames = 600;
        // The virtual clock begins where the last headless run stopped, and its time is written
        // back after runGame, even when the game did not start.
        auto headless = std::make_shared<platform::HeadlessBackend>(headlessEpoch());
        auto stage = std::make_shared<platform::Stage>(opt.width, opt.height);
        platform::RunLoop loop(headless);
        auto stageHook = stage->attachTo(loop);
        platform::RunLoop::setCurrent(&loop);
        run = runGame(loop, *stage, opt, package);
        keepHeadlessClock(headless->clock());
    }
    // The game's objects go while the services their destructors call are
    // alive: at exit, statics die in no order that knows about them.
    platform::ProcessState::resetAll();
    platform::Evp::settle();
    // Tested only after the teardown, so a failed start releases the services as well.
    if (run.frames < 0) return 1;
    if (run.restart) {
        // The out-of-sync notice's restart: the next start gives back what
        // the lost session spent.
        std::fflush(nullptr);
        // execv replaces the process and drops whatever the stdio buffers still hold, hence the
        // flush before it. The same argv gives the new process the same options. It returns only
        // on failure, so the lines below need no test.
        execv("/proc/self/exe", argv);
        std::perror("quarrix: restart");
        return 1;
    }
    return 0;
}
