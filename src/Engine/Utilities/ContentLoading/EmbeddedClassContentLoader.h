#pragma once
#include "Engine/Utilities/ContentLoading/EmbeddedBitmapContentLoader.h"

namespace engine {

/// The named member itself, as a factory of new display objects.
class EmbeddedClassContentLoader : public EmbeddedBitmapContentLoader {
protected:
    ContentHandout make(const std::shared_ptr<PackageContent>& package, const std::string& className) override;
};

}  // namespace engine
