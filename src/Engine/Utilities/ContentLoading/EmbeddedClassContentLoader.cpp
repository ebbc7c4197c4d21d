/*
 * Hands out a factory in place of an object, once the inherited checks have found the name; each
 * call of the factory asks the package to create the member.
 */
#include "Engine/Utilities/ContentLoading/EmbeddedClassContentLoader.h"

#include "Engine/Classes/PackageContent.h"

namespace engine {

ContentHandout EmbeddedClassContentLoader::make(const std::shared_ptr<PackageContent>& package,
                                                const std::string& className) {
    ContentHandout out;
    // Held weakly, so a factory that a requester keeps does not keep the package in memory; once
    // the package is gone, it returns null.
    std::weak_ptr<PackageContent> weak = package;
    out.classFactory = [weak, className]() -> std::shared_ptr<platform::DisplayObject> {
        auto p = weak.lock();
        return p ? p->createMember(className) : nullptr;
    };
    return out;
}

}  // namespace engine
