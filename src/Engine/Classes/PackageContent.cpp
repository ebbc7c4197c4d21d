/*
 * Checks a name against this package's symbols and linkage classes before asking the shared art
 * library, which receives just the name, to build it.
 */
#include "Engine/Classes/PackageContent.h"

#include "platform/art/ArtLibrary.h"

namespace engine {

bool PackageContent::hasMember(const std::string& name) const {
    return m_package && (m_package->findSymbol(name) || m_package->findByClass(name));
}

std::shared_ptr<platform::DisplayObject> PackageContent::createMember(const std::string& name) const {
    if (!hasMember(name)) return nullptr;
    return platform::ArtLibrary::getInstance().create(name);
}

}  // namespace engine
