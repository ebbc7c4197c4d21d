#include "norvo2/loaders/MediaLoader.h"

#include "norvo2/rad/RadStage.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"
#include "platform/codec/Bytes.h"
#include "platform/display/Font.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/net/URLLoader.h"
#include "platform/net/URLRequest.h"
#include "platform/time/Scheduler.h"

namespace norvo2 {

MediaLoader::~MediaLoader() {
    for (auto& [raw, l] : m_running) l->close();
}

void MediaLoader::load(const std::string& url, Answer answer, bool byteCache, bool bypassUrlFunction, Rewrite rewrite) {
    Request r;
    r.original = url;
    r.url = !bypassUrlFunction && m_urlFunction ? m_urlFunction(url) : url;
    r.answer = std::move(answer);
    r.byteCache = byteCache;
    r.rewrite = std::move(rewrite);
    m_waiting.push_back(std::move(r));
    pump();
}

void MediaLoader::uncache(const std::string& url) { m_cache.erase(url); }

std::string MediaLoader::getURL(const std::string& url) {
    auto& self = getInstance();
    return self.m_urlFunction ? self.m_urlFunction(url) : url;
}

void MediaLoader::wait(std::function<void()> fn) {
    auto* st = RadStage::stage;
    if (!st) {
        platform::callLater(std::move(fn));
        return;
    }
    auto conn = std::make_shared<platform::Connection>();
    *conn = st->addEventListener(platform::Event::ENTER_FRAME, [conn, fn = std::move(fn)](platform::Event&) {
        auto once = fn;  // the listener goes with the disconnect
        conn->disconnect();
        once();
    });
}

void MediaLoader::pump() {
    while (running() < MAX_PARALLEL && !m_waiting.empty()) {
        Request r = std::move(m_waiting.front());
        m_waiting.pop_front();
        start(std::move(r));
    }
}

void MediaLoader::start(Request r) {
    if (r.byteCache) {
        if (auto it = m_cache.find(r.url); it != m_cache.end()) {
            // Answered on a later turn, as a download would be, and holding
            // one of the places until then.
            ++m_cacheHits;
            auto keep = std::make_shared<Request>(std::move(r));
            wait([this, keep] {
                --m_cacheHits;
                auto hit = m_cache.find(keep->url);
                if (hit == m_cache.end()) {
                    start(std::move(*keep));
                    return;
                }
                auto body = hit->second;
                answer(*keep, body, "", false);
            });
            return;
        }
    }
    auto loader = std::make_shared<platform::URLLoader>();
    loader->dataFormat = platform::URLLoaderDataFormat::BINARY;
    const platform::URLLoader* raw = loader.get();
    auto req = std::make_shared<Request>(std::move(r));
    auto done = [this, raw, req](platform::SharedBytes* bytes, std::string error) {
        auto it = m_running.find(raw);
        if (it == m_running.end()) return;
        auto keep = it->second;  // the loader is inside its own event
        m_running.erase(it);
        platform::callLater([keep] {});
        finish(*req, bytes, std::move(error));
    };
    loader->addEventListener(platform::Event::COMPLETE, [loader = loader.get(), done](platform::Event&) {
        // This request owns the loader: its body is moved out, not copied.
        auto bytes = loader->takeBody();
        done(&bytes, "");
    });
    loader->addEventListener(platform::ErrorEvent::IO_ERROR, [done](platform::Event& e) {
        auto* err = dynamic_cast<platform::ErrorEvent*>(&e);
        done(nullptr, err ? err->text : "io error");
    });
    loader->addEventListener(platform::ErrorEvent::SECURITY_ERROR, [done](platform::Event& e) {
        auto* err = dynamic_cast<platform::ErrorEvent*>(&e);
        done(nullptr, err ? err->text : "security error");
    });
    m_running[raw] = loader;
    platform::URLRequest request(req->url);
    // A hung download must not hold one of the six places for ever.
    request.timeoutMs = TIMEOUT_MS;
    request.idleTimeoutMs = TIMEOUT_MS;
    loader->load(request);
}

void MediaLoader::finish(const Request& r, platform::SharedBytes* bytes, std::string error) {
    platform::SharedBytes body;
    if (bytes && bytes->size() > MAX_BYTES) error = "package too large";
    // Every download is rewritten from its own fresh bytes; the rewrite only
    // reads them, and a package it leaves as it is is not copied.
    if (bytes && error.empty() && r.rewrite && !r.rewrite(*bytes)) error = "not a well-formed package";
    if (bytes && error.empty()) body = std::move(*bytes);
    answer(r, body, std::move(error), r.byteCache);
}

void MediaLoader::answer(const Request& r, const platform::SharedBytes& body, std::string error, bool cache) {
    ResultItem item;
    item.url = r.url;
    item.originalUrl = r.original;
    if (body.owner() && error.empty()) {
        // One copy of the bytes: the cache, the package's font records and
        // the faces reading them all share it.
        auto parsed = platform::ArtPackage::parseShared(body);
        if (parsed.ok()) {
            if (cache) m_cache[r.url] = body;
            auto pkg = std::make_shared<const platform::ArtPackage>(std::move(parsed).value());
            for (auto& f : pkg->fonts)
                platform::Font::registerFontData(f.name, f.file(), pkg, static_cast<platform::Font::Style>(f.style),
                                                 f.className);
            platform::ArtLibrary::getInstance().add(r.url, pkg);
            item.content = pkg;
        } else {
            error = parsed.error().message;
        }
    }
    if (!item.content && error.empty()) error = "no content";
    item.error = item.content ? "" : error;
    // A failure lets the next load start before anyone hears of it; a
    // success is answered first.
    if (!item.content) pump();
    if (r.answer) r.answer(item);
    if (!item.content && m_loadError) m_loadError(item);
    if (item.content) pump();
}

}  // namespace norvo2
