#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Hook.h"
#include "telvik/Samplers.h"

namespace platform {
class DisplayObjectContainer;
}

namespace telvik {

class TelvikTrackerDebug;

/// One frame sample of the detail tracker.
struct DetailSample {
    std::string gameState;
    double gameNumber = 0;
    double dt = 0;
    int64_t mem = 0;
};

/// The newest 44 frame samples with the game state the manager supplies.
class TelvikTrackerDetail {
public:
    static constexpr int BUFFER_LENGTH = 45;
    TelvikTrackerDetail() : bufF2F(BUFFER_LENGTH) {}
    /// Reuses the oldest record once 44 are held: no allocation per frame
    /// beyond the game-state text's own.
    void sample(const std::string& gameState, double gameNumber, double dt, int64_t mem);
    nlohmann::ordered_json report() const;
    const CircularBuffer<DetailSample>& f2fBuffer() const { return bufF2F; }
    void log_report() const;

private:
    CircularBuffer<DetailSample> bufF2F;
};

/// Measures every frame: the frame-to-frame time, the frame's own work time
/// and the memory in use, as running averages and `sma_dt` windows; its
/// report is the "fps" report.
class TelvikTrackerBase {
public:
    static constexpr double ALPHA = 0.07;
    /// The memory in use in bytes; the default reads the process's resident
    /// size at most once a second (a read per frame would cost a system call).
    static std::function<int64_t()>& memoryReader();
    /// The runtime clock in ms: the engine's telemetry manager's clock, which
    /// the wiring pass installs; the runtime's own without it.
    static platform::Hook<double()>& clock();

    explicit TelvikTrackerBase(std::string sessionKey, int windowMs = 5000);
    ~TelvikTrackerBase();
    void sample(double f2f, double oef);
    void activateDetailTracking() { detailTracker = std::make_unique<TelvikTrackerDetail>(); }
    bool isDetailActive() const { return detailTracker != nullptr; }
    /// Makes the developer overlay (once); with a container, adds its sprite
    /// there and starts its spinners.
    void activateDebugTracking(platform::DisplayObjectContainer* container = nullptr, bool useSpinnerOef = false);
    TelvikTrackerDebug* debugTracker() const { return m_debugTracker.get(); }
    nlohmann::ordered_json report() const;
    /// The developer report on the trace output: base, detail, then the overlay.
    void log_report() const;
    double f2f() const { return emaF2F.value(); }
    double oef() const { return emaOEF.value(); }
    double mem() const { return emaMEM.value(); }
    double f2f5s() const { return sum5sF2F.length() ? sum5sF2F.value() / sum5sF2F.length() : 0; }
    double oef5s() const { return sum5sOEF.length() ? sum5sOEF.value() / sum5sOEF.length() : 0; }
    void setGameState(const std::string& state = "", double number = 0) {
        gameState = state;
        gameNumber = number;
    }
    void setObjectCount(int n = 0) { objectCount = n; }
    int totalNum() const { return m_totalNum; }

private:
    double sma_dt;
    int64_t m_totalDt = 0;
    int m_totalNum = 0;
    std::string gameState;
    double gameNumber = 0;
    int objectCount = 0;
    SumSampler sum5sF2F, sum5sOEF;
    EMA emaF2F{ALPHA}, emaOEF{ALPHA}, emaMEM{ALPHA};
    std::unique_ptr<TelvikTrackerDetail> detailTracker;
    std::unique_ptr<TelvikTrackerDebug> m_debugTracker;
    std::string m_sessionId;
};

/// What the user waits for and how the session goes: timed waits, named
/// workflows spanning them, play time in frame-rate bands, the load time and
/// the start-up timings, queued as messages of one "GPI" report. Its waits
/// and workflows come from the hosting page's script, through the two
/// callbacks it registers with the page bridge; without a page (the phone
/// build) it fails at construction and stays inert.
class TelvikTrackerGPI {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int BAND_LIMITS[] = {21, 18, 15, 12, 9, 6, 3, 2};
    /// Activity within this many ms before an interval's close makes it play.
    static constexpr int64_t PLAY_INTERVAL_MS = 10000;

    TelvikTrackerGPI(std::string sessionKey, int sessionInterval = 5000, bool countAmfInTotal = false);
    TelvikTrackerGPI(const TelvikTrackerGPI&) = delete;
    TelvikTrackerGPI& operator=(const TelvikTrackerGPI&) = delete;
    void activate(bool session, bool wait, bool workflow);
    void deactivate() { m_active = false; }
    bool failed() const { return m_failed; }
    bool active() const { return m_active; }
    int waitStart(const std::string& kind, const std::string& detail);
    void waitEnd(int handle);
    void userWaitStart() { m_userWait = true; }
    void userWaitEnd() { m_userWait = false; }
    void ignoreWaits(bool on) { m_ignoreWaits = on; }
    bool waitsDisabled() const { return m_ignoreWaits; }
    void workFlowEvent(const std::string& name, const std::string& phase);
    /// The page's wait switch: on starts a "JS" wait, off ends the last one started.
    void waitStateChange(bool waiting, const std::string& detail);
    void popup() { ++m_numDialogs; }
    void click() { ++m_numClicks; }
    void interactive();
    void trackTimingStart(const std::string& name);
    void trackTimingStop(const std::string& name);
    void setFPSData(double f2f, double oef, double mem, double f2f5s, double oef5s, int64_t lastActivity, int level);
    /// Once a frame: closes an interval when more than the session interval has passed.
    void sample();
    /// The "GPI" report of the messages queued since the last one (then
    /// cleared), or null when none was queued.
    Json report();
    /// The detail as reported: its last path segment.
    static std::string cutDetail(const std::string& detail);

private:
    struct Wait {
        int64_t start = 0;
        std::vector<std::string> wfs;
        std::string md5;
    };
    struct WorkFlow {
        int64_t startTime = 0, waitStartTime = 0, waitTime = 0;
        std::vector<std::string> waits;
    };
    static int64_t now();
    bool countsInTotal(const std::string& kind) const { return m_countAmfInTotal || kind != "AMF"; }
    static bool serverCall(const std::string& kind) { return kind == "AMF" || kind == "AMF-STP"; }
    void closeWorkFlowWaits(int64_t t);
    void queueSession();

    std::string m_sessionId;
    int m_sessionInterval;
    bool m_countAmfInTotal;
    bool m_failed = false, m_active = false, m_userWait = false, m_ignoreWaits = false;
    bool m_sessionOn = true, m_waitOn = true, m_workflowOn = true;
    int m_pageWait = 0;
    std::map<std::string, WorkFlow> m_workflows;
    std::map<int, Wait> m_waits;
    std::map<int, std::pair<std::string, std::string>> m_waitDetails;  ///< kind, detail
    int m_numActiveWaits = 0, m_numActiveSTPWaits = 0;
    int64_t m_waitStartTime = 0, m_sTPWaitStartTime = 0, m_totalWaitTime = 0, m_sTPWaitTime = 0;
    int64_t m_playMsecs = 0;
    int m_numWorkFlows = 0, m_numSTPs = 0, m_numLoads = 0, m_numUnknownWaits = 0, m_numDialogs = 0, m_numClicks = 0;
    Json m_queue = Json::array();
    int64_t m_bandTimes[8] = {};
    std::vector<int64_t> m_levelTimes;
    int64_t m_lastActivity = 0;
    int m_lastLevel = 0;
    int64_t m_sessionStart = 0, m_loadTime = 0, m_lastSession = 0;
    double m_f2f = 0, m_mem = 0, m_oef = 0, m_f2f5s = 0, m_oef5s = 0;
    double m_playOefSum = 0, m_playF2fSum = 0, m_overallF2fSum = 0;
    int m_playCount = 0, m_overallCount = 0;
    Json m_loadTimings;  ///< null until a timing starts
    std::shared_ptr<TelvikTrackerGPI*> m_self = std::make_shared<TelvikTrackerGPI*>(this);
};

}  // namespace telvik
