#include "Game/Managers/ExternalLink.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>

#include "Engine/GlobalEngine.h"
#include "Engine/Utils/Utilities.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"
#include "platform/net/UrlRules.h"

extern char** environ;

namespace qrx {

namespace {
std::string lowerHead(const std::string& url, size_t n) {
    std::string lower;
    for (char c : url.substr(0, n)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}
bool noControls(const std::string& url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}
std::vector<std::string> defaultHosts() {
    if (const char* e = std::getenv("QRX_LINK_HOSTS"); e && *e) return platform::splitList(e);
    return {"tarvo.com", "play.google.com", "apps.apple.com", "itunes.apple.com"};
}
}  // namespace

bool ExternalLink::allowed(const std::string& url) {
    const std::string lower = lowerHead(url, 8);
    const bool scheme = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
    if (!scheme || !noControls(url)) return false;
    return url.find("://") + 3 < url.size();
}

std::vector<std::string>& ExternalLink::serverLinkHosts() {
    static std::vector<std::string> hosts = defaultHosts();
    static const platform::ProcessResetHook resetHook([] { serverLinkHosts() = defaultHosts(); });
    return hosts;
}

bool ExternalLink::allowedFromServer(const std::string& url) {
    if (!allowed(url) || lowerHead(url, 8) != "https://") return false;
    const size_t start = url.find("://") + 3;
    const std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
    if (authority.find('@') != std::string::npos) return false;  // no user part to dress up the host
    const std::string host = lowerHead(platform::urlHost(url), std::string::npos);
    if (host.empty()) return false;
    for (const auto& h : serverLinkHosts()) {
        if (h.empty()) continue;
        if (host == h) return true;
        if (host.size() > h.size() && host.compare(host.size() - h.size(), h.size(), h) == 0 &&
            host[host.size() - h.size() - 1] == '.')
            return true;
    }
    return false;
}

bool ExternalLink::open(const std::string& url) {
    if (!allowed(url)) {
        engine::GlobalEngine::warning("ExternalLink", "refused to open an address that is not http(s)");
        return false;
    }
    return launch(url);
}

bool ExternalLink::openFromServer(const std::string& url) {
    if (!allowedFromServer(url)) {
        // The address itself is not logged: it came from outside.
        engine::GlobalEngine::warning("ExternalLink", "refused a server link that is not https to an expected host");
        return false;
    }
    return launch(url);
}

bool ExternalLink::openStorePage(const std::string& url) {
    const std::string lower = lowerHead(url, 12);
    if ((lower.rfind("market://", 0) == 0 || lower.rfind("itms-apps://", 0) == 0) && noControls(url))
        return launch(url);
    return open(url);
}

bool ExternalLink::launch(const std::string& url) {
    // A runtime that opens pages itself (a window backend, a test) takes it.
    if (engine::Utilities::navigateHandler) {
        engine::Utilities::navigateHandler(url, "_blank");
        return true;
    }
    const char* e = std::getenv("QRX_URL_OPENER");
    std::string opener = e && *e ? e : "xdg-open";
    std::vector<char*> argv = {opener.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Reap it in the background so no zombie stays; the opener returns at once.
    int status = 0;
    (void)waitpid(pid, &status, WNOHANG);
    return true;
}

}  // namespace qrx
