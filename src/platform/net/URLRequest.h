#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/codec/Bytes.h"
#include "platform/net/URLVariables.h"

namespace platform {

struct URLRequestHeader {
    std::string name;
    std::string value;
};

struct URLRequestMethod {
    static constexpr const char* GET = "GET";
    static constexpr const char* POST = "POST";
};

/// What to load: an http(s) URL, a file: or app: URL, or a plain path
/// (relative paths resolve against NetworkPump's base directory).
class URLRequest {
public:
    URLRequest() = default;
    explicit URLRequest(std::string url_) : url(std::move(url_)) {}

    std::string url;
    std::string method = URLRequestMethod::GET;
    /// Sent in this order, after the ones the transport adds itself.
    std::vector<URLRequestHeader> requestHeaders;
    /// Content type of a POST body (a Content-Type among the headers wins).
    std::string contentType = "application/x-www-form-urlencoded";
    /// The POST body, or for GET the query appended to the URL.
    std::variant<std::monostate, std::string, Bytes, URLVariables> data;
    /// Bounds the whole transfer, in ms of real (monotonic) time; 0 takes
    /// NetworkPump's default, a negative value means no bound.
    int64_t timeoutMs = 0;
    /// Longest wait for the next byte of the answer (ms, same rules).
    int64_t idleTimeoutMs = 0;
    /// Whether a 3xx answer is followed (content downloads). A request that
    /// carries credentials sets it false: a redirect would hand its headers
    /// and body to whatever host the answer names, so the 3xx fails the
    /// load as an I/O error instead.
    bool followRedirects = true;
    /// The address came from a server or a download: it may name only the
    /// network or the application folder; a file: URL or an absolute path
    /// is refused (a security error) instead of reading any local file.
    bool fromServer = false;
};

}  // namespace platform
