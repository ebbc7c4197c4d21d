/*
 * Keeps one shared entry per URL and passes each valid request to it; the entry decides whether to
 * answer, wait or load. Entries are keyed by URL alone and are not erased when their count falls,
 * so the map holds them until the instance is reset.
 */
#include "Engine/Utilities/ContentLoading/UrlCache.h"

#include "Engine/GlobalEngine.h"
#include "Engine/Utilities/ContentLoading/UrlContent.h"
#include "platform/core/Singleton.h"

namespace engine {

namespace {
std::unique_ptr<UrlCache>& slot() {
    static std::unique_ptr<UrlCache> s;
    return s;
}
}  // namespace

UrlCache& UrlCache::getInstance() {
    auto& s = slot();
    if (!s) {
        static const platform::ProcessResetHook resetHook([] { resetInstance(); });
        s = std::make_unique<UrlCache>();
    }
    return *s;
}

void UrlCache::resetInstance() { slot().reset(); }

void UrlCache::getContent(ContentRequest request) {
    if (request.url.empty() || request.type.empty() || !request.successCallback) {
        GlobalEngine::error(std::string("UrlCache"), "request is missing url, type or callback.  url: " + request.url +
                                                         " and type " + request.type);
        return;
    }
    // Holding the entry here keeps it alive through requestContent even if a callback resets the
    // cache.
    std::shared_ptr<UrlContent> e;
    if (auto it = m_entries.find(request.url); it != m_entries.end()) {
        e = it->second;
        // The first request's type wins: a URL first asked for as a bitmap is still handled as one
        // when a later request names another type.
        if (e->m_type != request.type)
            GlobalEngine::warning(std::string("UrlCache"), "Request loadClass didn't match ");
    } else {
        e = std::make_shared<UrlContent>(request.url, request.type);
        // Stored before the request goes on, so a callback asking for the same URL finds this
        // entry instead of starting a second load.
        m_entries[request.url] = e;
    }
    e->requestContent(std::move(request));
}

void UrlCache::dereferenceUrl(const std::string& url) {
    // Only the count changes, and the content stays cached even at 0; an unknown URL is ignored.
    if (auto it = m_entries.find(url); it != m_entries.end()) it->second->decRefCount();
}

std::shared_ptr<UrlContent> UrlCache::entry(const std::string& url) const {
    auto it = m_entries.find(url);
    return it == m_entries.end() ? nullptr : it->second;
}

}  // namespace engine
