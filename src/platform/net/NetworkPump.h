#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/core/Singleton.h"
#include "platform/time/Clock.h"

namespace platform {

class HttpNews;
class HttpWorkers;
class NetTransfer;

/// Moves every URL load on. An http(s) load runs on one of a few worker
/// threads, started with the first; poll() hands what they received to the
/// loads without blocking and delivers their events, so completions only
/// ever arrive on the thread that polls (the loop).
///
/// Attached to a run loop it polls once per turn; until then it polls from a
/// short interval of the process Scheduler while anything loads. Tests call
/// poll() directly.
class NetworkPump : public Singleton<NetworkPump> {
public:
    NetworkPump();
    ~NetworkPump();

    /// Polls from `loop`'s pollers (any type with addPoller).
    template <class Loop>
    void attach(Loop& loop) {
        stopTimer();
        m_poller = loop.addPoller([this] { poll(); });
    }
    /// Moves every transfer on and delivers their events. With `waitMs` > 0
    /// it first waits up to that long for a worker's news (tests).
    void poll(int waitMs = 0);
    /// Transfers not yet finished.
    size_t activeCount() const { return m_active.size(); }

    /// Bound of a whole transfer when the request sets none (ms; default 300 s).
    void setDefaultTimeoutMs(int64_t ms) { m_defaultTimeoutMs = ms; }
    int64_t defaultTimeoutMs() const { return m_defaultTimeoutMs; }
    /// Longest wait for the next byte when the request sets none (ms; default 30 s).
    void setDefaultIdleTimeoutMs(int64_t ms) { m_defaultIdleMs = ms; }
    int64_t defaultIdleTimeoutMs() const { return m_defaultIdleMs; }
    /// The monotonic clock time-outs are measured on: the real one unless a
    /// test injects its own. Never the process clock, which runs virtual (and
    /// fast) headless while the server on the other end lives in real time.
    void setDeadlineClock(std::shared_ptr<const Clock> c) { m_deadlineClock = std::move(c); }
    int64_t deadlineNow() const { return m_deadlineClock->nowMs(); }
    /// Answers larger than this fail with an I/O error (default 64 MB).
    void setMaxResponseBytes(uint64_t n) { m_maxBytes = n; }
    uint64_t maxResponseBytes() const { return m_maxBytes; }
    /// Where relative paths and app: URLs are read from (default: the working directory).
    void setBaseDirectory(std::filesystem::path dir) { m_base = std::move(dir); }
    const std::filesystem::path& baseDirectory() const { return m_base; }

private:
    friend class NetTransfer;
    friend class URLLoader;
    void start(const std::shared_ptr<NetTransfer>& t);
    void cancel(NetTransfer& t);
    void ensureDriven();
    void stopTimer();
    HttpWorkers& workers();

    std::shared_ptr<HttpNews> m_news;
    std::unique_ptr<HttpWorkers> m_workers;  // started with the first http load
    std::vector<std::shared_ptr<NetTransfer>> m_active;
    ScopedConnection m_poller;
    uint64_t m_timer = 0;
    int64_t m_defaultTimeoutMs = 300000;
    int64_t m_defaultIdleMs = 30000;
    std::shared_ptr<const Clock> m_deadlineClock = std::make_shared<RealClock>();
    uint64_t m_maxBytes = 64ull * 1024 * 1024;
    std::filesystem::path m_base;
    int m_handles = 0;
    bool m_polling = false;
};

}  // namespace platform
