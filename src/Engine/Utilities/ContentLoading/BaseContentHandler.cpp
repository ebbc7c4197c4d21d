/*
 * Routes the steps of a cache entry's life (starting its load, parsing what arrived, handing out
 * content) to a loader picked by the entry's type string. One process-wide instance owns a loader
 * object per type, and each call looks the loader up afresh from entry.m_type. The entry is passed
 * in every time, so the loaded content stays with the entry and not here. An unknown type is
 * logged.
 */
#include "Engine/Utilities/ContentLoading/BaseContentHandler.h"

#include "Engine/Constants.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Utilities/ContentLoading/ByteContentLoader.h"
#include "Engine/Utilities/ContentLoading/CompiledBitmapContentLoader.h"
#include "Engine/Utilities/ContentLoading/EmbeddedBitmapContentLoader.h"
#include "Engine/Utilities/ContentLoading/EmbeddedClassContentLoader.h"
#include "Engine/Utilities/ContentLoading/EmbeddedMCContentLoader.h"
#include "Engine/Utilities/ContentLoading/PackageContentLoader.h"
#include "Engine/Utilities/ContentLoading/UrlContent.h"
#include "platform/core/Singleton.h"

namespace engine {

namespace {
const std::string SECTION = "Content Handler";
// Function-local static, so the holder exists on first use whatever the order of static
// initialisation across files.
std::unique_ptr<BaseContentHandler>& slot() {
    static std::unique_ptr<BaseContentHandler> s;
    return s;
}
}  // namespace

BaseContentHandler& BaseContentHandler::getInstance() {
    auto& s = slot();
    if (!s) {
        // Static, so rebuilding the instance after a reset does not construct a second hook.
        static const platform::ProcessResetHook resetHook([] { resetInstance(); });
        s = std::make_unique<BaseContentHandler>();
    }
    return *s;
}

// Destroys the loaders with the instance; references from an earlier getInstance must not be used
// afterwards.
void BaseContentHandler::resetInstance() { slot().reset(); }

BaseContentHandler::BaseContentHandler() {
    m_loaders[Constants::CONTENT_BYTE_ARRAY] = std::make_unique<ByteContentLoader>();
    // Bitmaps and movie clips use the same loader class but need two objects, since each map slot
    // owns its loader.
    m_loaders[Constants::CONTENT_BITMAP] = std::make_unique<PackageContentLoader>();
    m_loaders[Constants::CONTENT_MOVIE_CLIP] = std::make_unique<PackageContentLoader>();
    m_loaders[Constants::CONTENT_EMBEDDED_BITMAP] = std::make_unique<EmbeddedBitmapContentLoader>();
    m_loaders[Constants::CONTENT_EMBEDDED_MOVIE_CLIP] = std::make_unique<EmbeddedMCContentLoader>();
    m_loaders[Constants::CONTENT_EMBEDDED_CLASS] = std::make_unique<EmbeddedClassContentLoader>();
    m_loaders[Constants::CONTENT_COMPILED_BITMAP] = std::make_unique<CompiledBitmapContentLoader>();
}

// Uses find because operator[] would insert a null loader for an unknown type, and hasLoadClass
// would then report that type as known. The map keeps ownership of the result.
AbstractContentLoader* BaseContentHandler::loaderOf(const std::string& type) const {
    auto it = m_loaders.find(type);
    return it == m_loaders.end() ? nullptr : it->second.get();
}

void BaseContentHandler::startLoad(UrlContent& entry) {
    if (auto* l = loaderOf(entry.m_type))
        l->startLoad(entry);
    else
        GlobalEngine::error(SECTION, "Unknown content type in startLoad: " + entry.m_type);
}

void BaseContentHandler::parseLoadedData(platform::Event& e, UrlContent& entry) {
    if (auto* l = loaderOf(entry.m_type))
        l->parseLoadedData(e, entry);
    else
        GlobalEngine::error(SECTION, "Unknown content type in parseLoadedData: " + entry.m_type);
}

ContentHandout BaseContentHandler::fetchSubContent(UrlContent& entry, const ContentRequest& request) {
    if (auto* l = loaderOf(entry.m_type)) return l->fetchSubContent(entry, request);
    GlobalEngine::error(SECTION, "Unknown content type in fetchSubContent: " + entry.m_type);
    // An empty handout tests false, which is how a requester tells it from content.
    return {};
}

}  // namespace engine
