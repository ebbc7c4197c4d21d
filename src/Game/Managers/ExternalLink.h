#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace qrx {

/// Opens an address in the device's browser: handed to the runtime's page
/// opener (Utilities::navigateHandler) when there is one, else as one
/// argument to a spawned opener (setting QRX_URL_OPENER, default
/// "xdg-open"), never to a shell.
class ExternalLink {
public:
    /// http or https, to a host platform::readAddress accepts.
    static bool allowed(const std::string& url);
    /// False when refused or when the opener cannot be started.
    static bool open(const std::string& url);

    /// A link a server sent (support page, update link): https only, to one
    /// of serverLinkHosts() or a subdomain of one.
    static bool allowedFromServer(const std::string& url);
    static bool openFromServer(const std::string& url);
    /// The hosts a server's link may lead to: the setting QRX_LINK_HOSTS
    /// (comma list) when set, else the maker's site and the app stores.
    static std::vector<std::string>& serverLinkHosts();

    /// An app-store page the game builds itself ("market:" on Android,
    /// "itms-apps:" on iOS, or a web page).
    static bool openStorePage(const std::string& url);

    /// Openers started and not yet reaped (each is waited for by a poll
    /// every 250 ms of the clock until it has ended).
    static std::vector<pid_t>& openers();
    /// Reaps the openers that have ended.
    static void reapOpeners();

private:
    static bool launch(const std::string& url);
    static void reapOpenersLater();
};

}  // namespace qrx
