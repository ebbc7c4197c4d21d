#pragma once
#include "Engine/Utilities/ContentLoading/PackageContentLoader.h"

namespace engine {

/// A new instance of a named member of a loaded package's root; a bitmap
/// with `appData` gets a colour-adjusted copy of its image.
class CompiledBitmapContentLoader : public PackageContentLoader {
public:
    ContentHandout fetchSubContent(UrlContent& entry, const ContentRequest& request) override;
};

}  // namespace engine
