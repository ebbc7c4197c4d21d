#pragma once
#include <string>

namespace platform {

/// The host of an absolute URL ("" without a scheme); IPv6 keeps its brackets.
std::string urlHost(const std::string& url);
/// 127.0.0.1, localhost or [::1].
bool isLoopbackHost(const std::string& host);
/// https to any host, or plain http only to a loopback host (test servers).
bool isSecureOrLoopbackUrl(const std::string& url);
/// An "app:" URL or a relative one: the URL loader reads it from the
/// application folder and from nowhere else.
bool isApplicationUrl(const std::string& url);

}  // namespace platform
