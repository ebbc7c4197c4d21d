/*
 * Loads an image in two stages and reports it as one request. chooseLoad() starts a separate byte
 * fetch, onBytes() parses the container, inflates the alpha and passes the JPEG part to the
 * display loader, and onImageReady() merges the alpha into the bitmap before it calls
 * onComplete(). Bad content goes through malformed(), which faults without a retry.
 */
#include "Engine/Classes/QSCILoader.h"

#include "Engine/Classes/Loader.h"
#include "Engine/Classes/URLResourceLoader.h"
#include "Engine/GlobalEngine.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/time/Scheduler.h"

namespace engine {

using platform::ErrorEvent;
using platform::Event;

Loader& QSCILoader::display() const { return static_cast<Loader&>(*m_loader); }

// Gives the base class the display loader itself and not its LoaderInfo, where the decode events
// are sent. Otherwise the JPEG's "complete" would reach the base handler directly.
platform::EventDispatcher* QSCILoader::getEventDispatcher() { return m_loader.get(); }

uint64_t QSCILoader::getbytesTotal() const { return m_jpegBytes; }

void QSCILoader::stopFetch() {
    if (!m_fetch) return;
    auto old = std::move(m_fetch);
    old->stopLoad();
    // The fetch may still be on the call stack, so its last reference is dropped on a later turn.
    platform::callLater([old] {});
}

void QSCILoader::chooseLoad() {
    stopFetch();
    m_qsci.reset();
    // The fetch's callbacks hold this request weakly: they do not prolong its life, do nothing
    // once it is gone, and keep it alive while they run.
    std::weak_ptr<EventDispatcher> weak = shared_from_this();
    auto guard = [weak](auto fn) {
        return [weak, fn](auto&&... args) {
            if (auto self = weak.lock()) fn(static_cast<QSCILoader&>(*self), args...);
        };
    };
    m_fetch = ResourceLoader::create<URLResourceLoader>(
        m_url, 1, guard([](QSCILoader& q, Event& e, const Stats&) { q.onBytes(e); }),
        guard([](QSCILoader& q, Event& e) {
            // The fetch has reported its own failure; end this request once.
            q.dispatchFault(e, ERROR_LOAD_IO_ERROR, nlohmann::ordered_json(), false);
        }));
    m_fetch->startLoad();
}

void QSCILoader::chooseClose() {
    stopFetch();
    LoaderInfo& info = display().contentLoaderInfo();
    // onBytes() adds these two on each attempt. startLoad() closes before it starts again, so they
    // do not pile up.
    info.removeEventListener(Event::INIT, this);
    info.removeEventListener(ErrorEvent::IO_ERROR, this);
    display().close();
}

void QSCILoader::malformed(Event& e, const std::string& reason) {
    GlobalEngine::log(std::string("Loader"), "Bad QSCI image " + m_url + ": " + reason);
    dispatchFault(e, ERROR_LOAD_IO_ERROR, nlohmann::ordered_json{{"reason", reason}});
}

void QSCILoader::onBytes(Event& e) {
    if (told()) return;
    auto* bin = dynamic_cast<BinaryLoader*>(e.target());
    if (!bin) {
        malformed(e, "no bytes");
        return;
    }
    auto parsed = QSCI::parse(bin->bytes());
    if (!parsed) {
        malformed(e, parsed.error().message);
        return;
    }
    m_qsci = std::move(parsed).value();
    if (auto st = m_qsci->decompressAlpha(); !st) {
        malformed(e, st.error().message);
        return;
    }
    // getbytesTotal() answers with this: 0 until a container has been parsed, then the size of the
    // JPEG part and not of the whole file.
    m_jpegBytes = m_qsci->getJpegData().size();
    LoaderInfo& info = display().contentLoaderInfo();
    // Hooked to "init" because Loader sends it before "complete", so the alpha is merged by the
    // time "complete" goes out.
    info.addEventListener(
        Event::INIT, [this](Event& ev) { onImageReady(ev); }, false, 0, this);
    info.addEventListener(
        ErrorEvent::IO_ERROR, [this](Event& ev) { onDecodeFailed(ev); }, false, 0, this);
    display().loadBytes(m_qsci->getJpegData(), m_url);
}

void QSCILoader::onDecodeFailed(Event& e) {
    if (told()) return;
    auto* err = e.as<ErrorEvent>();
    malformed(e, "JPEG part does not decode" + (err ? ": " + err->text : std::string()));
}

void QSCILoader::onImageReady(Event& e) {
    if (told() || !m_qsci) return;
    auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(display().content());
    if (!bitmap || !bitmap->bitmapData()) {
        malformed(e, "JPEG part is not an image");
        return;
    }
    auto withAlpha = m_qsci->decodeAlpha(*bitmap->bitmapData());
    if (!withAlpha) {
        malformed(e, withAlpha.error().message);
        return;
    }
    bitmap->setBitmapData(withAlpha.value());
    // Frees both parts of the container; the test at the top then makes a second "init" do
    // nothing.
    m_qsci.reset();
    auto self = shared_from_this();
    onComplete(e);
}

}  // namespace engine
