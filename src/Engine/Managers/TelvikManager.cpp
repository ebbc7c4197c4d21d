/*
 * Measures frame times and turns them into batched performance reports. preUpdate stamps the frame
 * start, and postUpdate stamps the end, feeds the base tracker and then copies its averages into
 * the GPI tracker, so the base tracker has to sample first. When an interval closes, the reports
 * pass through modifyReport into m_batchedReports, which sendReports empties into one transaction.
 * The stage listeners and the telvik... calls supply activity, clicks, waits and timings in
 * between. Nearly all of it does nothing until activate has created the trackers.
 */
#include "Engine/Managers/TelvikManager.h"

#include <cmath>

#include "Engine/GlobalEngine.h"
#include "Engine/Transactions/TSendTelvikReport.h"
#include "Engine/Transactions/TransactionManager.h"
#include "Engine/Utils/Utilities.h"
#include "platform/core/Singleton.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/time/Scheduler.h"
#include "telvik/BridgeAgent.h"
#include "telvik/TelvikTrackers.h"

namespace engine {

std::function<double()>& TelvikManager::clock() {
    static std::function<double()> f;
    // The hook's lambda empties the scripted clock, after which now() reads the scheduler's clock
    // again.
    static const platform::ProcessResetHook hook([] { clock() = nullptr; });
    return f;
}

double TelvikManager::now() {
    if (auto& c = clock()) return c();
    return static_cast<double>(platform::Scheduler::current().clock().nowMs());
}

TelvikManager::TelvikManager(platform::Stage* stage, std::string sessionKey, int sampleRate, int samplePeriodMs,
                             bool detail, bool fps, bool gpi, bool session, bool wait, bool workflow)
    : m_sessionKey(std::move(sessionKey)),
      m_detail(detail),
      m_fps(fps),
      m_gpi(gpi),
      m_session(session),
      m_wait(wait),
      m_workflow(workflow) {
    // This has to come before activate, which hands the interval to the trackers as they are
    // built. Zero or a negative period keeps the default of 5000.
    if (samplePeriodMs > 0) m_reportInterval = samplePeriodMs;
    // A rate of 1 activates without a draw, and 0 or less never activates here. Otherwise the draw
    // times the rate must not exceed 1: with rate 4, a draw of 0.2 gives 0.8 and activates, while
    // 0.3 gives 1.2 and does not. Being called from the constructor, activate runs this class's
    // version even for a derived object.
    if (sampleRate > 0 && (sampleRate == 1 || Utilities::randBetween(0, 1) * sampleRate <= 1)) activate();
    // The lambdas call the virtual methods later, from postUpdate, so a derived class's overrides
    // take effect although they could not be reached from this constructor.
    m_gameDetailCallback = [this] { return gameDetail(); };
    m_gameNumberCallback = [this] { return gameNumber(); };
    addStageListeners(stage);
    const Json bridge = GlobalEngine::getFlashVar("bridgeAgent");
    // Only the text "true" starts the agent; a JSON boolean does not. The agent does not depend on
    // the sampling result.
    if (bridge.is_string() && bridge.get<std::string>() == "true") {
        m_bridgeAgent = std::make_unique<telvik::BridgeAgent>(stage);
        m_bridgeAgent->start();
    }
}

// Defined here, where the tracker and agent types are complete; the header only declares them, and
// unique_ptr needs the full type to delete its object.
TelvikManager::~TelvikManager() = default;

void TelvikManager::activate() {
    m_active = true;
    // The trackers take the interval as it is now. A later reportInterval call changes only the
    // manager's own value.
    m_baseTracker = std::make_unique<telvik::TelvikTrackerBase>(m_sessionKey, static_cast<int>(m_reportInterval));
    if (m_detail) m_baseTracker->activateDetailTracking();
    if (m_fps) m_sendFPSMessage = true;
    if (m_gpi) {
        m_gpiTracker =
            std::make_unique<telvik::TelvikTrackerGPI>(m_sessionKey, static_cast<int>(m_reportInterval), false);
        m_gpiTracker->activate(m_session, m_wait, m_workflow);
    }
}

void TelvikManager::addStageListeners(platform::Stage* stage) {
    if (!stage) return;
    m_stageConns += stage->addEventListener(platform::Event::ACTIVATE, [this](platform::Event&) {
        telvikActivity();
        m_gameStateActive = true;
    });
    m_stageConns +=
        stage->addEventListener(platform::Event::DEACTIVATE, [this](platform::Event&) { m_gameStateActive = false; });
    m_stageConns += stage->addEventListener(
        platform::MouseEvent::CLICK, [this](platform::Event&) { telvikClick(); }, false, 3);
    m_stageConns += stage->addEventListener(
        platform::MouseEvent::MOUSE_MOVE, [this](platform::Event&) { telvikActivity(); }, false, 3);
}

void TelvikManager::forceActivateDebugTracking(platform::DisplayObjectContainer* container) {
    // Activation comes first because m_baseTracker is null in a session that was not sampled. An
    // active session keeps its trackers and what they have gathered.
    if (!m_active) activate();
    m_debug = true;
    m_baseTracker->activateDebugTracking(container);
}

void TelvikManager::preUpdate() {
    if (!m_active) return;
    m_previousFrameStart = m_frameStart;
    m_frameStart = now();
}

void TelvikManager::postUpdate() {
    // The first preUpdate moves the initial 0 into m_previousFrameStart, so sampling begins with
    // the second frame, when a frame-to-frame time exists.
    if (!m_active || !(m_previousFrameStart > 0)) return;
    m_frameEnd = now();
    if (m_baseTracker->isDetailActive()) {
        const double number = m_gameNumberCallback ? m_gameNumberCallback() : 0;
        const std::string detail = m_gameDetailCallback ? m_gameDetailCallback() : "";
        m_baseTracker->setGameState(detail, number);
    }
    // With frame starts at 1000 and 1016 and an end at 1020, the sample is 16 ms from frame to
    // frame and 4 ms spent inside the frame.
    m_baseTracker->sample(m_frameStart - m_previousFrameStart, m_frameEnd - m_frameStart);
    if (m_gpiTracker) {
        m_gpiTracker->setFPSData(m_baseTracker->f2f(), m_baseTracker->oef(), m_baseTracker->mem(),
                                 m_baseTracker->f2f5s(), m_baseTracker->oef5s(), m_lastActivity, gameDefCon());
        m_gpiTracker->sample();
    }
    // The initial -1 means that no interval is open, so the first sampled frame only opens one.
    // Opened at 1000 with the default interval, it is still open at 6000 and closes at 6001.
    if (m_reportStart < 0) {
        m_reportStart = m_frameEnd;
    } else if (m_frameEnd - m_reportStart > m_reportInterval) {
        cacheReport();
        m_reportStart = m_frameEnd;
    }
}

std::vector<TelvikManager::Json> TelvikManager::takeIntervalReports() {
    std::vector<Json> out;
    // m_sendFPSMessage is set only in activate, after the base tracker is made, so the pointer is
    // valid here.
    if (m_sendFPSMessage) out.push_back(modifyReport(m_baseTracker->report()));
    if (m_gpiTracker)
        if (Json r = m_gpiTracker->report(); !r.is_null()) out.push_back(modifyReport(std::move(r)));
    return out;
}

void TelvikManager::cacheReport() {
    for (auto& r : takeIntervalReports()) m_batchedReports.push_back(std::move(r));
    // One interval can add two reports, so the default batch of 4 may fill after two intervals.
    if (static_cast<int>(m_batchedReports.size()) >= m_batchSize) sendReports();
}

TelvikManager::Json TelvikManager::modifyReport(Json report) {
    // Only reports of type "fps" are changed. For those, " V:0" is appended to the constants, and
    // the listed string and number fields are overwritten.
    if (report.value("type", "") != "fps") return report;
    report["constants"] = report.value("constants", "") + " V:0";
    for (const char* k : {"string5", "string6", "string7", "string8"}) report[k] = "";
    report["number7"] = 0;
    report["number8"] = 0;
    return report;
}

void TelvikManager::sendReports() {
    // When transactions cannot be sent, the reports stay in the list, and the next cacheReport
    // tries again with the longer batch.
    if (!m_active || !TransactionManager::canSendTransactions()) return;
    Json list = Json::array();
    for (auto& r : m_batchedReports) list.push_back(std::move(r));
    m_batchedReports.clear();
    TransactionManager::addTransaction(std::make_shared<TSendTelvikReport>(std::move(list)));
}

int TelvikManager::telvikWaitStart(const std::string& kind, const std::string& detail) {
    // Without an active GPI tracker the handle is 0, and telvikWaitEnd then ignores whatever
    // handle it is given.
    return m_active && m_gpiTracker ? m_gpiTracker->waitStart(kind, detail) : 0;
}
void TelvikManager::telvikWaitEnd(int handle) {
    if (m_active && m_gpiTracker) m_gpiTracker->waitEnd(handle);
}
void TelvikManager::telvikPopup() {
    if (m_active && m_gpiTracker) m_gpiTracker->popup();
}
void TelvikManager::telvikInteractive() {
    if (m_bridgeAgent) m_bridgeAgent->saveLoadTime(static_cast<int64_t>(now()));
    if (m_active && m_gpiTracker) m_gpiTracker->interactive();
}
void TelvikManager::telvikClick() {
    telvikActivity();
    if (m_active && m_gpiTracker) m_gpiTracker->click();
}
void TelvikManager::telvikActivity() { m_lastActivity = static_cast<int64_t>(now()); }
void TelvikManager::trackTimingStart(const std::string& name) {
    if (m_active && m_gpiTracker) m_gpiTracker->trackTimingStart(name);
}
void TelvikManager::trackTimingStop(const std::string& name) {
    if (m_active && m_gpiTracker) m_gpiTracker->trackTimingStop(name);
}

}  // namespace engine
