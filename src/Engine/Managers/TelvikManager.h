#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Connection.h"

namespace platform {
class Stage;
class DisplayObjectContainer;
}  // namespace platform

namespace telvik {
class BridgeAgent;
class TelvikTrackerBase;
class TelvikTrackerGPI;
}  // namespace telvik

namespace engine {

/// The performance tracker manager: decides at construction whether the
/// session is measured, feeds the trackers every frame (preUpdate and
/// postUpdate around the engine's frame), closes a report interval on the
/// first frame end strictly more than the interval after its start and
/// sends the waiting reports in batches. Exists only when the launch
/// parameter "telvikSessionKey" is a text (never in the phone build).
class TelvikManager {
public:
    using Json = nlohmann::ordered_json;
    TelvikManager(platform::Stage* stage, std::string sessionKey, int sampleRate = 1, int samplePeriodMs = 5000,
                  bool detail = true, bool fps = true, bool gpi = true, bool session = true, bool wait = true,
                  bool workflow = true);
    virtual ~TelvikManager();

    virtual void gameDetailCallback(std::function<std::string()> fn) { m_gameDetailCallback = std::move(fn); }
    void gameNumberCallback(std::function<double()> fn) { m_gameNumberCallback = std::move(fn); }
    /// Activates (whatever the sampling said) and shows the developer overlay
    /// in `container` (made without one when null).
    virtual void forceActivateDebugTracking(platform::DisplayObjectContainer* container = nullptr);
    virtual void preUpdate();
    virtual void postUpdate();
    virtual void sendReports();

    int telvikWaitStart(const std::string& kind, const std::string& detail);
    void telvikWaitEnd(int handle);
    void telvikPopup();
    void telvikInteractive();
    void telvikClick();
    void telvikActivity();
    bool telvikIsGameActive() const { return m_gameStateActive; }
    void trackTimingStart(const std::string& name);
    void trackTimingStop(const std::string& name);
    void batchSize(int n) { m_batchSize = n; }
    void reportInterval(double ms) { m_reportInterval = ms; }
    telvik::TelvikTrackerBase* telvik() const { return m_baseTracker.get(); }
    telvik::BridgeAgent* bridgeAgent() const { return m_bridgeAgent.get(); }

    bool active() const { return m_active; }
    bool debugTracking() const { return m_debug; }
    const std::vector<Json>& batchedReports() const { return m_batchedReports; }
    /// The runtime clock the manager reads (ms); tests script it.
    static std::function<double()>& clock();
    /// The manager's time: the scripted clock, else the runtime's (ms).
    static double now();

protected:
    virtual void activate();
    virtual void cacheReport();
    virtual Json modifyReport(Json report);
    virtual std::string gameDetail() { return ""; }
    virtual double gameNumber() { return 0; }
    virtual int gameDefCon() { return -1; }
    void addStageListeners(platform::Stage* stage);
    /// The reports of the interval just closed (fps and GPI), modified.
    std::vector<Json> takeIntervalReports();

    double m_reportInterval = 5000;
    int m_batchSize = 4;
    bool m_active = false;
    bool m_sendFPSMessage = false;
    bool m_debug = false;
    std::unique_ptr<telvik::TelvikTrackerBase> m_baseTracker;
    std::unique_ptr<telvik::TelvikTrackerGPI> m_gpiTracker;
    double m_reportStart = -1;
    double m_previousFrameStart = 0, m_frameStart = 0, m_frameEnd = 0;
    bool m_gameStateActive = true;
    int64_t m_lastActivity = 0;
    std::function<std::string()> m_gameDetailCallback;
    std::function<double()> m_gameNumberCallback;
    std::string m_sessionKey;
    bool m_detail, m_fps, m_gpi, m_session, m_wait, m_workflow;
    std::vector<Json> m_batchedReports;
    std::unique_ptr<telvik::BridgeAgent> m_bridgeAgent;
    platform::ConnectionBag m_stageConns;
};

}  // namespace engine
