#pragma once
// The phone build started the way the executable starts it, on a headless
// stage and the virtual clock (header only: for the game's test binaries).
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Game/Classes/GameBoard.h"
#include "Game/Display/UnattendedRun.h"
#include "Game/Models/UserData.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/io/File.h"
#include "platform/net/NetworkPump.h"
#include "platform/time/Scheduler.h"
#include "shell/AppLauncher.h"
#include "shell/Quarrix_Android.h"
#include "support/TempDir.h"

namespace qrxtest {

/// The application package of this build ("" when it was not laid out).
inline std::string packageDir() {
    return qrx::AppLauncher::findPackageNear(std::filesystem::read_symlink("/proc/self/exe").string());
}

/// A returning player for the chains made while it lives: the user record
/// a fresh device makes has no new-player mark, so no tutorial runs.
struct ReturningPlayer {
    ReturningPlayer() { qrx::UserData::startAsReturning = true; }
    ~ReturningPlayer() { qrx::UserData::startAsReturning = false; }
    ReturningPlayer(const ReturningPlayer&) = delete;
    ReturningPlayer& operator=(const ReturningPlayer&) = delete;
};

/// A started application on a stage, stepped on the virtual clock: the loop
/// turn and the waits both editions' chains share.
class StageChain {
public:
    explicit operator bool() const { return app != nullptr; }
    /// One loop turn: the game server's answers when polled, timers, the GPU
    /// layer's frame, the stage's frame as the application's loop runs it
    /// (clips advance; every object listening hears the frame, as a list
    /// that takes its rows on it must).
    void frame(int64_t ms = 17) {
        if (pollNetwork) platform::NetworkPump::getInstance().poll(2);
        platform::Scheduler::current().advance(ms);
        if (auto* layer = platform::gpu::GpuLayer::current()) layer->nextFrame();
        stage->frame();
    }
    /// Frames until `done` holds; false when `limit` frames pass first.
    template <class F>
    bool runUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    /// Frames until `done` holds, for at most `seconds` of real time. While a
    /// transfer is in flight each frame gives the network up to a frame's
    /// time, so the virtual clock runs no faster than the real one: the
    /// game's own bounds on an answer (a picture's retries, a time-out) count
    /// on it, and a loaded machine's service would otherwise miss them. False
    /// when the time passes first.
    template <class F>
    bool runUntilAnswered(F done, int seconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            frame();
            platform::NetworkPump::getInstance().poll(17);
        }
        return done();
    }

    /// Whether each frame polls the network first.
    bool pollNetwork = false;
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<qrx::AppLauncher> app;
    std::string error;

protected:
    StageChain() = default;
    ~StageChain() = default;
    StageChain(const StageChain&) = delete;
    StageChain& operator=(const StageChain&) = delete;
    /// Starts the application on `stage` with the options; a failure's text goes to `error`.
    void launch(const qrx::AppLauncher::Options& o) {
        auto r = qrx::AppLauncher::start(stage, o);
        if (r)
            app = std::move(r).value();
        else
            error = r.error().message;
    }
};

/// The entry class, the Android root, its start-up and the rounds, on a
/// stage of the given size. Step it with frame(). Needs a ProcessReset (the
/// virtual clock) alive around it.
class GameChain : public StageChain {
public:
    /// `autoplay` off: nothing presses the screens but the test.
    explicit GameChain(int w = 480, int h = 800, std::optional<std::string> locale = std::nullopt, int rounds = 0,
                       std::string package = packageDir(), bool autoplay = true) {
        // A game of its own on the device: without a storage folder chosen by
        // the test, the chain gets a fresh one, so saved users of earlier
        // runs (or of other test binaries running at the same time) never
        // change what this one plays.
        if (platform::File::storageRoot() == platform::File::defaultStorageRoot()) {
            m_storage = std::make_unique<TempDir>();
            platform::File::setStorageRoot(m_storage->path());
        }
        stage = std::make_shared<platform::Stage>(w, h);
        qrx::AppLauncher::Options o;
        o.packageDir = std::move(package);
        o.locale = std::move(locale);
        o.rounds = rounds;
        o.autoplay = autoplay;
        // Start-up's writes wait for the board however slow the machine is:
        // the same run on every machine.
        o.maxWriteHold = std::chrono::hours(1);
        launch(o);
    }
    ~GameChain() {
        app.reset();
        stage.reset();
        if (m_storage) platform::File::setStorageRoot({});
    }
    GameChain(const GameChain&) = delete;
    GameChain& operator=(const GameChain&) = delete;

private:
    std::unique_ptr<TempDir> m_storage;
};

}  // namespace qrxtest
