#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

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
    /// The runtime clock in ms; the manager's clock by default.
    static std::function<double()>& clock();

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

/// What the user waits for and how the session goes. Its waits and
/// workflows come from the hosting page's script; without a page (this
/// runtime, and the phone build) it fails at construction and stays inert:
/// it takes no wait and its report is always none.
class TelvikTrackerGPI {
public:
    TelvikTrackerGPI(std::string sessionKey, int sessionInterval, bool countAmfInTotal);
    void activate(bool session, bool wait, bool workflow);
    bool failed() const { return m_failed; }
    bool active() const { return m_active; }
    int waitStart(const std::string& kind, const std::string& detail);
    void waitEnd(int handle);
    void popup() {}
    void click() {}
    void interactive() {}
    void trackTimingStart(const std::string&) {}
    void trackTimingStop(const std::string&) {}
    void setFPSData(double, double, double, double, double, int64_t, int) {}
    void sample() {}
    /// The "GPI" report, or null when no message was queued.
    nlohmann::ordered_json report() { return nullptr; }

private:
    std::string m_sessionId;
    bool m_failed = false;
    bool m_active = false;
};

}  // namespace telvik
