#pragma once
#include <string>
#include <vector>

namespace engine {

/// The addresses the game sends credentials, saves or records to: the data
/// service, the remoting gateway, the error, statistics and performance
/// posts and the developer log.
class ServiceAddresses {
public:
    /// Judges every service address once, at start-up, after the launch
    /// parameters are read, by the one rule for them
    /// (platform::isServiceAddress: https, or http to this machine).
    /// A refused address is emptied, so its service stays off, and named
    /// with the reason on stderr and in the log. A relative address (no
    /// scheme, no host: platform::namesPlace) stays as it is. Returns the
    /// settings refused.
    static std::vector<std::string> enforce();
};

}  // namespace engine
