/*
 * Downloads the numbered parts of a file without waiting between them, joins their bytes by part
 * index and passes the result to an engine::Loader. load() starts one stream per part;
 * onPartDone() counts completions and, at the last one, fills contentData and begins decoding,
 * whose INIT event becomes COMPLETE for listeners. The callbacks carry a weak_ptr to m_alive and
 * return early once the loader is gone.
 */
#include "Game/Utils/SplitFileLoader.h"

#include "Engine/Classes/Loader.h"
#include "Engine/Managers/AssetUrlManager.h"
#include "platform/net/URLLoader.h"
#include "platform/time/Scheduler.h"

namespace qrx {

using platform::Event;

SplitFileLoader::SplitFileLoader() = default;

SplitFileLoader::~SplitFileLoader() {
    *m_alive = false;
    for (auto& p : m_parts)
        if (p.stream) p.stream->close();
}

std::string SplitFileLoader::partUrl(const std::string& url, int i) {
    // The extension starts at the last dot, and the number goes before the first place that text
    // occurs: "art/big.png" with i = 2 gives "art/big_2.png". Without a dot the extension is ".",
    // so "big" with i = 0 gives "big_0.".
    const size_t dot = url.rfind('.');
    const std::string ext = dot == std::string::npos ? "." : url.substr(dot);
    const size_t at = url.find(ext);
    const std::string base = url.substr(0, at);
    return base + "_" + std::to_string(i) + ext;
}

std::shared_ptr<platform::DisplayObject> SplitFileLoader::content() const {
    return m_loader ? m_loader->content() : nullptr;
}

bool SplitFileLoader::load(const std::string& url, int parts) {
    // With maxParts at 8, 1 to 7 parts are accepted. The check comes before any member changes, so
    // a refused call leaves an earlier result in place.
    if (parts >= maxParts || parts < 1) return false;
    m_parts.assign(static_cast<size_t>(parts), Part{});
    m_completed = 0;
    contentData.clear();
    std::weak_ptr<bool> alive = m_alive;
    for (int i = 0; i < parts; ++i) {
        std::string u = partUrl(url, i);
        if (engine::AssetUrlManager* m = engine::AssetUrlManager::instance()) u = m->lookUpUrl(u, "SplitFileLoader");
        auto stream = std::make_shared<platform::URLLoader>();
        stream->dataFormat = platform::URLLoaderDataFormat::BINARY;
        m_parts[size_t(i)].stream = stream;
        stream->addEventListener(platform::ProgressEvent::PROGRESS, [this, alive, i](Event& e) {
            if (alive.expired()) return;
            auto* p = e.as<platform::ProgressEvent>();
            if (!p) return;
            m_parts[size_t(i)].loaded = static_cast<uint64_t>(p->bytesLoaded);
            m_parts[size_t(i)].total = static_cast<uint64_t>(p->bytesTotal);
            // Parts report separately, so the sum is rebuilt on every event: 300 bytes of part 0
            // and 200 of part 1 are sent as 500 of PROGRESS_TOTAL.
            uint64_t sum = 0;
            for (auto& part : m_parts) sum += part.loaded;
            platform::ProgressEvent out(platform::ProgressEvent::PROGRESS, double(sum), double(PROGRESS_TOTAL));
            dispatchEvent(out);
        });
        stream->addEventListener(platform::ErrorEvent::IO_ERROR, [this, alive](Event& e) {
            if (alive.expired()) return;
            dispatchEvent(*e.clone());
        });
        // A refused part fails the load like a broken one: its listeners
        // wait for an I/O error, so the refusal arrives as one.
        stream->addEventListener(platform::ErrorEvent::SECURITY_ERROR, [this, alive](Event& e) {
            if (alive.expired()) return;
            auto* err = e.as<platform::ErrorEvent>();
            platform::ErrorEvent out(platform::ErrorEvent::IO_ERROR, err ? err->text : std::string(),
                                     err ? err->errorID : 0);
            dispatchEvent(out);
        });
        stream->addEventListener(Event::COMPLETE, [this, alive](Event&) {
            if (alive.expired()) return;
            onPartDone();
        });
        stream->load(platform::URLRequest(u));
    }
    return true;
}

void SplitFileLoader::onPartDone() {
    // Parts may finish in any order: with three, the first two calls return here and the third
    // does the joining. If a part never completes, the count stays short and nothing is decoded.
    if (++m_completed != static_cast<int>(m_parts.size())) return;
    for (auto& p : m_parts) {
        const std::string& d = p.stream->data();
        contentData.insert(contentData.end(), d.begin(), d.end());
        // The stream that finished last is still inside its COMPLETE dispatch, so dropping its
        // last reference here could destroy it during its own call. The empty callLater closure
        // holds it until later.
        auto old = std::move(p.stream);
        old->close();
        platform::callLater([old] {});
    }
    m_loader = std::make_shared<engine::Loader>();
    std::weak_ptr<bool> alive = m_alive;
    m_loader->contentLoaderInfo().addEventListener(Event::INIT, [this, alive](Event&) {
        if (alive.expired()) return;
        dispatchEventType(Event::COMPLETE);
    });
    m_loader->contentLoaderInfo().addEventListener(platform::ErrorEvent::IO_ERROR, [this, alive](Event& e) {
        if (alive.expired()) return;
        dispatchEvent(*e.clone());
    });
    // Called after both listeners are attached, so an outcome reported at once is not missed.
    m_loader->loadBytes(contentData, "split");
}

}  // namespace qrx
