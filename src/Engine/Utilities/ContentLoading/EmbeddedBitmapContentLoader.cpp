/*
 * Checks a request for a named package member and turns that member into image data.
 * fetchSubContent does the checks and leaves the result to the virtual make, so a derived loader
 * overrides only make and can count on a package and a name found in it.
 */
#include "Engine/Utilities/ContentLoading/EmbeddedBitmapContentLoader.h"

#include "Engine/Classes/PackageContent.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Utilities/ContentLoading/UrlContent.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

namespace engine {

// A name found only among the bitmaps passes too, so an override of make can receive a name for
// which hasMember is false.
bool EmbeddedBitmapContentLoader::packageHas(const PackageContent& package, const std::string& className) {
    return package.hasMember(className) || (package.package() && package.package()->bitmaps.count(className));
}

ContentHandout EmbeddedBitmapContentLoader::fetchSubContent(UrlContent& entry, const ContentRequest& request) {
    auto package = packageOf(entry);
    if (!package || request.className.empty()) {
        GlobalEngine::error(std::string("EmbeddedBitmapContentLoader"), "Content class request invalid ");
        return {};
    }
    if (!packageHas(*package, request.className)) {
        logNotFound(request.className, entry.m_url);
        return {};
    }
    return make(package, request.className);
}

ContentHandout EmbeddedBitmapContentLoader::make(const std::shared_ptr<PackageContent>& package,
                                                 const std::string& className) {
    ContentHandout out;
    const auto& bitmaps = package->package()->bitmaps;
    if (auto it = bitmaps.find(className); it != bitmaps.end()) {
        // A failed decode leaves bitmapData null, so the handout tests false; createMember is not
        // tried as a second way.
        if (auto decoded = platform::BitmapData::decode(it->second)) out.bitmapData = decoded.value();
        return out;
    }
    // The bitmap made here is dropped on return, so the receiver gets a clone of its pixels. A
    // member that is not a bitmap gives an empty handout.
    if (auto bmp = std::dynamic_pointer_cast<platform::Bitmap>(package->createMember(className)))
        out.bitmapData = bmp->bitmapData() ? bmp->bitmapData()->clone() : nullptr;
    return out;
}

}  // namespace engine
