#pragma once
#include <string>

namespace qrx {

/// Whether `path` (without extension) names a package inside the package's
/// "assets/" folder, written in its plain form (not climbing out of it).
bool packagePathAllowed(const std::string& path);

}  // namespace qrx
