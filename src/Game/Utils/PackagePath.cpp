/*
 * Accepts a path only when confinedRelativePath returns it unchanged and a name follows the seven
 * characters of "assets/".
 */
#include "Game/Utils/PackagePath.h"

#include "platform/core/ConfinedPath.h"

namespace qrx {

bool packagePathAllowed(const std::string& path) {
    const auto plain = platform::confinedRelativePath(path);
    return plain && *plain == path && path.rfind("assets/", 0) == 0 && path.size() > 7 && path.back() != '/';
}

}  // namespace qrx
