#pragma once
#include <memory>
#include <string>

#include "platform/art/ArtPackage.h"
#include "platform/display/Sprite.h"

namespace engine {

/// The root of a loaded art package: the package's data and a way to build
/// its symbols by name. Building a member makes display objects from data;
/// nothing in a package is code.
class PackageContent : public platform::Sprite {
public:
    PackageContent(std::string url, std::shared_ptr<const platform::ArtPackage> package)
        : m_url(std::move(url)), m_package(std::move(package)) {}

    const std::string& url() const { return m_url; }
    const std::shared_ptr<const platform::ArtPackage>& package() const { return m_package; }
    /// Whether the package has a symbol of that name or linkage class.
    bool hasMember(const std::string& name) const;
    /// A new display object of that member, or null.
    std::shared_ptr<platform::DisplayObject> createMember(const std::string& name) const;

private:
    std::string m_url;
    std::shared_ptr<const platform::ArtPackage> m_package;
};

}  // namespace engine
