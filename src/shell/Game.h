#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/BaseGame.h"
#include "platform/core/Connection.h"
#include "platform/core/Hook.h"
#include "platform/events/Event.h"

namespace platform::gpu {
class GpuLayer;
}

namespace qrx {

/// The game's application class, between the phone shell and the engine
/// root: installs the game's managers and classes, reads the game's launch
/// parameters, registers the start-up actions, reports progress, turns the
/// game on when they complete, retries failed saves and stops the game when
/// the saved data is out of sync.
class Game : public engine::BaseGame {
public:
    static constexpr const char* EVENT_QSC_DISPLAY = "QSC_DISPLAY";
    static constexpr const char* EVENT_INIT_GAMEBOARD = "INIT_GAMEBOARD";
    static constexpr int PROGRESS_TOTAL = 48;
    /// Save retries: after a failure with code 1, and after the others.
    static constexpr int64_t RETRY_CODE1_MS = 5000;
    static constexpr int64_t RETRY_OTHER_MS = 2000;
    /// Code-1 failures in a row that are retried before the retries stop
    /// and the failure is reported (the next save result starts again).
    static constexpr int MAX_CODE1_RETRIES = 24;
    /// The longest pause between retries of a save the device refused.
    static constexpr int64_t RETRY_LOCAL_MAX_MS = 5 * 60 * 1000;
    static constexpr const char* OOS_SYMBOL = "oosSymbol";

    /// Ends the current run loop, if there is one.
    static void endLoop();
    /// What the root takes from the wiring; wireGame installs it before the root is made.
    struct Wiring {
        /// The game's part of the engine root's options (its model action, the tracker class).
        platform::Hook<void(engine::QEngineOptions&)> engineOptions{"Game.engineOptions",
                                                                    [](engine::QEngineOptions&) {}};
        /// Restarts the application (the out-of-sync notice, a redirect to
        /// the game's own page); the executable installs its restart, the
        /// stand-in ends the loop.
        platform::Hook<void()> restartApplication{"Game.restartApplication", endLoop};
        /// Ends the application (the quit dialog); the stand-in ends the loop.
        platform::Hook<void()> exitApplication{"Game.exitApplication", endLoop};
    };
    static Wiring& wiring();

    explicit Game(std::optional<Json> params = std::nullopt, std::shared_ptr<engine::QEngineOptions> options = nullptr);
    ~Game() override;

    /// Starts the scheduler: -1 keeps the effects level, 0 chooses
    /// "Software", anything else "Hardware".
    virtual void startInitManager(int mode);
    /// The start-up completion handler.
    virtual void onAllInitComplete(platform::Event& e);
    /// Starts the GPU layer and schedules the remaining dialog art.
    void setupGameboardAndStart();
    /// The model manager's save result.
    void onModelManagerSaved(bool success, int code);
    /// Stops the game out of sync, once per run.
    void onGameOOS();

    bool initialized() const { return _initialized; }
    int consecutiveFailedSaves() const { return _consecutiveFailedSaves; }
    /// Whether a save retry is pending.
    bool saveRetryPending() const { return m_retryTimer != 0; }
    /// Save retries that have asked the model manager to save.
    int saveRetriesFired() const { return m_retriesFired; }
    int progressLoaded() const { return _pro_bytesLoaded; }
    platform::gpu::GpuLayer* gpuLayer() const { return m_gpuLayer.get(); }

    /// Where "onRequestSendComplete" goes by the request data's "handler"
    /// (the selector manager, the leaderboard's cooldowns); wired with them.
    using RequestRoute =
        std::function<void(const std::string& handler, const Json& results, const Json& text, const Json& info)>;
    static RequestRoute& requestCompleteRoute();
    /// The bucket of a feed dialog open for `ms`: "10 seconds" ... "70 seconds", ">1 minute".
    static std::string feedDurationBucket(double ms);

protected:
    void init() override;
    void onInitProgress(platform::Event& e);
    void updateGuide();
    /// Reads the launch parameters of the game into the registries.
    void readLaunchParameters();
    /// Registers the eleven game actions with the scheduler.
    void registerStartupActions();
    void dispatchProgress();
    /// Shows the out-of-sync notice with its restart button.
    virtual void showOOSNotice();
    /// The host page's callbacks into the game (browser edition).
    void registerPageCallbacks();
    /// "logCloseFeedDialog": the counters by result and the open time's bucket.
    void logCloseFeedDialog(const std::optional<std::string>& result);
    static void processPageDeltas();
    /// The page's inbox overlay ("QSC_DISPLAY").
    void onQscDisplay();
    void onQscClosed();

    /// The GPU layer with the board scene as its root (made by the phone shell).
    std::unique_ptr<platform::gpu::GpuLayer> m_gpuLayer;
    bool _initialized = false;
    int _pro_bytesLoaded = 0;
    int _pro_bytesTotal = PROGRESS_TOTAL;
    int _consecutiveFailedSaves = 0;
    bool m_skipSocialNetwork = false;

private:
    void scheduleSaveRetry(int64_t ms);
    platform::ScopedConnection m_completeConn;
    platform::ScopedConnection m_progressConn;
    platform::ScopedConnection m_gameboardConn;
    platform::ScopedConnection m_frameConn;
    platform::ScopedConnection m_savedConn;
    uint64_t m_retryTimer = 0;
    uint64_t m_postLoadTimer = 0;
    uint64_t m_qscFallback = 0;
    double _feedOpenTime = 0;
    platform::ScopedConnection m_qscConn;
    platform::ScopedConnection m_loadQueueConn;
    int m_code1Retries = 0;
    /// Retries of a save the device refused, since the last good save.
    int m_localWriteRetries = 0;
    int m_retriesFired = 0;
};

}  // namespace qrx
