#include "platform/net/UrlRules.h"

#include <cctype>

#include "platform/codec/Uri.h"

namespace platform {

namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// A registered name as DNS writes it: labels of letters, digits and '-',
/// joined by single dots.
bool isDnsName(const std::string& host) {
    if (host.empty() || host.front() == '.' || host.back() == '.') return false;
    char prev = '.';
    for (char c : host) {
        if (c == '.' && prev == '.') return false;
        if (!(isAlpha(c) || isDigit(c) || c == '-' || c == '.')) return false;
        prev = c;
    }
    return true;
}

bool isIpv6Literal(const std::string& host) {
    if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
    for (size_t i = 1; i + 1 < host.size(); ++i) {
        const char c = host[i];
        if (!(std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.')) return false;
    }
    return true;
}

bool isWebScheme(const std::string& scheme) { return scheme == "http" || scheme == "https"; }

bool secureOrLoopback(const std::string& url) {
    const auto a = readAddress(url);
    return a && (a->scheme == "https" || (a->scheme == "http" && isLoopbackHost(a->host)));
}

}  // namespace

std::optional<WebAddress> readAddress(const std::string& url) {
    // A browser reads "\\" as "/", decodes "%" in a host and trims blanks
    // and controls: none of that is left to chance. Blanks stay allowed
    // after the authority (a query may hold one).
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f || c == '\\') return std::nullopt;
    // Only the scheme and the authority are parsed: the rest may hold what
    // a strict URI may not (a blank in a query) and names no host.
    const auto colon = url.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const size_t start = url.compare(colon + 1, 2, "//") == 0 ? colon + 3 : colon + 1;
    auto uri = Uri::parse(url.substr(0, url.find_first_of("/?#", start)));
    if (!uri || uri->scheme.empty() || !uri->hasAuthority || !uri->path.empty() || uri->host.empty())
        return std::nullopt;
    // No user part (it dresses up the host), no escapes, no empty port.
    if (uri->authority.find_first_of("@%") != std::string::npos) return std::nullopt;
    if (!uri->authority.empty() && uri->authority.back() == ':') return std::nullopt;
    const std::string& host = uri->host;
    if (host.front() == '[' ? !isIpv6Literal(host) : !isDnsName(host)) return std::nullopt;
    return WebAddress{uri->scheme, host, uri->port};
}

bool namesPlace(const std::string& url) {
    auto uri = Uri::parse(url);
    return !uri || !uri->scheme.empty() || uri->hasAuthority;
}

std::string urlHost(const std::string& url) {
    const auto a = readAddress(url);
    return a ? a->host : std::string();
}

bool isLoopbackHost(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

bool isServiceAddress(const std::string& url) { return secureOrLoopback(url); }
bool isPictureAddress(const std::string& url) { return secureOrLoopback(url); }
bool isLogServerAddress(const std::string& url) { return secureOrLoopback(url); }

bool isWebAddress(const std::string& url) {
    const auto a = readAddress(url);
    return a && isWebScheme(a->scheme);
}

bool isApplicationUrl(const std::string& url) {
    auto uri = Uri::parse(url);
    if (!uri || uri->path.empty()) return false;
    if (uri->scheme == "app") return true;
    return uri->scheme.empty() && !uri->hasAuthority && uri->path[0] != '/';
}

}  // namespace platform
