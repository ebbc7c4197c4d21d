/*
 * Drives one load request through time-outs and retries to its end. init() creates the loader and
 * attaches the handlers, and startLoad() then begins an attempt through chooseLoad(). "open" and
 * "progress" renew the time-out, failures go through retriedFailure(), which starts again or calls
 * dispatchFault(), and success goes to onComplete(). m_dispatchedEvent marks a request that has
 * ended, and the handlers return early while it is set. The object must be owned by a shared_ptr,
 * since these paths call shared_from_this().
 */
#include "Engine/Classes/ResourceLoader.h"

#include <exception>

#include "Engine/Classes/Loader.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ErrorManager.h"
#include "platform/codec/Uri.h"
#include "platform/net/HTTPStatusEvent.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Timer.h"

namespace engine {

using platform::ErrorEvent;
using platform::Event;

namespace {
const std::string SECTION = "Loader";
// detachHandlers() walks this list, so a type that attachHandlers() listens for has to be added
// here as well, or its listener stays behind.
const char* const FOLLOWED[] = {
    platform::HTTPStatusEvent::HTTP_STATUS, Event::COMPLETE, ErrorEvent::IO_ERROR, ErrorEvent::SECURITY_ERROR,
    platform::ProgressEvent::PROGRESS,      Event::OPEN};
}  // namespace

// The host, with the port only when the URL states one: host "cdn" and port 8080 give "cdn:8080".
// A URL that does not parse or has no authority gives an empty string.
std::string ResourceLoader::domainOf(const std::string& url) {
    auto uri = platform::Uri::parse(url);
    if (!uri || !uri->hasAuthority) return "";
    std::string key = uri->host;
    if (uri->port) key += ":" + std::to_string(*uri->port);
    return key;
}

ResourceLoader::ResourceLoader(std::string url, int priority, CompleteCallback complete, FaultCallback fault)
    : m_url(std::move(url)),
      m_domain(domainOf(m_url)),
      m_priority(priority),
      m_completeCallback(std::move(complete)),
      m_faultCallback(std::move(fault)) {}

ResourceLoader::~ResourceLoader() {
    *m_alive = false;
    // The timer's callback holds a plain `this`, so a pending one is cleared before the object
    // goes.
    stopTimer();
    detachHandlers();
}

// Kept out of the constructor because makeLoader() and getEventDispatcher() are virtual, and calls
// made during construction would not reach a subclass's overrides.
void ResourceLoader::init() {
    m_loader = makeLoader();
    attachHandlers();
}

std::shared_ptr<platform::EventDispatcher> ResourceLoader::makeLoader() { return std::make_shared<Loader>(); }

// The events come from the Loader's LoaderInfo, not from the Loader. A subclass whose makeLoader()
// returns another type gets null here and no handlers unless it overrides this too.
platform::EventDispatcher* ResourceLoader::getEventDispatcher() {
    auto* l = dynamic_cast<Loader*>(m_loader.get());
    return l ? &l->contentLoaderInfo() : nullptr;
}

void ResourceLoader::chooseLoad() {
    if (auto* l = dynamic_cast<Loader*>(m_loader.get())) l->load(platform::URLRequest(m_url));
}

void ResourceLoader::chooseClose() {
    if (auto* l = dynamic_cast<Loader*>(m_loader.get())) l->close();
}

uint64_t ResourceLoader::getbytesTotal() const {
    auto* l = dynamic_cast<Loader*>(m_loader.get());
    return l ? l->contentLoaderInfo().bytesTotal() : 0;
}

void ResourceLoader::invokeCallback(Event& e) {
    // Taken out of the member before the call, so it runs at most once even if the callback leads
    // back here.
    auto cb = std::move(m_completeCallback);
    m_completeCallback = nullptr;
    if (cb) cb(e, getStats());
}

void ResourceLoader::attachHandlers() {
    platform::EventDispatcher* d = getEventDispatcher();
    if (!d) return;
    d->addEventListener(
        platform::HTTPStatusEvent::HTTP_STATUS, [this](Event& e) { onHTTPStatus(e); }, false, 0, this);
    d->addEventListener(
        Event::COMPLETE, [this](Event& e) { onComplete(e); }, false, 0, this);
    d->addEventListener(
        ErrorEvent::IO_ERROR, [this](Event& e) { onError(e); }, false, 0, this);
    d->addEventListener(
        ErrorEvent::SECURITY_ERROR, [this](Event& e) { onSecurityError(e); }, false, 0, this);
    d->addEventListener(
        platform::ProgressEvent::PROGRESS, [this](Event& e) { onProgress(e); }, false, 0, this);
    d->addEventListener(
        Event::OPEN, [this](Event& e) { onOpen(e); }, false, 0, this);
}

void ResourceLoader::detachHandlers() {
    platform::EventDispatcher* d = m_loader ? getEventDispatcher() : nullptr;
    if (!d) return;
    for (const char* t : FOLLOWED) d->removeEventListener(t, this);
}

void ResourceLoader::stopTimer() {
    if (m_timeoutTimer) platform::clearTimeout(m_timeoutTimer);
    m_timeoutTimer = 0;
}

// Each call replaces the running time-out, so the limit counts from the last sign of progress and
// not from the start of the load. `stallGuard` changes only the log line; both cases go on to
// onTimer().
void ResourceLoader::armTimer(bool stallGuard) {
    stopTimer();
    std::weak_ptr<bool> alive = m_alive;
    m_timeoutTimer = platform::setTimeout(
        [this, alive, stallGuard] {
            if (alive.expired()) return;
            // The id is spent once the timer fires, and it is cleared before onTimer(), whose
            // retry may store a new one.
            m_timeoutTimer = 0;
            if (stallGuard)
                GlobalEngine::log(SECTION, "Load stalled (try: " + std::to_string(m_retryCount) + "): " + m_url);
            onTimer();
        },
        TIMEOUT_LENGTH);
}

// Starts the first attempt and each retry. On a restart the handlers come off before chooseClose()
// and go back on after it, so events caused by closing the old attempt are not taken for results
// of the new one. An exception from the close is dropped and the new attempt still starts.
void ResourceLoader::startLoad() {
    auto self = shared_from_this();
    if (m_loadStarted) {
        // stopLoad() sets this flag, so clearing it lets a request that was stopped under way run
        // again.
        m_dispatchedEvent = false;
        m_loadStarted = false;
        detachHandlers();
        try {
            chooseClose();
        } catch (...) {
        }
        attachHandlers();
    }
    m_loadStarted = true;
    m_opened = false;
    try {
        chooseLoad();
    } catch (const std::exception& ex) {
        GlobalEngine::log(SECTION, "Start load error: " + m_url + " : " + ex.what());
        ErrorEvent e(ErrorEvent::IO_ERROR, IO_ERROR_TEXT);
        dispatchFault(e, ERROR_FAILED_TO_LOAD);
        return;
    }
    // chooseLoad() may end the request before it returns, and then there is nothing left to time.
    if (!m_dispatchedEvent) armTimer(false);
}

void ResourceLoader::stopLoad() {
    stopTimer();
    if (!m_loader) return;
    detachHandlers();
    // With the flag set, handlers that still run return early, so a stopped request sends neither
    // an event nor a callback.
    m_dispatchedEvent = true;
    try {
        chooseClose();
    } catch (...) {
    }
}

void ResourceLoader::onTimer() {
    platform::TimerEvent e(platform::TimerEvent::TIMER);
    retriedFailure(e, Retried::TimedOut);
}

void ResourceLoader::onOpen(Event&) {
    if (m_dispatchedEvent) return;
    // startLoad() resets m_opened, so this is logged at most once per attempt, and not when
    // progress came first.
    if (!m_opened) GlobalEngine::log(SECTION, "Start load: " + m_url);
    m_opened = true;
    armTimer(true);
}

void ResourceLoader::onProgress(Event&) {
    if (m_dispatchedEvent) return;
    m_opened = true;
    armTimer(true);
}

void ResourceLoader::onError(Event& e) { retriedFailure(e, Retried::IoError); }
void ResourceLoader::onSecurityError(Event& e) { retriedFailure(e, Retried::Security); }

// Time-outs, I/O errors and security errors meet here and differ only in log text and code.
// Counting from 0 with a limit of 2, failures at counts 0 and 1 start again and the one at 2
// becomes the fault. Earlier failures are only logged.
void ResourceLoader::retriedFailure(Event& e, Retried kind) {
    if (m_dispatchedEvent) return;
    stopTimer();
    const std::string n = std::to_string(m_retryCount);
    int code = ERROR_LOAD_IO_ERROR;
    switch (kind) {
        case Retried::TimedOut:
            GlobalEngine::log(SECTION, "Load timed out (try: " + n + "): " + m_url);
            code = ERROR_LOAD_TIMED_OUT;
            break;
        case Retried::IoError:
            GlobalEngine::log(SECTION, "Load error (try: " + n + "): " + m_url);
            code = ERROR_LOAD_IO_ERROR;
            break;
        case Retried::Security:
            GlobalEngine::log(SECTION, "Security Load error (try: " + n + "): " + m_url);
            code = ERROR_LOAD_SECURITY_ERROR;
            break;
    }
    if (m_retryCount >= MAX_RETRIES) {
        dispatchFault(e, code);
        return;
    }
    ++m_retryCount;
    startLoad();
}

void ResourceLoader::onHTTPStatus(Event& e) {
    if (m_dispatchedEvent) return;
    auto* s = e.as<platform::HTTPStatusEvent>();
    // Status 0 and 200 pass; any other value ends the request at once with no retry, so a 404
    // faults on the first try. The status travels with the error record.
    if (!s || s->status == 0 || s->status == 200) return;
    GlobalEngine::log(SECTION, "HTTP Status error (code: " + std::to_string(s->status) +
                                   ", try: " + std::to_string(m_retryCount) + "): " + m_url);
    dispatchFault(e, ERROR_LOAD_HTTP_ERROR, nlohmann::ordered_json{{"status", s->status}});
}

// Ends the request as failed, at most once per run: first the event, then the error record, then
// the fault callback. Listeners get a generic I/O error, while the callback gets the event that
// caused the failure. Pass `report` as false when the failure is already recorded, as QSCILoader
// does for its fetch.
void ResourceLoader::dispatchFault(Event& e, int code, nlohmann::ordered_json extra, bool report) {
    stopTimer();
    if (m_dispatchedEvent) return;
    // A listener or callback may drop the last outside reference, so this one keeps the object
    // alive until the method returns.
    auto self = shared_from_this();
    // Set before anything is sent, so a listener that leads back here cannot end the request a
    // second time.
    m_dispatchedEvent = true;
    ErrorEvent out(ErrorEvent::IO_ERROR, IO_ERROR_TEXT);
    dispatchEvent(out);
    if (report) ErrorManager::addError(m_url, code, std::move(extra));
    auto fault = std::move(m_faultCallback);
    m_faultCallback = nullptr;
    // Cleared before the fault callback runs, so the complete callback cannot follow a fault and
    // what it captured is released.
    m_completeCallback = nullptr;
    if (fault) fault(e);
}

// The successful counterpart of dispatchFault(), with the same guard and order: flag, event, then
// callback. QSCILoader calls it directly once its alpha is merged.
void ResourceLoader::onComplete(Event& e) {
    stopTimer();
    if (m_dispatchedEvent) return;
    auto self = shared_from_this();
    m_dispatchedEvent = true;
    Event done(Event::COMPLETE);
    dispatchEvent(done);
    invokeCallback(e);
    m_faultCallback = nullptr;
    // The handlers come off last; events that arrive during the callbacks above meet the flag and
    // are ignored.
    detachHandlers();
}

}  // namespace engine
