#pragma once
#include <functional>
#include <string>

#include "norvo2/loaders/MediaLoader.h"

namespace norvo2 {

/// Loads dialog art packages through the media loader, rewriting the URL of
/// each shared-asset import record through `sharedAssetUrlConverter` so that
/// a package finds the shared art where this build keeps it.
class UILoader {
public:
    /// Import file name -> the URL it loads from. Unset: imports unchanged.
    static std::function<std::string(const std::string&)>& sharedAssetUrlConverter();

    static void load(const std::string& url, MediaLoader::Answer answer, bool byteCache = true,
                     bool bypassUrlFunction = false);
};

}  // namespace norvo2
