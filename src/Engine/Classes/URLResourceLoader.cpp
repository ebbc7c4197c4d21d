/*
 * Runs each load attempt through a fresh inner URLLoader, while users listen to the outer
 * BinaryLoader. chooseLoad() passes the inner loader's status, error, progress and open events to
 * the inherited handlers and, at the end, copies the result outward before sending "complete".
 * chooseClose() drops the attempt but keeps its total, so getbytesTotal() still has an answer
 * until the next chooseLoad() resets it.
 */
#include "Engine/Classes/URLResourceLoader.h"

#include "platform/net/HTTPStatusEvent.h"
#include "platform/net/URLLoader.h"
#include "platform/time/Scheduler.h"

namespace engine {

using platform::ErrorEvent;
using platform::Event;

std::shared_ptr<platform::EventDispatcher> URLResourceLoader::makeLoader() { return std::make_shared<BinaryLoader>(); }

platform::EventDispatcher* URLResourceLoader::getEventDispatcher() { return m_loader.get(); }

uint64_t URLResourceLoader::getbytesTotal() const { return m_inner ? m_inner->bytesTotal() : m_rememberedTotal; }

void URLResourceLoader::chooseLoad() {
    m_rememberedTotal = 0;
    auto inner = std::make_shared<platform::URLLoader>();
    inner->dataFormat = platform::URLLoaderDataFormat::BINARY;
    m_inner = inner;
    // The listener below captures this raw pointer, because a shared one would make the loader own
    // itself through its own listener.
    platform::URLLoader* raw = inner.get();
    inner->addEventListener(platform::HTTPStatusEvent::HTTP_STATUS, [this](Event& e) { onHTTPStatus(e); });
    inner->addEventListener(ErrorEvent::IO_ERROR, [this](Event& e) { onError(e); });
    inner->addEventListener(ErrorEvent::SECURITY_ERROR, [this](Event& e) { onSecurityError(e); });
    inner->addEventListener(platform::ProgressEvent::PROGRESS, [this](Event& e) { onProgress(e); });
    inner->addEventListener(Event::OPEN, [this](Event& e) { onOpen(e); });
    inner->addEventListener(Event::COMPLETE, [this, raw](Event&) {
        auto outer = binaryLoader();
        outer->m_data = raw->data();
        outer->m_bytesLoaded = raw->bytesLoaded();
        outer->m_bytesTotal = raw->bytesTotal();
        Event done(Event::COMPLETE);
        outer->dispatchEvent(done);
    });
    inner->load(platform::URLRequest(m_url));
}

void URLResourceLoader::chooseClose() {
    if (!m_inner) return;
    m_rememberedTotal = m_inner->bytesTotal();
    // Dropping the inner loader cancels its transfer; it may be mid-event, so
    // it is released on a later turn.
    auto old = std::move(m_inner);
    // The listeners capture `this`, so they go first: nothing that close() or the delayed release
    // sets off can then reach this object.
    old->removeAllEventListeners();
    old->close();
    platform::callLater([old] {});
}

}  // namespace engine
