/*
 * Loads a display object by URL, keeps it in the cache entry and gives that one object to its
 * requesters. Derived loaders reuse the loading and parsing steps and replace fetchSubContent to
 * take single members out of the package.
 */
#include "Engine/Utilities/ContentLoading/PackageContentLoader.h"

#include "Engine/Classes/Loader.h"
#include "Engine/Classes/PackageContent.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/AssetUrlManager.h"
#include "Engine/Managers/LoadingManager.h"
#include "Engine/Utilities/ContentLoading/UrlContent.h"

namespace engine {

void PackageContentLoader::startLoad(UrlContent& entry) {
    LoadOptions o;
    o.priority = LoadingManager::PRIORITY_NORMAL;
    bindCallbacks(entry, o);
    std::string url = entry.m_url;
    // Without a manager the URL is used as it stands. Only the local copy is mapped, so the entry
    // keeps the URL it is cached under.
    if (auto* m = AssetUrlManager::instance()) url = m->lookUpUrl(url, "UrlCache");
    LoadingManager::getInstance().loadFromUrl(url, std::move(o));
}

void PackageContentLoader::parseLoadedData(platform::Event& e, UrlContent& entry) {
    // With any other target the entry's display is not set here, and an entry without one makes
    // packageOf return null.
    if (auto* info = dynamic_cast<LoaderInfo*>(e.target())) entry.m_content.display = info->content();
}

ContentHandout PackageContentLoader::fetchSubContent(UrlContent& entry, const ContentRequest&) {
    ContentHandout out;
    // Shared, not cloned: a change one requester makes to the object shows for the others.
    out.display = entry.m_content.display;
    return out;
}

void PackageContentLoader::logNotFound(const std::string& className, const std::string& url) {
    GlobalEngine::error(std::string("EmbeddedBitmapContentLoader"),
                        "Class " + className + " not found in the package " + url);
}

std::shared_ptr<PackageContent> PackageContentLoader::packageOf(const UrlContent& entry) {
    // Null when nothing was loaded and also when the loaded object is no package, such as a plain
    // image, so callers test it first.
    return std::dynamic_pointer_cast<PackageContent>(entry.m_content.display);
}

}  // namespace engine
