#pragma once
#include <string>

namespace qrx {

/// Opens an address from outside (a server's link) in the device's browser:
/// only http and https addresses, handed to the runtime's page opener
/// (Utilities::navigateHandler) when there is one, else as one argument to a
/// spawned opener (setting QRX_URL_OPENER, default "xdg-open"), never to a shell.
class ExternalLink {
public:
    static bool allowed(const std::string& url);
    /// False when refused or when the opener cannot be started.
    static bool open(const std::string& url);
};

}  // namespace qrx
