#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Checks for launch parameters that name a locale, a path prefix or an
/// asset address. Launch parameters come from outside (a page, a link), so
/// a locale must be one the game ships and a path must stay inside the
/// asset root.
class LaunchParamCheck {
public:
    /// The thirteen shipped locales.
    static const std::vector<std::string>& shippedLocales();
    static bool isShippedLocale(const std::string& locale);
    /// A relative path that stays inside the asset root, normalised ("./"
    /// pieces dropped), or none: absolute paths, "..", a scheme or drive,
    /// back slashes and control characters are refused. "" is allowed.
    static std::optional<std::string> checkedRelativePath(const std::string& path);
    /// An http(s) URL with a host, and no control characters or blanks.
    static bool isWebUrl(const std::string& url);
    /// An asset address: a web URL, or a relative path inside the asset root.
    static std::optional<std::string> checkedAssetAddress(const std::string& address);
};

}  // namespace engine
