/*
 * Turns a URL or a byte buffer into one displayed child. load() relays the URL loader's events to
 * the LoaderInfo, while loadBytes() defers its work to a later turn; both hand their bytes to
 * finish(), which decodes them and sends "init" and "complete", or an I/O error. A token ties each
 * pending callback to its request: close() replaces it, and callbacks whose weak reference has
 * expired do nothing. Both entry points close first, so a new request supersedes the old one.
 */
#include "Engine/Classes/Loader.h"

#include <cstring>

#include "Engine/Classes/PackageContent.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/net/HTTPStatusEvent.h"
#include "platform/net/URLLoader.h"
#include "platform/net/UrlRules.h"
#include "platform/time/Scheduler.h"

namespace engine {

using platform::ErrorEvent;
using platform::Event;

Loader::Loader() : m_info(std::make_shared<LoaderInfo>(this)), m_token(std::make_shared<bool>(true)) {}

Loader::~Loader() {
    // The token goes first, so events sent while the URL loader closes find it expired and do not
    // touch this object during its destruction.
    m_token.reset();
    if (m_url) m_url->close();
}

void Loader::close() {
    // This drops the only strong reference to the old token, so a decode waiting in callLater is
    // cancelled even when there is no URL loader to close.
    m_token = std::make_shared<bool>(true);
    if (m_url) {
        // May run inside the URL loader's own event: release it later.
        auto old = std::move(m_url);
        old->close();
        platform::callLater([old] {});
    }
}

namespace {
bool isPackage(const uint8_t* b, size_t size) {
    // The size test runs first, so a shorter buffer is refused before its bytes are read.
    return size >= 4 && (b[0] == 'F' || b[0] == 'C') && b[1] == 'Q' && b[2] == 'X';
}
}  // namespace

platform::Result<std::shared_ptr<platform::DisplayObject>> Loader::decode(const platform::Bytes& bytes,
                                                                          const std::string& url,
                                                                          platform::ImageOrigin origin) {
    // A view the caller keeps alive only for this call: nothing is left encoded.
    return decode(platform::SharedBytes(nullptr, bytes.data(), bytes.size()), url, origin);
}

platform::Result<std::shared_ptr<platform::DisplayObject>> Loader::decode(const platform::SharedBytes& bytes,
                                                                          const std::string& url,
                                                                          platform::ImageOrigin origin) {
    if (bytes.size() > MAX_CONTENT_BYTES) return platform::Error{-1, "content too large: " + url};
    if (isPackage(bytes.data(), bytes.size())) {
        auto parsed = platform::ArtPackage::parse(bytes.data(), bytes.size());
        if (!parsed) return platform::Error{-1, "bad art package " + url + ": " + parsed.error().message};
        auto pkg = std::make_shared<const platform::ArtPackage>(std::move(parsed).value());
        // decode() is static but leaves this lasting entry in the shared library.
        // PackageContent::createMember() builds its symbols through that library, so the package
        // has to be registered there.
        platform::ArtLibrary::getInstance().add(url, pkg);
        return std::shared_ptr<platform::DisplayObject>(std::make_shared<PackageContent>(url, pkg));
    }
    auto img = platform::BitmapData::decode(bytes, platform::BitmapData::MAX_DECODE_SIDE, origin);
    if (!img) return platform::Error{-1, "not an image or art package: " + url + " (" + img.error().message + ")"};
    return std::shared_ptr<platform::DisplayObject>(std::make_shared<platform::Bitmap>(img.value()));
}

void Loader::setContent(std::shared_ptr<platform::DisplayObject> content) {
    // The parent test leaves alone content that has since been moved to another container. Passing
    // null just clears the content.
    if (m_info->m_content && m_info->m_content->parent() == this) removeChild(m_info->m_content.get());
    m_info->m_content = std::move(content);
    if (m_info->m_content) addChild(m_info->m_content);
}

void Loader::finish(platform::SharedBytes bytes, platform::ImageOrigin origin) {
    // Nothing is stored until decoding succeeds, so after a failure the earlier content and its
    // bytes are still in place.
    auto decoded = decode(bytes, m_info->m_url, origin);
    if (!decoded) {
        ErrorEvent err(ErrorEvent::IO_ERROR, decoded.error().message, 2124);
        m_info->dispatchEvent(err);
        return;
    }
    m_info->m_bytes = std::move(bytes);
    m_info->m_bytesLoaded = m_info->m_bytes.size();
    // load() starts the total at 0, so a transfer that reported none gets the real size here.
    if (m_info->m_bytesTotal < m_info->m_bytesLoaded) m_info->m_bytesTotal = m_info->m_bytesLoaded;
    setContent(decoded.value());
    // "init" goes out before "complete" with the content already set, which lets a listener still
    // change it in between, as QSCILoader does to add its alpha.
    Event init(Event::INIT);
    m_info->dispatchEvent(init);
    Event done(Event::COMPLETE);
    m_info->dispatchEvent(done);
}

void Loader::loadBytes(platform::Bytes bytes, const std::string& url) {
    close();
    m_info->m_url = url;
    m_info->m_bytesTotal = bytes.size();
    // The callback holds a plain `this`, so it has to check the token before it touches any
    // member; the loader may be gone by then.
    std::weak_ptr<bool> token = m_token;
    platform::callLater([this, token, keep = platform::SharedBytes::of(std::move(bytes))] {
        if (token.expired()) return;
        finish(keep, platform::ImageOrigin::Outside);
    });
}

void Loader::load(const platform::URLRequest& request) {
    close();
    m_info->m_url = request.url;
    m_info->m_bytesLoaded = m_info->m_bytesTotal = 0;
    auto url = std::make_shared<platform::URLLoader>();
    url->dataFormat = platform::URLLoaderDataFormat::BINARY;
    m_url = url;
    LoaderInfo* info = m_info.get();
    std::weak_ptr<bool> token = m_token;
    platform::URLLoader* raw = url.get();
    auto relay = [info, token](Event& e) {
        if (token.expired()) return;
        // Sends a clone, since the original event is still under dispatch at the URL loader.
        info->dispatchEvent(*e.clone());
    };
    url->addEventListener(Event::OPEN, relay);
    url->addEventListener(platform::HTTPStatusEvent::HTTP_STATUS, relay);
    url->addEventListener(platform::ProgressEvent::PROGRESS, [info, token](Event& e) {
        if (token.expired()) return;
        if (auto* p = e.as<platform::ProgressEvent>()) {
            // The counters are updated before the event is passed on, so a progress listener that
            // reads the LoaderInfo sees the new figures.
            info->m_bytesLoaded = static_cast<uint64_t>(p->bytesLoaded);
            info->m_bytesTotal = static_cast<uint64_t>(p->bytesTotal);
        }
        info->dispatchEvent(*e.clone());
    });
    url->addEventListener(ErrorEvent::IO_ERROR, relay);
    url->addEventListener(ErrorEvent::SECURITY_ERROR, relay);
    const auto origin =
        platform::isApplicationUrl(request.url) ? platform::ImageOrigin::Package : platform::ImageOrigin::Outside;
    // The listener keeps a raw pointer because a shared one, held by the URL loader's own
    // listener, would form a cycle and keep it alive. It is used only while that loader sends this
    // event.
    url->addEventListener(Event::COMPLETE, [this, token, raw, origin](Event&) {
        if (token.expired()) return;
        // Exactly 33554432 bytes still pass; one more ends in an I/O error without decoding.
        if (raw->bytesLoaded() > MAX_CONTENT_BYTES) {
            ErrorEvent err(ErrorEvent::IO_ERROR, "content too large: " + m_info->m_url, 2124);
            m_info->dispatchEvent(err);
            return;
        }
        // The body as the transfer delivered it, not a copy.
        finish(raw->takeBody(), origin);
    });
    // Started last, so the listeners are in place before the first event can come.
    url->load(request);
}

}  // namespace engine
