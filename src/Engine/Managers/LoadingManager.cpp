/*
 * Schedules resource loads under a global and a per-domain limit. accept() wraps a URL in a
 * ResourceLoader and queue() files it by domain and priority; pump() then starts requests while
 * slots are free. Each completion or error arrives in finish(), which settles the counters,
 * announces progress and pumps again, so the queue drains itself. Requests may finish, fail or
 * queue more work inside these calls, so the counters are updated before control passes to
 * listeners.
 */
#include "Engine/Managers/LoadingManager.h"

#include <algorithm>
#include <cmath>

#include "Engine/Classes/Loader.h"
#include "Engine/Classes/QSCILoader.h"
#include "Engine/Events/LoaderEvent.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/StatsManager.h"
#include "Engine/QEngineOptions.h"
#include "platform/core/ProgrammingError.h"
#include "platform/core/Singleton.h"
#include "platform/time/Scheduler.h"

namespace engine {

using platform::Event;

namespace {
const std::string SECTION = "Loader";
// Kept in one function so that getInstance() and resetInstance() work on the same slot, created on
// first use.
std::shared_ptr<LoadingManager>& slot() {
    static std::shared_ptr<LoadingManager> s;
    return s;
}
}  // namespace

LoadingManager::LoadingManager() = default;
LoadingManager::~LoadingManager() = default;

LoadingManager& LoadingManager::getInstance() {
    auto& s = slot();
    if (!s) {
        static const platform::ProcessResetHook resetHook([] { resetInstance(); });
        if (GlobalEngine::engineOptions && GlobalEngine::engineOptions->loadingManagerClass)
            s = GlobalEngine::engineOptions->loadingManagerClass();
        // Covers both a missing factory and one that returns null.
        if (!s) s = std::make_shared<LoadingManager>();
    }
    return *s;
}

void LoadingManager::resetInstance() {
    auto& s = slot();
    // Outstanding requests carry listeners that capture the manager, so they are detached before
    // it is released.
    if (s) s->clearAll();
    s.reset();
    worldLoaded = false;
}

double LoadingManager::nowMs() { return static_cast<double>(platform::Scheduler::current().clock().epochMs()); }

std::shared_ptr<Loader> LoadingManager::load(const std::string& url, SimpleCallback complete, int priority,
                                             ResourceLoader::FaultCallback fault) {
    Options o;
    // Wrapped only when set; wrapping an empty callback would make it look present and throw
    // std::bad_function_call when invoked.
    if (complete) o.completeCallback = [complete](Event& e, const ResourceLoader::Stats&) { complete(e); };
    o.priority = priority;
    o.faultCallback = std::move(fault);
    // Gives null when the request's loader is not a Loader.
    return std::dynamic_pointer_cast<Loader>(loadFromUrl(url, std::move(o)));
}

std::shared_ptr<platform::EventDispatcher> LoadingManager::loadFromUrl(const std::string& url, Options options) {
    if (url.empty()) throw platform::ProgrammingError("NULL url passed to loader!");
    return accept(url, std::move(options));
}

std::shared_ptr<platform::EventDispatcher> LoadingManager::loadGeneration(const std::string& url, Options options) {
    // An empty URL is a quiet null here, while loadFromUrl() throws for it.
    if (url.empty()) return nullptr;
    return accept(loadFromSpecificUrl(url), std::move(options));
}

std::shared_ptr<platform::EventDispatcher> LoadingManager::accept(const std::string& url, Options options) {
    // Opens a busy period and its clock. It has to happen before queue(), which may run the
    // request to its end and close the period in emptyCheck().
    if (m_loadingCount == 0 && !m_busy) {
        m_busy = true;
        m_queueStart = nowMs();
    }
    ++m_objectsStarted;
    std::shared_ptr<ResourceLoader> r;
    // ".qsci" anywhere in the URL decides first, even over a resourceLoaderClass given by the
    // caller.
    if (url.find(".qsci") != std::string::npos)
        r = ResourceLoader::create<QSCILoader>(url, options.priority, std::move(options.completeCallback),
                                               std::move(options.faultCallback));
    else if (options.resourceLoaderClass)
        r = options.resourceLoaderClass(url, options.priority, std::move(options.completeCallback),
                                        std::move(options.faultCallback));
    else
        r = ResourceLoader::create<ResourceLoader>(url, options.priority, std::move(options.completeCallback),
                                                   std::move(options.faultCallback));
    // Fetched before queue(), during which the request may already start and finish.
    auto loader = r->getLoader();
    queue(r);
    return loader;
}

void LoadingManager::queue(const std::shared_ptr<ResourceLoader>& r) {
    auto& list = m_loadQueues[r->getDomain()];
    const int p = r->getPriority();
    if (p == PRIORITY_LOW) {
        list.low.push_back(r);
    } else if (p == PRIORITY_HIGH) {
        // Counts waiting and running high-priority requests together; finish() or cancelLoad()
        // takes each one off again.
        ++m_highPriorityCount;
        list.high.push_back(r);
    } else {
        list.normal.push_back(r);
    }
    ++m_waiting;
    // A low-priority request does not trigger a start while anything is loading; the pump at the
    // end of a later finish() picks it up.
    if (p == PRIORITY_LOW && m_loadingCount > 0) return;
    pump();
}

std::shared_ptr<ResourceLoader> LoadingManager::DomainQueue::takeNext() {
    std::shared_ptr<ResourceLoader> next;
    // High priority is last in, first out, the other two first in, first out. High requests A, B,
    // C leave as C, B, A; the same three at normal priority leave as A, B, C.
    if (!high.empty()) {
        next = std::move(high.back());
        high.pop_back();
    } else if (!normal.empty()) {
        next = std::move(normal.front());
        normal.pop_front();
    } else if (!low.empty()) {
        next = std::move(low.front());
        low.pop_front();
    }
    return next;
}

void LoadingManager::pump() {
    // A nested call only asks for another round and returns. This keeps recursion flat when a
    // request fails as it starts and finish() pumps from inside start().
    if (m_pumping) {
        m_pumpAgain = true;
        return;
    }
    m_pumping = true;
    do {
        m_pumpAgain = false;
        pumpOnce();
    } while (m_pumpAgain);
    m_pumping = false;
    // Runs after m_pumping is cleared, so a listener that queues a load on LOAD_QUEUE_EMPTY can
    // pump normally.
    emptyCheck();
}

void LoadingManager::pumpOnce() {
    // Each start may re-enter (a request failing as it starts, a callback
    // queuing more), so the lists are read afresh for every start.
    while (m_loadingCount < maxLoads) {
        std::shared_ptr<ResourceLoader> next;
        for (auto& [domain, list] : m_loadQueues) {
            // A full domain is passed over and keeps its requests: with a domain limit of 2 and
            // two running, the next domain gets the free slot. Priority therefore ranks requests
            // only within their own domain.
            if (list.empty() || inFlight(domain) >= maxLoadsPerDomain) continue;
            next = list.takeNext();
            --m_waiting;
            // Progress totals leave out low priority and grow when a request is taken from its
            // queue, not when it is queued.
            if (next->getPriority() != PRIORITY_LOW) ++m_requestsStarted;
            break;
        }
        if (!next) return;
        start(next);
    }
}

int LoadingManager::inFlight(const std::string& domain) const {
    auto it = m_domainMap.find(domain);
    return it == m_domainMap.end() ? 0 : it->second.count;
}

size_t LoadingManager::waitingCount() const { return m_waiting; }

void LoadingManager::start(const std::shared_ptr<ResourceLoader>& r) {
    auto& slots = m_domainMap[r->getDomain()];
    ++slots.count;
    // A count per URL, since the same address may be loading more than once.
    ++slots.urls[r->getURL()];
    ++m_loadingCount;
    // This entry owns the running request and is what finish() looks up. It must exist before
    // startLoad(), which may report a failure before it returns.
    m_outstandingRequests[r.get()] = r;
    // The listeners capture a raw pointer because a shared one, stored inside the request itself,
    // would form a cycle and keep it alive.
    ResourceLoader* raw = r.get();
    r->addEventListener(
        Event::COMPLETE, [this, raw](Event&) { onComplete(*raw); }, false, 0, this);
    r->addEventListener(
        platform::ErrorEvent::IO_ERROR, [this, raw](Event&) { onError(*raw); }, false, 0, this);
    r->startLoad();
}

void LoadingManager::onComplete(ResourceLoader& request) { finish(request, true); }
void LoadingManager::onError(ResourceLoader& request) { finish(request, false); }

void LoadingManager::finish(ResourceLoader& r, bool ok) {
    auto it = m_outstandingRequests.find(&r);
    if (it == m_outstandingRequests.end()) return;  // cleared or not ours
    // Holds the request through the rest of the method; erasing its map entry below could
    // otherwise destroy the object `r` refers to.
    std::shared_ptr<ResourceLoader> keep = it->second;
    if (ok)
        ++m_objectsLoaded;
    else
        ++m_objectsFailed;
    --m_loadingCount;
    auto& slots = m_domainMap[r.getDomain()];
    auto u = slots.urls.find(r.getURL());
    if (u != slots.urls.end() && --u->second <= 0) slots.urls.erase(u);
    --slots.count;
    if (ok) m_bytesLoaded += static_cast<double>(r.getbytesTotal());
    r.removeEventListener(Event::COMPLETE, this);
    r.removeEventListener(platform::ErrorEvent::IO_ERROR, this);
    r.stopLoad();
    // Done before any event is sent, so listeners see settled counts and a second report from this
    // request is ignored by the lookup above.
    m_outstandingRequests.erase(it);

    const int p = r.getPriority();
    if (p != PRIORITY_LOW) {
        ++m_requestsReceived;
        // The decrement runs only for high priority, thanks to the short circuit, and the event
        // goes out when the last waiting or running one is done.
        if (p == PRIORITY_HIGH && --m_highPriorityCount == 0)
            dispatchEvent(LoaderEvent(LoaderEvent::ALL_HIGH_PRIORITY_LOADED));
        GlobalEngine::log(SECTION, "Current loading progress: " + std::to_string(m_requestsReceived) + "/" +
                                       std::to_string(m_requestsStarted));
        progress();
        if (m_requestsReceived >= m_requestsStarted) {
            dispatchEvent(LoaderEvent(LoaderEvent::ALL_HIGH_AND_NORMAL_PRIORITY_LOADED));
            // The flag limits this stat to one per manager, as clearAll() leaves it set. A failed
            // last request does not send it.
            if (ok && !m_finishedLoading) {
                m_finishedLoading = true;
                countLoadingStat("assetsLoading_complete");
            }
        }
    } else if (m_requestsStarted == 0) {
        dispatchEvent(LoaderEvent(LoaderEvent::ALL_HIGH_PRIORITY_LOADED));
        dispatchEvent(LoaderEvent(LoaderEvent::ALL_HIGH_AND_NORMAL_PRIORITY_LOADED));
    }
    if (ok) dispatchEvent(LoaderEvent(LoaderEvent::LOADED, r.getLoader()));
    // Refills the slot just freed and, when nothing is left, ends in emptyCheck().
    pump();
}

void LoadingManager::progress() {
    platform::ProgressEvent e(platform::ProgressEvent::PROGRESS, m_requestsReceived, m_requestsStarted);
    dispatchEvent(e);
}

bool LoadingManager::isQueueEmpty() const { return m_loadingCount == 0 && waitingCount() == 0; }

void LoadingManager::emptyCheck() {
    // m_busy limits the event to one per busy period, however often this check runs.
    if (m_loadingCount != 0 || !m_busy || waitingCount() != 0) return;
    // A period opened at 5000 and emptied at 6200 records 1200.
    m_lastQueueEmptyTime = nowMs() - m_queueStart;
    GlobalEngine::log(SECTION,
                      "Load queue empty, took " + std::to_string(static_cast<int64_t>(m_lastQueueEmptyTime)) + "ms");
    m_queueStart = 0;
    // Cleared before the event, so a load started by a listener opens a new period with its own
    // start time.
    m_busy = false;
    dispatchEvent(LoaderEvent(LoaderEvent::LOAD_QUEUE_EMPTY));
}

void LoadingManager::cancelLoad(const platform::EventDispatcher* loader) {
    if (!loader) return;
    // Searches one waiting list; requests already running are not in these lists and carry on.
    auto withdraw = [&](auto& block) {
        for (auto it = block.begin(); it != block.end(); ++it) {
            if ((*it)->getLoader().get() != loader) continue;
            // The copy keeps the request alive for stopLoad() after the erase.
            auto r = *it;
            if (r->getPriority() == PRIORITY_HIGH) --m_highPriorityCount;
            block.erase(it);
            --m_waiting;
            r->stopLoad();
            // May send LOAD_QUEUE_EMPTY, whose listeners can change the lists, so the search
            // returns straight after without touching the iterator again.
            emptyCheck();
            return true;
        }
        return false;
    };
    for (auto& [domain, list] : m_loadQueues)
        if (withdraw(list.low) || withdraw(list.normal) || withdraw(list.high)) return;
}

void LoadingManager::clearAll() {
    // Emptied before the loop, so an event raised by stopLoad() finds no entry in finish() and
    // changes no counter.
    auto outstanding = std::move(m_outstandingRequests);
    m_outstandingRequests.clear();
    for (auto& [raw, r] : outstanding) {
        r->stopLoad();
        r->removeEventListener(Event::COMPLETE, this);
        r->removeEventListener(platform::ErrorEvent::IO_ERROR, this);
    }
    // Moved aside for the same reason: the loops below walk a private copy that new requests
    // cannot alter.
    auto waiting = std::move(m_loadQueues);
    m_loadQueues.clear();
    m_waiting = 0;
    for (auto& [d, list] : waiting) {
        for (auto& r : list.low) r->stopLoad();
        for (auto& r : list.normal) r->stopLoad();
        for (auto& r : list.high) r->stopLoad();
    }
    m_domainMap.clear();
    m_requestsStarted = m_requestsReceived = m_loadingCount = m_highPriorityCount = 0;
    m_bytesLoaded = 0;
    m_objectsStarted = m_objectsLoaded = m_objectsFailed = 0;
    m_queueStart = 0;
    m_lastQueueEmptyTime = 0;
    m_busy = false;
    worldLoaded = false;
}

void LoadingManager::countLoadingStat(const char* kingdom) {
    if (!GlobalEngine::engineOptions || !GlobalEngine::engineOptions->sendLoadingManagerStats) return;
    const double now = platform::Scheduler::current().getTimer() / 1000.0;
    // Whole seconds, held between 0 and D1DROP_STATS_MAX_TIMESTAMP: a timer of 12900 ms with a
    // start of 5 s gives 7.9, reported as 7 if the cap allows.
    double secs = std::floor(now - GlobalEngine::startingWaitTime());
    if (secs > D1DROP_STATS_MAX_TIMESTAMP) secs = D1DROP_STATS_MAX_TIMESTAMP;
    if (secs < 0) secs = 0;
    StatsManager::getInstance().count("d1_drop", kingdom, std::to_string(static_cast<int>(secs)));
}

void LoadingManager::startWorldLoad() {
    // Later calls do nothing, so the "begun" stat is counted at most once per manager.
    if (m_startedLoading) return;
    m_startedLoading = true;
    countLoadingStat("assetsLoading_begun");
}

void LoadingManager::setWorldAssetsRequested() {
    if (m_worldAssetsRequested) return;
    m_worldAssetsRequested = true;
    // Checked at once, because everything started may already have arrived; with 0 of 0 requests
    // the event goes out immediately.
    checkWorldAssets();
}

void LoadingManager::checkWorldAssets() {
    // Needs both the request flag and every started request received: 4 of 5 returns here, 5 of 5
    // goes on.
    if (!m_worldAssetsRequested || m_requestsReceived < m_requestsStarted) return;
    GlobalEngine::log(SECTION, "All high priority loaded [" + std::to_string(m_requestsReceived) + "/" +
                                   std::to_string(m_requestsStarted) + " requests, " +
                                   std::to_string(static_cast<int64_t>(m_bytesLoaded)) + " bytes]");
    dispatchEvent(LoaderEvent(LoaderEvent::ALL_HIGH_PRIORITY_LOADED));
    // Lowered after the event, so further arrivals do not repeat it until
    // setWorldAssetsRequested() is called again.
    m_worldAssetsRequested = false;
}

void LoadingManager::onHighPriorityAssetLoaded() {
    // Counts an arrival that did not pass through finish(). Progress is sent before the world
    // check, so listeners get the new numbers ahead of ALL_HIGH_PRIORITY_LOADED.
    ++m_requestsReceived;
    GlobalEngine::log(SECTION, "Progress: [requests=" + std::to_string(m_requestsReceived) + "/" +
                                   std::to_string(m_requestsStarted) + ", objects=" + std::to_string(m_objectsLoaded) +
                                   "/" + std::to_string(m_objectsStarted) +
                                   ", bytes=" + std::to_string(static_cast<int64_t>(m_bytesLoaded)) + "]");
    progress();
    checkWorldAssets();
}

}  // namespace engine
