#pragma once
#include <optional>
#include <string>

namespace platform {

/// An absolute address with a host, as the transport reads it (Uri::parse):
/// scheme and host lower-cased, IPv6 literals with their brackets.
struct WebAddress {
    std::string scheme;
    std::string host;
    std::optional<int> port;
};

/// The one reader of an address the game may send to or open. Nothing when
/// the text names no host, or when another reader (a browser, an HTTP client) could
/// take it apart differently: a "\" or a control anywhere, a user part, a
/// "%" or a blank in the authority, a host of other than letters, digits,
/// '-' and single dots (or an IPv6 literal), or a port of other than digits.
std::optional<WebAddress> readAddress(const std::string& url);
/// Whether the text points anywhere but inside the application: it has a
/// scheme or an authority, or does not parse at all. "http:/host" does (the
/// transport sends it over http); "services/" does not.
bool namesPlace(const std::string& url);
/// The host readAddress finds, or "".
std::string urlHost(const std::string& url);
/// 127.0.0.1, localhost or [::1].
bool isLoopbackHost(const std::string& host);

/// The rules, one per use, all on readAddress.
/// A service that is sent credentials, saves or records: https to any host,
/// or plain http only to a loopback host (test and developer servers).
bool isServiceAddress(const std::string& url);
/// A player's picture: the service rule (the loopback picture service of a
/// developer run speaks plain http).
bool isPictureAddress(const std::string& url);
/// The developer log server: the service rule (its lines name the device).
bool isLogServerAddress(const std::string& url);
/// A page the player's browser opens, or an asset folder: http or https to
/// any host readAddress accepts.
bool isWebAddress(const std::string& url);

/// An "app:" URL or a relative one: the URL loader reads it from the
/// application folder and from nowhere else.
bool isApplicationUrl(const std::string& url);

}  // namespace platform
