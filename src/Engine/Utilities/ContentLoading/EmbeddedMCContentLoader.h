#pragma once
#include "Engine/Utilities/ContentLoading/EmbeddedBitmapContentLoader.h"

namespace engine {

/// A new display object of a named member of the package.
class EmbeddedMCContentLoader : public EmbeddedBitmapContentLoader {
protected:
    ContentHandout make(const std::shared_ptr<PackageContent>& package, const std::string& className) override;
};

}  // namespace engine
