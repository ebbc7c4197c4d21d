#pragma once
#include <string>

namespace engine {

/// The service keys that ship with built-in defaults (so a developer run
/// works out of the box) and that a real run sets.
class BuiltInKeys {
public:
    /// Says once per key, on stderr and in the log, that the built-in
    /// default of `name` signs requests outside a developer run
    /// (QRX_ELS_DEVELOPMENT=1), naming `setting`. True when it told now.
    static bool warnOnce(const std::string& name, const std::string& setting);
};

}  // namespace engine
