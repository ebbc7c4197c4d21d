#include "telvik/TelvikTrackers.h"

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <sstream>

#include "platform/core/Singleton.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/time/Scheduler.h"
#include "telvik/BridgeAgent.h"
#include "telvik/TelvikTrackerDebug.h"
#include "telvik/Trace.h"

namespace telvik {

namespace {
std::string printed(double v) {
    std::ostringstream o;
    o.precision(15);
    o << v;
    return o.str();
}
}  // namespace

int64_t memoryInUse() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

std::function<int64_t()>& TelvikTrackerBase::memoryReader() {
    static std::function<int64_t()> f;
    static const platform::ProcessResetHook hook([] { memoryReader() = nullptr; });
    return f;
}

std::function<double()>& TelvikTrackerBase::clock() {
    static std::function<double()> f;
    static const platform::ProcessResetHook hook([] { clock() = nullptr; });
    return f;
}

void TelvikTrackerDetail::sample(const std::string& gameState, double gameNumber, double dt, int64_t mem) {
    DetailSample rec;
    while (bufF2F.length() >= BUFFER_LENGTH - 1) rec = bufF2F.pop();
    rec.gameState.assign(gameState);
    rec.gameNumber = gameNumber;
    rec.dt = dt;
    rec.mem = mem;
    bufF2F.push(std::move(rec));
}

nlohmann::ordered_json TelvikTrackerDetail::report() const {
    nlohmann::ordered_json buf = nlohmann::ordered_json::array();
    for (int i = 0; i < bufF2F.length(); ++i) {
        const auto& r = bufF2F.elementAt(i);
        buf.push_back({{"gameState", r.gameState}, {"gameNumber", r.gameNumber}, {"dt", r.dt}, {"mem", r.mem}});
    }
    return {{"buf_length", BUFFER_LENGTH}, {"buf", std::move(buf)}};
}

void TelvikTrackerDetail::log_report() const {
    trace("PERFORMANCE REPORT DETAIL");
    trace("  buf_length: " + std::to_string(BUFFER_LENGTH));
    for (int i = 0; i < bufF2F.length(); ++i) {
        const auto& r = bufF2F.elementAt(i);
        trace("  " + std::to_string(i) + ": " + r.gameState + " " + printed(r.gameNumber) + " " + printed(r.dt) + " " +
              std::to_string(r.mem));
    }
}

TelvikTrackerBase::TelvikTrackerBase(std::string sessionKey, int windowMs)
    : sma_dt(windowMs), sum5sF2F(windowMs), sum5sOEF(windowMs), m_sessionId(std::move(sessionKey)) {}

TelvikTrackerBase::~TelvikTrackerBase() = default;

void TelvikTrackerBase::activateDebugTracking(platform::DisplayObjectContainer* container, bool useSpinnerOef) {
    if (!m_debugTracker) m_debugTracker = std::make_unique<TelvikTrackerDebug>(this, useSpinnerOef);
    if (container) {
        container->addChild(m_debugTracker->sprite());
        m_debugTracker->activateSpinners();
    }
}

void TelvikTrackerBase::log_report() const {
    trace("PERFORMANCE REPORT BASE");
    trace("  alpha:      " + printed(ALPHA));
    trace("  sma_dt:     " + printed(sma_dt));
    trace("  totalDt:    " + std::to_string(m_totalDt));
    trace("  totalNum:   " + std::to_string(m_totalNum));
    trace("  ema_mem:    " + printed(emaMEM.value()));
    trace("  ema_f2f_dt: " + printed(emaF2F.value()));
    trace("  objects:    " + std::to_string(objectCount));
    if (emaF2F.value() > 0) trace("  ema_f2f_fps: " + printed(1000 / emaF2F.value()));
    trace("  ema_oef_dt: " + printed(emaOEF.value()));
    if (emaOEF.value() > 0) trace("  ema_oef_fps: " + printed(1000 / emaOEF.value()));
    if (sum5sF2F.length() && f2f5s() > 0) {
        trace("  s5s_f2f_dt: " + printed(f2f5s()));
        trace("  s5s_f2f_fps: " + printed(1000 / f2f5s()));
    }
    if (detailTracker) detailTracker->log_report();
    if (m_debugTracker) m_debugTracker->log_report();
}

void TelvikTrackerBase::sample(double f2fMs, double oefMs) {
    int64_t memory = 0;
    if (auto& read = memoryReader()) {
        memory = read();
    } else {
        // The resident size, refreshed once a second of the runtime clock.
        static int64_t cached = 0;
        static int64_t readAt = -1;
        const int64_t now = platform::Scheduler::current().clock().nowMs();
        if (readAt < 0 || now - readAt >= 1000) {
            cached = memoryInUse();
            readAt = now;
        }
        memory = cached;
    }
    m_totalDt = clock() ? static_cast<int64_t>(clock()()) : platform::Scheduler::current().clock().nowMs();
    ++m_totalNum;
    emaF2F.sample(f2fMs);
    emaOEF.sample(oefMs);
    emaMEM.sample(static_cast<double>(memory));
    sum5sF2F.sample(f2fMs);
    sum5sOEF.sample(oefMs);
    if (detailTracker) detailTracker->sample(gameState, gameNumber, f2fMs, memory);
    if (m_debugTracker) m_debugTracker->sample(f2fMs, oefMs);
}

nlohmann::ordered_json TelvikTrackerBase::report() const {
    nlohmann::ordered_json r = {{"type", "fps"},
                                {"constants", "Alpha:" + printed(ALPHA) + " SMA_DT:" + printed(sma_dt)},
                                {"totalDt", m_totalDt},
                                {"totalNum", m_totalNum},
                                {"ema_mem", emaMEM.value()},
                                {"game_state", gameState},
                                {"game_number", gameNumber},
                                {"object_count", objectCount},
                                {"sessionid", m_sessionId},
                                {"ema_f2f_dt", emaF2F.value()}};
    if (emaF2F.value() > 0) r["ema_f2f_fps"] = 1000 / emaF2F.value();
    r["ema_oef_dt"] = emaOEF.value();
    if (emaOEF.value() > 0) r["ema_oef_fps"] = 1000 / emaOEF.value();
    if (sum5sF2F.length()) {
        r["s5s_f2f_dt"] = f2f5s();
        if (f2f5s() > 0) r["s5s_f2f_fps"] = 1000 / f2f5s();
    }
    if (sum5sOEF.length()) {
        r["s5s_oef_dt"] = oef5s();
        if (oef5s() > 0) r["s5s_oef_fps"] = 1000 / oef5s();
    }
    if (detailTracker) r["detail"] = detailTracker->report();
    return r;
}

TelvikTrackerGPI::TelvikTrackerGPI(std::string sessionKey, int, bool) : m_sessionId(std::move(sessionKey)) {
    // No hosting page offers the wait and workflow functions here.
    m_failed = true;
    trace("ERROR:TelvikGPIManager external interface failed to init");
}

void TelvikTrackerGPI::activate(bool, bool, bool) {
    if (m_failed) return;
    m_active = true;
}

int TelvikTrackerGPI::waitStart(const std::string&, const std::string&) { return 0; }
void TelvikTrackerGPI::waitEnd(int) {}

}  // namespace telvik
