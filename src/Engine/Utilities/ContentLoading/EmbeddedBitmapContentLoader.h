#pragma once
#include "Engine/Utilities/ContentLoading/PackageContentLoader.h"

namespace engine {

/// The image data of a named bitmap (or bitmap symbol) of a loaded package.
/// The package's "classes" are its data members; nothing is run.
class EmbeddedBitmapContentLoader : public PackageContentLoader {
public:
    ContentHandout fetchSubContent(UrlContent& entry, const ContentRequest& request) override;

protected:
    /// What this variant makes of a member the package has.
    virtual ContentHandout make(const std::shared_ptr<PackageContent>& package, const std::string& className);
    static bool packageHas(const PackageContent& package, const std::string& className);
};

}  // namespace engine
