#pragma once
#include <memory>
#include <optional>
#include <string>

#include "Engine/Classes/QSCI.h"
#include "Engine/Classes/ResourceLoader.h"

namespace engine {

class URLResourceLoader;
class Loader;

/// A request for a ".qsci" image: fetches the bytes (a binary request of its
/// own, outside the queue; this request holds the queue's slot), decodes the
/// JPEG part through its display loader and replaces the image by one with
/// the decoded alpha plane before it completes. A malformed file fails at
/// once with the I/O code and the reason, instead of waiting for time-outs.
class QSCILoader : public ResourceLoader {
public:
    uint64_t getbytesTotal() const override;

protected:
    friend class ResourceLoader;
    using ResourceLoader::ResourceLoader;
    platform::EventDispatcher* getEventDispatcher() override;
    void chooseLoad() override;
    void chooseClose() override;

private:
    Loader& display() const;
    void onBytes(platform::Event& e);
    void onImageReady(platform::Event& e);
    void onDecodeFailed(platform::Event& e);
    void stopFetch();
    void malformed(platform::Event& e, const std::string& reason);

    std::shared_ptr<URLResourceLoader> m_fetch;
    std::optional<QSCI> m_qsci;
    uint64_t m_jpegBytes = 0;
};

}  // namespace engine
