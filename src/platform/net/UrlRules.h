#pragma once
#include <string>

namespace platform {

/// The host of an absolute URL ("scheme://authority..."), lower-cased, read
/// by RFC 3986; IPv6 keeps its brackets. "" when there is none, and for any
/// URL that another reader could take apart differently: a "\" or a control
/// anywhere, a user part, a "%" or a blank in the authority, a host of other
/// than letters, digits, '-' and single dots, or a port of other than digits.
std::string urlHost(const std::string& url);
/// 127.0.0.1, localhost or [::1].
bool isLoopbackHost(const std::string& host);
/// The one rule for every service address: https to any host, or plain http
/// only to a loopback host (test and developer servers); both with a host
/// urlHost accepts.
bool isSecureOrLoopbackUrl(const std::string& url);
/// An "app:" URL or a relative one: the URL loader reads it from the
/// application folder and from nowhere else.
bool isApplicationUrl(const std::string& url);

}  // namespace platform
