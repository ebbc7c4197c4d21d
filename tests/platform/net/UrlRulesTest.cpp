#include <gtest/gtest.h>

#include <string>

#include "platform/net/UrlRules.h"

using platform::isSecureOrLoopbackUrl;
using platform::urlHost;

// One rule for every service address and every link host, read as RFC 3986
// reads an authority; whatever a browser or curl could read as another host
// has none.
TEST(UrlRules, HostsAndTheServiceRule) {
    struct Case {
        const char* url;
        const char* host;
        bool service;
    };
    const Case cases[] = {
        {"https://m.example.com/k/", "m.example.com", true},
        {"HTTPS://M.Example.COM:8443/k?a=b#c", "m.example.com", true},
        {"https://m.example.com", "m.example.com", true},
        {"https://m.example.com?x", "m.example.com", true},
        {"http://127.0.0.1:8080/x", "127.0.0.1", true},
        {"http://localhost/x", "localhost", true},
        {"http://[::1]:80/x", "[::1]", true},
        {"https://[2001:db8::1]/", "[2001:db8::1]", true},
        {"http://example.com/", "example.com", false},
        {"http://127.0.0.1.example.com/", "127.0.0.1.example.com", false},
        {"http://localhost.evil.net/", "localhost.evil.net", false},
        {"ftp://127.0.0.1/", "127.0.0.1", false},
        {"https://a/b c", "a", true},  // a blank after the authority is the path's
        {"https://evil.example\\.tarvo.com/x", "", false},
        {"http://localhost\\@evil.net/", "", false},
        {"https://user@m.example.com/", "", false},
        {"http://127.0.0.1@evil.net/", "", false},
        {"https://m%2eexample.com/", "", false},
        {"https://m.example.com /", "", false},
        {"https://m.exa\tmple.com/", "", false},
        {"https://m_x.example.com/", "", false},
        {"https://m..example.com/", "", false},
        {"https://.example.com/", "", false},
        {"https://example.com./", "", false},
        {"https://m.example.com:80a/", "", false},
        {"https://m.example.com:/", "", false},
        {"https://[::1/", "", false},
        {"https://[v1.x]/", "", false},
        {"https:/\\evil.net/", "", false},
        {"https:evil.net/", "", false},
        {"//m.example.com/", "", false},
        {"m.example.com/x", "", false},
        {"", "", false},
        {"https://", "", false},
        {"file:///etc/passwd", "", false},
        {"1http://example.com/", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(urlHost(c.url), c.host) << c.url;
        EXPECT_EQ(isSecureOrLoopbackUrl(c.url), c.service) << c.url;
    }
}
