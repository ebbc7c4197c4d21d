/*
 * Loads a file as raw bytes and shares one read-only buffer among its requesters. The load gets
 * callbacks bound to the entry, parsing stores the bytes in that entry, and each fetch hands out
 * another pointer to the same buffer.
 */
#include "Engine/Utilities/ContentLoading/ByteContentLoader.h"

#include "Engine/Classes/URLResourceLoader.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/LoadingManager.h"
#include "Engine/Utilities/ContentLoading/UrlContent.h"

namespace engine {

void ByteContentLoader::startLoad(UrlContent& entry) {
    LoadOptions o;
    o.priority = LoadingManager::PRIORITY_NORMAL;
    o.resourceLoaderClass = ResourceLoader::classOf<URLResourceLoader>();
    bindCallbacks(entry, o);
    LoadingManager::getInstance().loadFromUrl(GlobalEngine::getAssetUrl(entry.m_url), std::move(o));
}

void ByteContentLoader::parseLoadedData(platform::Event& e, UrlContent& entry) {
    // An event from any other kind of target leaves the entry's bytes as they were.
    if (auto* b = dynamic_cast<BinaryLoader*>(e.target()))
        entry.m_content.bytes = std::make_shared<const platform::Bytes>(b->bytes());
}

ContentHandout ByteContentLoader::fetchSubContent(UrlContent& entry, const ContentRequest&) {
    ContentHandout out;
    out.bytes = entry.m_content.bytes;
    return out;
}

}  // namespace engine
