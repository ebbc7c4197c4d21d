#include "Game/Managers/ExternalLink.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Engine/Utils/Utilities.h"

extern char** environ;

namespace qrx {

bool ExternalLink::allowed(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool scheme = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
    if (!scheme) return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;  // no control characters
    return url.find("://") + 3 < url.size();
}

bool ExternalLink::open(const std::string& url) {
    if (!allowed(url)) {
        engine::GlobalEngine::warning("ExternalLink", "refused to open an address that is not http(s)");
        return false;
    }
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
