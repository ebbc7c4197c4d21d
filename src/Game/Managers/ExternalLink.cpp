/*
 * Checks web and store addresses and hands the accepted ones to a page opener. open,
 * openFromServer and openStorePage each apply their own rule and then share launch, which uses the
 * runtime's handler or spawns a child process. Spawned pids go into one process-wide list, and a
 * self-renewing timer polls that list until it is empty. No call waits for the page to appear.
 */
#include "Game/Managers/ExternalLink.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "Engine/GlobalEngine.h"
#include "Engine/Utils/Utilities.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"
#include "platform/net/UrlRules.h"
#include "platform/time/Scheduler.h"

extern char** environ;

namespace qrx {

namespace {
// Takes at most n characters, since substr stops at the end of a shorter address. The lower-cased
// copy serves for comparing the scheme; the address itself is passed on unchanged.
std::string lowerHead(const std::string& url, size_t n) {
    std::string lower;
    for (char c : url.substr(0, n)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}
// Reading the bytes as unsigned matters: UTF-8 bytes from 0x80 up would otherwise be negative
// where char is signed, and count as control characters.
bool noControls(const std::string& url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}
std::vector<std::string> defaultHosts() {
    if (const char* e = std::getenv("QRX_LINK_HOSTS"); e && *e) {
        // Hosts compare as the address reader gives them: lower-cased.
        std::vector<std::string> hosts = platform::splitList(e);
        for (auto& h : hosts)
            for (char& c : h) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return hosts;
    }
    return {"tarvo.com", "play.google.com", "apps.apple.com", "itunes.apple.com"};
}
}  // namespace

namespace {
constexpr int64_t kReapEveryMs = 250;

struct Openers {
    std::vector<pid_t> pids;
    bool polling = false;
};
Openers& openerState() {
    static Openers o;
    // A reset clears the polling flag but keeps the pids, so the next reapOpenersLater can start a
    // new timer for openers still listed.
    static const platform::ProcessResetHook resetHook([] { openerState().polling = false; });
    return o;
}
}  // namespace

std::vector<pid_t>& ExternalLink::openers() { return openerState().pids; }

void ExternalLink::reapOpeners() {
    std::erase_if(openers(), [](pid_t pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 while the child still runs, and the pid stays listed. ECHILD means there
        // is no such child left to wait for, so keeping it would make the poll go on for ever.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

void ExternalLink::reapOpenersLater() {
    auto& o = openerState();
    // One timer at a time is enough, as each poll goes through the whole list. The chain ends when
    // the list is empty.
    if (o.polling || o.pids.empty()) return;
    o.polling = true;
    platform::Scheduler::current().setTimeout(
        [] {
            // The flag has to fall before reapOpenersLater is called, or that call would return at
            // once and polling would stop with openers still running.
            openerState().polling = false;
            reapOpeners();
            reapOpenersLater();
        },
        kReapEveryMs);
}

bool ExternalLink::allowed(const std::string& url) { return platform::isWebAddress(url); }

std::vector<std::string>& ExternalLink::serverLinkHosts() {
    static std::vector<std::string> hosts = defaultHosts();
    static const platform::ProcessResetHook resetHook([] { serverLinkHosts() = defaultHosts(); });
    return hosts;
}

bool ExternalLink::allowedFromServer(const std::string& url) {
    // The strict reading: no user part, escape, backslash or blank that a
    // browser would read as another host.
    const auto address = platform::readAddress(url);
    if (!address || address->scheme != "https") return false;
    const std::string& host = address->host;
    for (const auto& h : serverLinkHosts()) {
        // An empty entry would pass the suffix test below for a host that ends in a dot.
        if (h.empty()) continue;
        if (host == h) return true;
        // The dot before the suffix keeps lookalike names out. With "tarvo.com" (9 characters),
        // "help.tarvo.com" has a dot just before its last 9 and passes; "nottarvo.com" has a "t"
        // there and fails.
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
    // These schemes skip the check in open(), so control characters are ruled out here. Every
    // other address has to pass as http or https.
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
    // posix_spawnp takes a null-terminated list of mutable pointers; they point into opener and
    // url, which both outlive the call.
    std::vector<char*> argv = {opener.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // The opener hands the page on and ends soon after, not at once: it is
    // reaped by a later poll, so no zombie stays behind.
    openers().push_back(pid);
    reapOpenersLater();
    return true;
}

}  // namespace qrx
