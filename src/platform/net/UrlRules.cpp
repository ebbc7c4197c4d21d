#include "platform/net/UrlRules.h"

#include "platform/codec/Uri.h"

namespace platform {

std::string urlHost(const std::string& url) {
    const size_t s = url.find("://");
    if (s == std::string::npos) return "";
    size_t b = s + 3, e = url.find_first_of("/?#", b);
    std::string host = url.substr(b, e == std::string::npos ? std::string::npos : e - b);
    if (auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    if (!host.empty() && host.front() == '[') return host.substr(0, host.find(']') + 1);
    return host.substr(0, host.find(':'));
}

bool isLoopbackHost(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

bool isSecureOrLoopbackUrl(const std::string& url) {
    if (url.rfind("https://", 0) == 0) return !urlHost(url).empty();
    if (url.rfind("http://", 0) != 0) return false;
    return isLoopbackHost(urlHost(url));
}

bool isApplicationUrl(const std::string& url) {
    auto uri = Uri::parse(url);
    if (!uri || uri->path.empty()) return false;
    if (uri->scheme == "app") return true;
    return uri->scheme.empty() && !uri->hasAuthority && uri->path[0] != '/';
}

}  // namespace platform
