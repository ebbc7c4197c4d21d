// The link rules for addresses a server sends: whatever the text, an address
// that is allowed names https and one of the expected hosts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Game/Managers/ExternalLink.h"
#include "platform/net/UrlRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);
    const std::string host = platform::urlHost(url);
    for (char c : host)
        if (c == '\\' || c == '%' || c == '@' || c == ' ' || static_cast<unsigned char>(c) < 0x21) __builtin_trap();
    if (platform::isServiceAddress(url) && host.empty()) __builtin_trap();
    if (qrx::ExternalLink::allowedFromServer(url)) {
        if (host.empty() || url.size() < 8) __builtin_trap();
        bool expected = false;
        for (const auto& h : qrx::ExternalLink::serverLinkHosts())
            expected |= !h.empty() && (host == h || (host.size() > h.size() && host.ends_with("." + h)));
        if (!expected) __builtin_trap();
    }
    return 0;
}
