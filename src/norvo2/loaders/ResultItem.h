#pragma once
#include <memory>
#include <string>

namespace platform {
struct ArtPackage;
}

namespace norvo2 {

/// The loader's answer for one load.
struct ResultItem {
    /// The URL loaded (after the URL function).
    std::string url;
    /// The URL the caller asked for.
    std::string originalUrl;
    /// The parsed package, registered with the art library under `url`; null
    /// when the load failed. Packages are data: symbols, bitmaps and fonts.
    std::shared_ptr<const platform::ArtPackage> content;
    /// Why the load failed ("" when it did not).
    std::string error;
};

}  // namespace norvo2
