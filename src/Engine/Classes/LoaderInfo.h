#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/codec/Bytes.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class DisplayObject;
}

namespace engine {

class Loader;

/// What a display loader reports about its load: the events ("open",
/// "httpStatus", "progress", "init", "complete", "ioError", "securityError")
/// and, once loaded, the content and the bytes it came from.
class LoaderInfo : public platform::EventDispatcher {
public:
    explicit LoaderInfo(Loader* owner) : m_loader(owner) {}

    /// The display loader this describes (non-owning).
    Loader* loader() const { return m_loader; }
    /// The decoded content (a Bitmap or an art package's root), or null.
    const std::shared_ptr<platform::DisplayObject>& content() const { return m_content; }
    /// The loaded file or bytes, as they were delivered (a large package
    /// file stays mapped, not copied).
    const platform::SharedBytes& bytes() const { return m_bytes; }
    uint64_t bytesLoaded() const { return m_bytesLoaded; }
    uint64_t bytesTotal() const { return m_bytesTotal; }
    const std::string& url() const { return m_url; }

private:
    friend class Loader;
    Loader* m_loader;
    std::shared_ptr<platform::DisplayObject> m_content;
    platform::SharedBytes m_bytes;
    uint64_t m_bytesLoaded = 0;
    uint64_t m_bytesTotal = 0;
    std::string m_url;
};

}  // namespace engine
