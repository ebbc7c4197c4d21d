/*
 * Hands out a display object that the package creates for each request, after the checks inherited
 * from EmbeddedBitmapContentLoader.
 */
#include "Engine/Utilities/ContentLoading/EmbeddedMCContentLoader.h"

#include "Engine/Classes/PackageContent.h"

namespace engine {

ContentHandout EmbeddedMCContentLoader::make(const std::shared_ptr<PackageContent>& package,
                                             const std::string& className) {
    ContentHandout out;
    out.display = package->createMember(className);
    return out;
}

}  // namespace engine
