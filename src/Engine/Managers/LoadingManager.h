#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Classes/ResourceLoader.h"
#include "platform/events/EventDispatcher.h"

namespace engine {

class Loader;

/// What loadFromUrl takes; each option counts only when set.
struct LoadOptions {
    ResourceLoader::CompleteCallback completeCallback;
    /// 0 normal, 1 high, 2 low; any other value counts as normal.
    int priority = 0;
    ResourceLoader::FaultCallback faultCallback;
    /// Empty: ResourceLoader.
    ResourceLoader::Factory resourceLoaderClass;
};

/// The load queue: every URL load of the game goes through it. Requests wait
/// in one list per domain and start in priority order under a limit of 14
/// in flight overall and 6 per domain (all relative URLs share one domain).
/// The queue keeps the books and sends LoaderEvent milestones and progress
/// on itself; the requests do the transfer, time-out and retries.
class LoadingManager : public platform::EventDispatcher {
public:
    static constexpr int PRIORITY_NORMAL = 0;
    static constexpr int PRIORITY_HIGH = 1;
    static constexpr int PRIORITY_LOW = 2;
    static constexpr int D1DROP_STATS_MAX_TIMESTAMP = 90;
    static inline int maxLoads = 14;
    static inline int maxLoadsPerDomain = 6;
    /// Process-wide; only clearAll() touches it here.
    static inline bool worldLoaded = false;

    using Options = LoadOptions;
    using SimpleCallback = std::function<void(platform::Event&)>;

    LoadingManager();
    ~LoadingManager() override;

    /// The single queue, made from the engine options' loadingManagerClass
    /// (LoadingManager itself by default) on first use.
    static LoadingManager& getInstance();
    static void resetInstance();

    /// Short form: a display load; returns its display loader.
    /// Throws ProgrammingError "NULL url passed to loader!" on an empty URL.
    std::shared_ptr<Loader> load(const std::string& url, SimpleCallback complete = {}, int priority = PRIORITY_NORMAL,
                                 ResourceLoader::FaultCallback fault = {});
    /// Returns the request's platform loader. Throws on an empty URL.
    std::shared_ptr<platform::EventDispatcher> loadFromUrl(const std::string& url, Options options = {});
    /// As loadFromUrl, but an empty URL gives null and the URL passes loadFromSpecificUrl.
    std::shared_ptr<platform::EventDispatcher> loadGeneration(const std::string& url, Options options = {});

    /// Withdraws the waiting request that owns `loader`; a started one is not affected.
    void cancelLoad(const platform::EventDispatcher* loader);
    void clearAll();

    bool isQueueEmpty() const;
    int getObjectsStarted() const { return m_objectsStarted; }
    int getObjectsLoaded() const { return m_objectsLoaded; }
    int getObjectsFailed() const { return m_objectsFailed; }
    double getQueueEmptyTime() const { return m_lastQueueEmptyTime; }
    double getBytesLoaded() const { return m_bytesLoaded; }
    const std::map<const ResourceLoader*, std::shared_ptr<ResourceLoader>>& getOutstandingRequests() const {
        return m_outstandingRequests;
    }
    int loadingCount() const { return m_loadingCount; }
    /// Requests waiting in all domain lists.
    size_t waitingCount() const;
    /// Requests of `domain` in flight.
    int inFlight(const std::string& domain) const;

    void startWorldLoad();
    void setWorldAssetsRequested();

    void onComplete(ResourceLoader& request);
    void onError(ResourceLoader& request);

protected:
    virtual std::string loadFromSpecificUrl(const std::string& url) { return url; }
    void onHighPriorityAssetLoaded();

    int m_loadingCount = 0;
    int m_requestsStarted = 0;
    int m_requestsReceived = 0;
    double m_bytesLoaded = 0;
    int m_objectsStarted = 0;
    int m_objectsLoaded = 0;
    int m_objectsFailed = 0;
    double m_queueStart = 0;
    double m_lastQueueEmptyTime = 0;
    bool m_startedLoading = false;
    bool m_finishedLoading = false;
    int m_highPriorityCount = 0;
    bool m_worldAssetsRequested = false;

private:
    struct DomainSlots {
        int count = 0;
        std::map<std::string, int> urls;
    };
    /// One domain's waiting requests, kept as the three priority blocks of
    /// the list (low, normal, high) so queuing and taking the next request
    /// cost O(1) however long the list grows. The next request is the newest
    /// high one, else the oldest normal one, else the oldest low one; the
    /// domain's low count is the size of its low block.
    struct DomainQueue {
        std::deque<std::shared_ptr<ResourceLoader>> low;     // oldest first
        std::deque<std::shared_ptr<ResourceLoader>> normal;  // oldest first
        std::vector<std::shared_ptr<ResourceLoader>> high;   // newest last
        bool empty() const { return low.empty() && normal.empty() && high.empty(); }
        size_t size() const { return low.size() + normal.size() + high.size(); }
        std::shared_ptr<ResourceLoader> takeNext();
    };
    std::shared_ptr<platform::EventDispatcher> accept(const std::string& url, Options options);
    void queue(const std::shared_ptr<ResourceLoader>& r);
    void pump();
    void pumpOnce();
    void start(const std::shared_ptr<ResourceLoader>& r);
    void finish(ResourceLoader& r, bool ok);
    void emptyCheck();
    void checkWorldAssets();
    void countLoadingStat(const char* kingdom);
    void progress();
    static double nowMs();

    std::map<std::string, DomainQueue> m_loadQueues;
    size_t m_waiting = 0;
    std::map<const ResourceLoader*, std::shared_ptr<ResourceLoader>> m_outstandingRequests;
    std::map<std::string, DomainSlots> m_domainMap;
    bool m_busy = false;
    bool m_pumping = false;
    bool m_pumpAgain = false;
};

}  // namespace engine
