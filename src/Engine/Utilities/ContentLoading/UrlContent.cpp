/*
 * Carries one URL from its first request to its answers. The state runs from EMPTY through LOADING
 * to LOADED or ERROR; requests arriving before the end are queued, later ones are answered at
 * once. BaseContentHandler does the work that depends on the type, and the load reports back
 * through onLoadSuccess or onLoadFail.
 */
#include "Engine/Utilities/ContentLoading/UrlContent.h"

#include "Engine/Utilities/ContentLoading/BaseContentHandler.h"
#include "Engine/Utilities/ContentLoading/UrlCache.h"
#include "platform/core/ErrorSink.h"
#include "platform/events/Event.h"

namespace engine {

UrlContent::UrlContent(std::string url, std::string type) : m_url(std::move(url)), m_type(std::move(type)) {}

void UrlContent::requestContent(ContentRequest request) {
    if (m_state == State::LOADED) {
        // Counted before the callback, so one that dereferences the URL straight away does not
        // push the count below zero.
        incRefCount();
        sendContent(request);
        return;
    }
    if (m_state == State::ERROR) {
        // Nothing would ever answer it otherwise.
        if (request.failCallback) {
            platform::ErrorEvent e(platform::ErrorEvent::IO_ERROR, "Content failed to load: " + m_url);
            request.failCallback(e);
        }
        return;
    }
    // Queued before load, since a load that completes at once would otherwise find nobody waiting.
    m_waiting.push_back(std::move(request));
    if (m_state == State::EMPTY) load();
}

void UrlContent::sendContent(const ContentRequest& request) {
    const ContentHandout out = BaseContentHandler::getInstance().fetchSubContent(*this, request);
    platform::ErrorSink::guard("UrlCache", [&] { request.successCallback(out); });
}

void UrlContent::load() {
    // Set before the start, because a load that completes at once sets a final state, which must
    // not be overwritten.
    m_state = State::LOADING;
    BaseContentHandler::getInstance().startLoad(*this);
}

void UrlContent::onLoadSuccess(platform::Event& e) {
    BaseContentHandler::getInstance().parseLoadedData(e, *this);
    // Set after parsing and before the answers, so a callback that asks again is served directly
    // and does not join a queue already taken.
    m_state = State::LOADED;
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (const auto& r : waiting) {
        incRefCount();
        sendContent(r);
    }
}

void UrlContent::onLoadFail(platform::Event& e) {
    // With a limit of 2, the first failure makes the count 1 and loads again, and the second ends
    // in ERROR. Waiting requests stay queued through the retry.
    if (++m_failCount < UrlCache::MAX_LOAD_FAIL) {
        load();
        return;
    }
    m_state = State::ERROR;
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (const auto& r : waiting)
        if (r.failCallback) platform::ErrorSink::guard("UrlCache", [&] { r.failCallback(e); });
}

}  // namespace engine
