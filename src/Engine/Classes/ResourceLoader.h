#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/events/EventDispatcher.h"

namespace engine {

/// One request of the load queue: loads one URL through the display loader,
/// bounds the wait with a timer, retries, reports each failure with its load
/// code and tells the queue ("complete" / "ioError" on itself) and the caller
/// (one callback, once) how it ended.
///
/// Time-outs: the first 15 s bound the wait for the transfer to open; after
/// it opened, a transfer that goes 15 s without a byte counts as timed out
/// too, so a stalled answer never holds its queue slot for ever.
///
/// Make requests with create<T>() (two-phase, so the variant's loader is
/// made by its own overrides).
class ResourceLoader : public platform::EventDispatcher {
public:
    static constexpr int MAX_RETRIES = 2;
    static constexpr int64_t TIMEOUT_LENGTH = 15000;

    // Load codes reported to the error reporter.
    static constexpr int ERROR_FAILED_TO_LOAD = 1;
    static constexpr int ERROR_LOAD_TIMED_OUT = 2;
    static constexpr int ERROR_LOAD_SECURITY_ERROR = 3;
    static constexpr int ERROR_LOAD_HTTP_ERROR = 4;
    static constexpr int ERROR_LOAD_IO_ERROR = 5;

    static constexpr const char* IO_ERROR_TEXT = "ResourceLoader Dispatched IOError Event";

    struct Stats {
        std::string url;
        int priority = 0;
        int retryCount = 0;
        uint64_t bytesTotal = 0;
    };
    /// Completion: the event whose target holds the result, and the request's statistics.
    using CompleteCallback = std::function<void(platform::Event&, const Stats&)>;
    using FaultCallback = std::function<void(platform::Event&)>;
    /// A request class: makes a request for (url, priority, completion, fault).
    using Factory =
        std::function<std::shared_ptr<ResourceLoader>(const std::string&, int, CompleteCallback, FaultCallback)>;

    template <class T>
    static std::shared_ptr<T> create(const std::string& url, int priority = 0, CompleteCallback complete = {},
                                     FaultCallback fault = {}) {
        std::shared_ptr<T> r(new T(url, priority, std::move(complete), std::move(fault)));
        r->init();
        return r;
    }
    template <class T>
    static Factory classOf() {
        return [](const std::string& u, int p, CompleteCallback c, FaultCallback f) -> std::shared_ptr<ResourceLoader> {
            return create<T>(u, p, std::move(c), std::move(f));
        };
    }

    ~ResourceLoader() override;

    /// Begins an attempt; the queue calls it once, retries call it again.
    virtual void startLoad();
    /// Ends the request silently: no event or callback follows.
    void stopLoad();

    /// What the queue hands to the caller: a display loader (engine::Loader)
    /// or, for a binary request, its binary loader.
    const std::shared_ptr<platform::EventDispatcher>& getLoader() const { return m_loader; }
    int getPriority() const { return m_priority; }
    const std::string& getDomain() const { return m_domain; }
    const std::string& getURL() const { return m_url; }
    int getRetryCount() const { return m_retryCount; }
    virtual uint64_t getbytesTotal() const;
    Stats getStats() const { return Stats{m_url, m_priority, m_retryCount, getbytesTotal()}; }
    /// The domain key of a URL: host (and port) of an absolute URL, "" for a relative one.
    static std::string domainOf(const std::string& url);

protected:
    ResourceLoader(std::string url, int priority, CompleteCallback complete, FaultCallback fault);
    /// Second phase of construction: makes the loader and attaches the handlers.
    void init();

    virtual std::shared_ptr<platform::EventDispatcher> makeLoader();
    virtual platform::EventDispatcher* getEventDispatcher();
    virtual void chooseLoad();
    virtual void chooseClose();
    virtual void invokeCallback(platform::Event& e);

    virtual void onComplete(platform::Event& e);
    virtual void onError(platform::Event& e);
    virtual void onSecurityError(platform::Event& e);
    virtual void onHTTPStatus(platform::Event& e);
    virtual void onOpen(platform::Event& e);
    virtual void onProgress(platform::Event& e);

    /// Ends the request as failed: "ioError" to the queue, one report (unless
    /// `report` is false, for a failure its own sub-request already reported),
    /// then the fault callback.
    void dispatchFault(platform::Event& e, int code, nlohmann::ordered_json extra = nlohmann::ordered_json(),
                       bool report = true);
    void stopTimer();
    bool told() const { return m_dispatchedEvent; }

    void attachHandlers();
    void detachHandlers();

    int m_retryCount = 0;
    std::string m_url;
    std::string m_domain;
    int m_priority;
    std::shared_ptr<platform::EventDispatcher> m_loader;
    CompleteCallback m_completeCallback;
    FaultCallback m_faultCallback;
    bool m_dispatchedEvent = false;
    bool m_loadStarted = false;

private:
    enum class Retried { TimedOut, IoError, Security };
    void retriedFailure(platform::Event& e, Retried kind);
    void armTimer(bool stallGuard);
    void onTimer();
    uint64_t m_timeoutTimer = 0;
    bool m_opened = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace engine
