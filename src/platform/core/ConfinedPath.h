#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The one rule for "a path that stays inside its folder", for every name
/// that comes from outside (launch parameters, configuration, art indexes,
/// archive entries, storage names). Returns the path in its plain form
/// ("." and empty parts dropped, parts joined by '/', a trailing '/' kept),
/// or nothing when the path could leave the folder or name another root:
/// a ".." part, a leading '/' or '~', a backslash anywhere (another
/// separator on some systems), a ':' anywhere (scheme, drive letter, stream
/// name), a control character or NUL. "" (and "./") is the folder itself;
/// callers that need a file refuse it.
std::optional<std::string> confinedRelativePath(std::string_view path);

/// Whether `path` names something strictly inside its folder.
inline bool isConfinedFile(std::string_view path) {
    auto p = confinedRelativePath(path);
    return p && !p->empty();
}

}  // namespace platform
