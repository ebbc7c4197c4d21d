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

std::string lowered(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string urlHost(const std::string& url) {
    // Anything one reader could take apart differently from another is
    // refused: a browser reads "\\" as "/", decodes "%" in a host and trims
    // blanks and controls. Blanks stay allowed after the authority (a query
    // may hold one); the authority's own characters are checked below.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f || c == '\\') return "";
    // scheme ":" "//" authority (RFC 3986, 3.1 and 3.2).
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !isAlpha(url[0])) return "";
    for (size_t i = 1; i < colon; ++i) {
        const char c = url[i];
        if (!(isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.')) return "";
    }
    if (url.compare(colon + 1, 2, "//") != 0) return "";
    const size_t start = colon + 3;
    const size_t end = url.find_first_of("/?#", start);
    const std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // No user part (it dresses up the host) and no escapes.
    if (authority.find_first_of("@%") != std::string::npos) return "";
    std::string host = authority;
    std::string port;
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string::npos) return "";
        port = host.substr(close + 1);
        host.resize(close + 1);
        if (!isIpv6Literal(host)) return "";
    } else {
        const size_t c = host.find(':');
        if (c != std::string::npos) {
            port = host.substr(c);
            host.resize(c);
        }
        if (!isDnsName(host)) return "";
    }
    if (!port.empty()) {
        if (port.front() != ':' || port.size() < 2 || port.size() > 6) return "";
        for (size_t i = 1; i < port.size(); ++i)
            if (!isDigit(port[i])) return "";
    }
    return lowered(host);
}

bool isLoopbackHost(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

bool isSecureOrLoopbackUrl(const std::string& url) {
    const std::string host = urlHost(url);
    if (host.empty()) return false;
    const std::string scheme = lowered(url.substr(0, url.find(':')));
    if (scheme == "https") return true;
    return scheme == "http" && isLoopbackHost(host);
}

bool isApplicationUrl(const std::string& url) {
    auto uri = Uri::parse(url);
    if (!uri || uri->path.empty()) return false;
    if (uri->scheme == "app") return true;
    return uri->scheme.empty() && !uri->hasAuthority && uri->path[0] != '/';
}

}  // namespace platform
