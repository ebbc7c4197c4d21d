/*
 * Turns frame timings, memory use and user waits into JSON reports and trace lines. The base
 * tracker's sample() updates its averages first, then passes the frame on to the detail ring and
 * the overlay if they exist. The GPI tracker works apart from it: open waits and open workflows
 * record each other, setFPSData() supplies the frame figures, and sample() closes intervals into a
 * queue that report() empties. Both stamp their reports from the clock() hook. GPI events count
 * only after activate(), and wait totals and session messages start only with interactive().
 */
#include "telvik/TelvikTrackers.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>

#include "platform/codec/Md5.h"
#include "platform/core/HookReset.h"
#include "platform/core/Singleton.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/PageBridge.h"
#include "platform/time/Scheduler.h"
#include "telvik/BloomFilter.h"
#include "telvik/BridgeAgent.h"
#include "telvik/TelvikTrackerDebug.h"
#include "telvik/Trace.h"

namespace telvik {

namespace {
// Fifteen significant digits keep doubles readable: 0.07 prints as "0.07", without the binary
// rounding tail that 17 digits would show.
std::string printed(double v) {
    std::ostringstream o;
    o.precision(15);
    o << v;
    return o.str();
}
}  // namespace

// Multiplies the second field of statm, the resident page count, by the page size: 25600 pages of
// 4096 bytes give 104857600. The first field is read only to get past it. If the file can't be
// opened or parsed, the result is 0.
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
    // The reset callback empties the reader, which puts sample() back on its own reading of the
    // resident size.
    static const platform::ProcessResetHook hook([] { memoryReader() = nullptr; });
    return f;
}

platform::Hook<double()>& TelvikTrackerBase::clock() {
    static platform::Hook<double()> h{
        "TelvikTrackerBase.clock", [] { return static_cast<double>(platform::Scheduler::current().clock().nowMs()); }};
    static const platform::ProcessResetHook hook([] { platform::unhook(h); });
    return h;
}

void TelvikTrackerDetail::sample(const std::string& gameState, double gameNumber, double dt, int64_t mem) {
    DetailSample rec;
    while (bufF2F.length() >= BUFFER_LENGTH - 1) rec = bufF2F.pop();
    // Every field is overwritten, so nothing of a popped record survives; assign() can reuse the
    // text buffer that record already owned.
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
    // buf_length is the ring's capacity, 45, not the number of entries that follow, which is at
    // most 44.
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

// One window length serves both sum samplers and is also kept in sma_dt for the reports.
TelvikTrackerBase::TelvikTrackerBase(std::string sessionKey, int windowMs)
    : sma_dt(windowMs), sum5sF2F(windowMs), sum5sOEF(windowMs), m_sessionId(std::move(sessionKey)) {}

// Defined here because the header only forward-declares TelvikTrackerDebug, and the unique_ptr
// needs the complete type to delete it.
TelvikTrackerBase::~TelvikTrackerBase() = default;

void TelvikTrackerBase::activateDebugTracking(platform::DisplayObjectContainer* container, bool useSpinnerOef) {
    // useSpinnerOef counts only on the call that creates the overlay. A first call without a
    // container creates it unattached; a later call with one attaches the same overlay.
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
    // Rates are printed only for a positive average, which avoids dividing by zero: 20 ms per
    // frame gives 50.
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
    // An installed reader is called on every sample, with no caching here.
    if (auto& read = memoryReader()) {
        memory = read();
    } else {
        // The resident size, refreshed once a second of the runtime clock.
        static int64_t cached = 0;
        // -1 marks that nothing has been read yet, so the first frame reads at once. Both statics
        // are shared by all base trackers in the process.
        static int64_t readAt = -1;
        const int64_t now = platform::Scheduler::current().clock().nowMs();
        if (readAt < 0 || now - readAt >= 1000) {
            cached = memoryInUse();
            readAt = now;
        }
        memory = cached;
    }
    // Despite the name this is the clock reading at the newest sample, not a sum of frame times.
    m_totalDt = static_cast<int64_t>(clock()());
    ++m_totalNum;
    emaF2F.sample(f2fMs);
    emaOEF.sample(oefMs);
    emaMEM.sample(static_cast<double>(memory));
    sum5sF2F.sample(f2fMs);
    sum5sOEF.sample(oefMs);
    // The detail record gets the raw frame time and memory, not the averages, along with the game
    // state last set.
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
    // A rate key is left out, not sent as zero, while its average is 0, so readers of the report
    // must accept its absence.
    if (emaF2F.value() > 0) r["ema_f2f_fps"] = 1000 / emaF2F.value();
    r["ema_oef_dt"] = emaOEF.value();
    if (emaOEF.value() > 0) r["ema_oef_fps"] = 1000 / emaOEF.value();
    // The window keys appear only once the window holds samples. f2f5s() is the sum divided by the
    // count: 50 frames totalling 1000 ms give 20 ms and a rate of 50.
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

namespace {
// Class-wide, as one process has one GPI tracker: the last handle given out
// and whether the load timings are still to go out.
struct GpiShared {
    // Handles are incremented before use, so the first is 2 and 0 stays free to mean that no wait
    // was started.
    int handles = 1;
    bool logOnce = false;
};
GpiShared& gpiShared() {
    static GpiShared g;
    static const platform::ProcessResetHook hook([] { gpiShared() = GpiShared{}; });
    return g;
}

// Joins with commas, without a trailing one: "a" and "b" give "a,b".
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ",") + p;
    return out;
}
}  // namespace

TelvikTrackerGPI::TelvikTrackerGPI(std::string sessionKey, int sessionInterval, bool countAmfInTotal)
    : m_sessionId(std::move(sessionKey)), m_sessionInterval(sessionInterval), m_countAmfInTotal(countAmfInTotal) {
    // Without a page no callback is registered, and m_failed makes activate() refuse, so the event
    // methods stay inactive.
    if (!platform::PageBridge::available()) {
        m_failed = true;
        trace("ERROR:TelvikGPIManager external interface failed to init");
        return;
    }
    // The page's two functions; a call after the tracker has gone does nothing.
    std::weak_ptr<TelvikTrackerGPI*> self = m_self;
    // A missing or non-string argument becomes an empty string, so odd calls from the page can't
    // throw on a type mismatch.
    auto text = [](const Json& args, size_t i) {
        return args.is_array() && args.size() > i && args[i].is_string() ? args[i].get<std::string>() : "";
    };
    // The callbacks hold only a weak pointer to m_self, which expires with the tracker. Any first
    // argument other than a boolean true counts as switching the wait off.
    platform::PageBridge::addCallback("waitStateChange", [self, text](const Json& args) {
        if (auto t = self.lock())
            (*t)->waitStateChange(args.is_array() && !args.empty() && args[0].is_boolean() && args[0].get<bool>(),
                                  text(args, 1));
        return Json();
    });
    platform::PageBridge::addCallback("gameStateChange", [self, text](const Json& args) {
        if (auto t = self.lock()) (*t)->workFlowEvent(text(args, 0), text(args, 1));
        return Json();
    });
}

int64_t TelvikTrackerGPI::now() { return static_cast<int64_t>(TelvikTrackerBase::clock()()); }

void TelvikTrackerGPI::activate(bool session, bool wait, bool workflow) {
    // A call while already active changes nothing; deactivate() must come first to alter the three
    // switches.
    if (m_failed || m_active) return;
    m_sessionOn = session;
    m_waitOn = wait;
    m_workflowOn = workflow;
    m_active = true;
}

// Backslashes are turned into slashes first, so both path styles are cut: "ui\shop/icon.png" gives
// "icon.png". Text without a separator is returned whole, and text ending in one gives an empty
// string.
std::string TelvikTrackerGPI::cutDetail(const std::string& detail) {
    std::string d = detail;
    std::replace(d.begin(), d.end(), '\\', '/');
    const auto cut = d.rfind('/');
    return cut == std::string::npos ? d : d.substr(cut + 1);
}

// Returns the handle that waitEnd() needs, or 0 when the wait is not tracked: the tracker is
// inactive, waits are ignored, or an "ASSET" wait comes while the user isn't waiting. These
// conditions are checked only at the start, so setting ignoreWaits() later doesn't stop a running
// wait from ending.
int TelvikTrackerGPI::waitStart(const std::string& kind, const std::string& detail) {
    if (!m_active || (kind == "ASSET" && !m_userWait) || m_ignoreWaits) return 0;
    const int handle = ++gpiShared().handles;
    m_waitDetails[handle] = {kind, detail};
    Wait w;
    w.start = now();
    w.md5 = platform::Md5::hex(detail);
    // Overlapping waits are counted once. Only the first of a group sets m_waitStartTime, and the
    // group lasts until the active count is back at 0: waits from 1000 to 1400 and from 1200 to
    // 1700 add 700 ms, not 900.
    if (countsInTotal(kind)) {
        ++m_numActiveWaits;
        if (m_waitStartTime == 0) m_waitStartTime = w.start;
    }
    // Server calls have a second count and start time of their own, so an "AMF" wait is timed here
    // even when it is left out of the total.
    if (serverCall(kind)) {
        ++m_numActiveSTPWaits;
        if (m_sTPWaitStartTime == 0) m_sTPWaitStartTime = w.start;
    }
    // Links the new wait to every open workflow in both directions: names for the wait's message,
    // MD5 texts for the workflow's filter.
    for (auto& [name, wf] : m_workflows) {
        w.wfs.push_back(name);
        wf.waits.push_back(w.md5);
    }
    if (serverCall(kind))
        ++m_numSTPs;
    else if (kind == "ASSET" || kind == "HIPRI_ASSET")
        ++m_numLoads;
    else if (kind != "DIALOG")
        ++m_numUnknownWaits;
    m_waits[handle] = std::move(w);
    return handle;
}

// Charges the wait group that has just ended to each open workflow. One that began during the
// group pays only from its own start, and its waitStartTime is then cleared so that later groups
// count in full. With a group from 1000 to 1800 and a workflow begun at 1500, that workflow gets
// 300 ms. Must run before m_waitStartTime is reset.
void TelvikTrackerGPI::closeWorkFlowWaits(int64_t t) {
    for (auto& [name, wf] : m_workflows) {
        if (wf.waitStartTime != 0) {
            wf.waitTime += t - wf.waitStartTime;
            wf.waitStartTime = 0;
        } else {
            wf.waitTime += t - m_waitStartTime;
        }
    }
}

void TelvikTrackerGPI::waitEnd(int handle) {
    if (!m_active) return;
    auto it = m_waits.find(handle);
    if (it == m_waits.end()) {
        trace("Failed to find wait to end " + std::to_string(handle));
        return;
    }
    const int64_t t = now();
    const int64_t d = t - it->second.start;
    // Copies the pair, so kind and detail stay valid after the map entry is erased below.
    const auto [kind, detail] = m_waitDetails[handle];
    // The short circuit matters: the count drops only for kinds that waitStart() added to it.
    if (countsInTotal(kind) && --m_numActiveWaits == 0) {
        closeWorkFlowWaits(t);
        // Before interactive() sets m_loadTime, waits still reach the workflows but not the
        // session total.
        if (m_loadTime != 0) m_totalWaitTime += t - m_waitStartTime;
        m_waitStartTime = 0;
    }
    if (serverCall(kind) && --m_numActiveSTPWaits == 0) {
        if (m_loadTime != 0) m_sTPWaitTime += t - m_sTPWaitStartTime;
        m_sTPWaitStartTime = 0;
    }
    // Moved out before the erase, because the message still needs the MD5 text and the workflow
    // names.
    const Wait w = std::move(it->second);
    m_waits.erase(it);
    if (m_waitOn)
        m_queue.push_back(Json{{"type", "gsWait"},
                               {"sessionid", m_sessionId},
                               {"timeStamp", t},
                               {"waitType", kind},
                               {"detail", cutDetail(detail)},
                               {"MD5", w.md5},
                               {"waitTime", d},
                               {"wfs", joined(w.wfs)}});
    m_waitDetails.erase(handle);
}

// "BEGIN" opens a workflow and "END" closes it; other phases do nothing. A second "BEGIN" for an
// open name is traced and leaves the first one running.
void TelvikTrackerGPI::workFlowEvent(const std::string& name, const std::string& phase) {
    if (!m_active) return;
    const int64_t t = now();
    if (phase == "BEGIN") {
        if (m_workflows.count(name)) {
            trace("starting a workflow thats already started:" + name);
            return;
        }
        ++m_numWorkFlows;
        WorkFlow wf;
        wf.startTime = t;
        // Non-zero only if waits are already running; it then marks where this workflow's share of
        // them begins.
        wf.waitStartTime = m_numActiveWaits > 0 ? t : 0;
        // Waits already open are linked as well, so a wait lists workflows that started after it.
        for (auto& [handle, w] : m_waits) {
            w.wfs.push_back(name);
            wf.waits.push_back(w.md5);
        }
        m_workflows[name] = std::move(wf);
    } else if (phase == "END") {
        auto it = m_workflows.find(name);
        if (it == m_workflows.end()) {
            trace("cant find a workflow to end:" + name);
            return;
        }
        WorkFlow& wf = it->second;
        // The wait group still running has not been charged yet, so its part up to now is added
        // here.
        if (m_numActiveWaits > 0) wf.waitTime += t - (wf.waitStartTime != 0 ? wf.waitStartTime : m_waitStartTime);
        std::string waits;
        if (!wf.waits.empty()) {
            // Packs the MD5 texts into one Bloom filter, the same texts that go out as "MD5" in
            // the wait messages. A lookup can give a false match but never misses an added wait.
            // Without waits the field stays empty.
            BloomFilter bloom({BloomFilter::DJB, BloomFilter::PJW, BloomFilter::DEK, BloomFilter::JS, BloomFilter::ELF},
                              20);
            for (const auto& m : wf.waits) bloom.BloomAdd(m);
            waits = bloom.toString();
        }
        if (m_workflowOn)
            m_queue.push_back(Json{{"type", "gs"},
                                   {"sessionid", m_sessionId},
                                   {"workFlow", name},
                                   {"timeStamp", t},
                                   {"wfLength", t - wf.startTime},
                                   {"waitTime", wf.waitTime},
                                   {"waits", waits}});
        // wf refers into the map, so the entry is erased only after the message is built.
        m_workflows.erase(it);
    }
}

void TelvikTrackerGPI::waitStateChange(bool waiting, const std::string& detail) {
    if (!m_active) return;
    if (waiting)
        m_pageWait = waitStart("JS", detail);
    else if (m_pageWait != 0)
        waitEnd(m_pageWait);
}

// Marks the end of loading. A non-zero m_loadTime enables session messages and wait totals, and
// waits still running are restarted at this moment so that loading time isn't charged to the
// session.
void TelvikTrackerGPI::interactive() {
    m_loadTime = m_sessionStart = now();
    gpiShared().logOnce = true;
    if (m_numActiveWaits > 0) m_waitStartTime = m_loadTime;
    if (m_numActiveSTPWaits > 0) m_sTPWaitStartTime = m_loadTime;
}

void TelvikTrackerGPI::trackTimingStart(const std::string& name) {
    if (name.empty()) return;
    if (m_loadTimings.is_null()) m_loadTimings = Json{{"type", "loadstats"}, {"sessionid", m_sessionId}};
    // Holds the start reading until trackTimingStop() replaces it with the elapsed time. Names
    // share one object with "type" and "sessionid".
    m_loadTimings[name] = now();
}

void TelvikTrackerGPI::trackTimingStop(const std::string& name) {
    if (name.empty() || m_loadTimings.is_null() || !m_loadTimings.contains(name)) return;
    const auto& v = m_loadTimings[name];
    // Skips text entries such as "type", and a start reading of 0.
    if (!v.is_number() || v.get<int64_t>() == 0) return;
    m_loadTimings[name] = now() - v.get<int64_t>();
}

// Only stores the newest figures; sample() adds them to the sums when an interval closes.
// lastActivity must be on the same clock as now(), since the two are compared.
void TelvikTrackerGPI::setFPSData(double f2f, double oef, double mem, double f2f5s, double oef5s, int64_t lastActivity,
                                  int level) {
    m_f2f = f2f;
    m_oef = oef;
    m_mem = mem;
    m_f2f5s = f2f5s;
    m_oef5s = oef5s;
    m_lastActivity = lastActivity;
    m_lastLevel = level;
}

void TelvikTrackerGPI::queueSession() {
    if (!m_sessionOn || m_loadTime == 0) return;
    const int64_t t = now();
    Json m{{"type", "gsSession"},
           {"sessionid", m_sessionId},
           {"timeStamp", t},
           {"sessionTime", t - m_sessionStart},
           {"waitTime", m_totalWaitTime + (m_numActiveWaits > 0 ? t - m_waitStartTime : 0)},
           {"STPWaitTime", m_sTPWaitTime + (m_numActiveSTPWaits > 0 ? t - m_sTPWaitStartTime : 0)},
           {"numClicks", m_numClicks},
           {"numDialogs", m_numDialogs},
           {"numLoads", m_numLoads},
           {"numSTPs", m_numSTPs},
           {"numUnknownWaits", m_numUnknownWaits},
           {"numWorkFlows", m_numWorkFlows},
           {"fps", m_overallCount ? m_overallF2fSum / m_overallCount : 0.0},
           {"mem", m_mem},
           {"oef", m_oef}};
    // Play averages are divided by the number of play intervals, so these fields are left out
    // until there is one.
    if (m_playCount > 0) {
        m["play_oef"] = m_playOefSum / m_playCount;
        m["play_f2f"] = m_playF2fSum / m_playCount;
        m["play_msecs"] = m_playMsecs;
        // Writes four limit and time pairs, each value followed by a dash:
        // "21-5000-18-0-15-0-12-0-" for 5000 ms below 21 only. The second string starts at limit
        // 9.
        auto bands = [this](int from) {
            std::string b;
            for (int i = from; i < from + 4; ++i)
                b += std::to_string(BAND_LIMITS[i]) + "-" + std::to_string(m_bandTimes[i]) + "-";
            return b;
        };
        m["play_msec_bands"] = bands(0);
        m["play_msec_bands_b"] = bands(4);
        std::string levels;
        for (int64_t l : m_levelTimes) levels += std::to_string(l) + "-";
        m["play_defcon_msecs"] = levels;
    }
    m["loadTime"] = m_loadTime;
    m_queue.push_back(std::move(m));
}

void TelvikTrackerGPI::sample() {
    if (!m_active) return;
    const int64_t t = now();
    // The first active call only opens the interval; its session message is queued only if loading
    // has ended.
    if (m_lastSession == 0) {
        m_lastSession = t;
        queueSession();
        return;
    }
    if (t - m_lastSession <= m_sessionInterval) return;
    m_overallF2fSum += m_f2f5s;
    ++m_overallCount;
    // With t at 50000, activity later than 40000 makes the whole interval play time. The real
    // elapsed time d is added, which is longer than the set interval.
    if (m_lastActivity > t - PLAY_INTERVAL_MS) {
        const int64_t d = t - m_lastSession;
        ++m_playCount;
        m_playF2fSum += m_f2f5s;
        m_playOefSum += m_oef5s;
        m_playMsecs += d;
        if (m_lastLevel >= 0) {
            // The list grows to fit the level: level 3 on an empty list makes four entries.
            // Negative levels are not recorded.
            if (static_cast<size_t>(m_lastLevel) >= m_levelTimes.size()) m_levelTimes.resize(m_lastLevel + 1, 0);
            m_levelTimes[m_lastLevel] += d;
        }
        const double f = m_f2f5s > 0 ? 1000 / m_f2f5s : 0;
        // Bands are cumulative, as the limits fall and the loop stops at the first one not above
        // the rate. At 10 frames a second the time goes to 21, 18, 15 and 12, but not to 9.
        for (int i = 0; i < 8 && f < BAND_LIMITS[i]; ++i) m_bandTimes[i] += d;
    }
    // Queued after the sums are updated, so the message includes the interval just closed.
    queueSession();
    m_lastSession = t;
    // Start-up timings go out once, at the first interval closed after interactive() has set the
    // flag. With no timings recorded the flag stays set.
    if (!m_loadTimings.is_null() && gpiShared().logOnce) {
        m_queue.push_back(m_loadTimings);
        gpiShared().logOnce = false;
    }
}

nlohmann::ordered_json TelvikTrackerGPI::report() {
    if (m_failed || m_queue.empty()) return nullptr;
    // Moves the messages out and starts a new array, so each is reported once.
    Json r{{"type", "GPI"}, {"data", std::move(m_queue)}};
    m_queue = Json::array();
    return r;
}

}  // namespace telvik
