/*
 * Rebuilds a path part by part, giving up at the first thing that could lead outside.
 */
#include "platform/core/ConfinedPath.h"

#include <algorithm>

namespace platform {

std::optional<std::string> confinedRelativePath(std::string_view path) {
    const bool refused = std::any_of(path.begin(), path.end(), [](char c) {
        // Without the cast, UTF-8 bytes would be negative where char is signed and count as
        // control characters.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f || c == '\\' || c == ':';
    });
    if (refused) return std::nullopt;
    if (!path.empty() && (path.front() == '/' || path.front() == '~')) return std::nullopt;
    std::string out;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        start = end + 1;
        // Refused even where it would stay inside: "a/../b" gives nothing, not "b".
        if (part == "..") return std::nullopt;
        if (part.empty() || part == ".") continue;
        if (!out.empty()) out.push_back('/');
        out.append(part);
    }
    // "./" leaves out empty, so it never becomes "/".
    if (!out.empty() && path.back() == '/') out.push_back('/');
    return out;
}

}  // namespace platform
