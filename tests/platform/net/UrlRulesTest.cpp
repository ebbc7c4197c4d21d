#include <gtest/gtest.h>

#include <string>

#include "platform/codec/Uri.h"
#include "platform/net/UrlRules.h"

using namespace platform;

// One reader of an address and one rule per use, over one table: whatever a
// browser or curl could read as another host has none, and whatever names a
// place outside the application is judged, never waved through as "no
// address".
TEST(UrlRules, OneReaderAndEveryRuleOverOneTable) {
    struct Case {
        const char* url;
        const char* host;  // readAddress's host; "" for none
        bool service;      // service, picture and log server
        bool web;          // a page the browser opens, an asset folder
        bool place;        // namesPlace: judged rather than taken as relative
    };
    const Case cases[] = {
        {"https://m.example.com/k/", "m.example.com", true, true, true},
        {"HTTPS://M.Example.COM:8443/k?a=b#c", "m.example.com", true, true, true},
        {"HtTpS://m.example.com", "m.example.com", true, true, true},
        {"https://m.example.com?x", "m.example.com", true, true, true},
        {"https://m.example.com#top", "m.example.com", true, true, true},
        {"http://127.0.0.1:8080/x", "127.0.0.1", true, true, true},
        {"HTTP://LOCALHOST/x", "localhost", true, true, true},
        {"http://[::1]:80/x", "[::1]", true, true, true},
        {"https://[2001:db8::1]/", "[2001:db8::1]", true, true, true},
        {"https://xn--bcher-kva.example/", "xn--bcher-kva.example", true, true, true},
        {"https://m.example.com:0/", "m.example.com", true, true, true},
        {"https://a/b c", "a", true, true, true},  // a blank after the authority is the path's
        {"http://example.com/", "example.com", false, true, true},
        {"http://127.0.0.2/", "127.0.0.2", false, true, true},
        {"http://127.1/", "127.1", false, true, true},
        {"http://[::ffff:127.0.0.1]/", "[::ffff:127.0.0.1]", false, true, true},
        {"http://127.0.0.1.example.com/", "127.0.0.1.example.com", false, true, true},
        {"http://localhost.evil.net/", "localhost.evil.net", false, true, true},
        {"ftp://127.0.0.1/", "127.0.0.1", false, false, true},
        {"ws://localhost/", "localhost", false, false, true},
        // One slash or none: the transport still sends these over http(s).
        {"http:/127.0.0.2/save", "", false, false, true},
        {"https:/m.example.com/", "", false, false, true},
        {"http:127.0.0.2", "", false, false, true},
        {"https:evil.net/", "", false, false, true},
        {"https:///evil.net/", "", false, false, true},
        {"https://", "", false, false, true},
        {"//m.example.com/", "", false, false, true},
        // Backslashes, user parts, escapes, blanks and controls.
        {"https://evil.example\\.tarvo.com/x", "", false, false, true},
        {"http://localhost\\@evil.net/", "", false, false, true},
        {"https:/\\evil.net/", "", false, false, true},
        {"http:\\\\127.0.0.1\\x", "", false, false, true},
        {"https://user@m.example.com/", "", false, false, true},
        {"http://127.0.0.1@evil.net/", "", false, false, true},
        {"http://user:pw@localhost/", "", false, false, true},
        {"https://m%2eexample.com/", "", false, false, true},
        {"http://%6c%6fcalhost/", "", false, false, true},
        {"http://[fe80::1%25eth0]/", "", false, false, true},
        {"https://m.example.com /", "", false, false, true},
        {"https://m.exa\tmple.com/", "", false, false, true},
        {"https://m.example.com/\n", "", false, false, true},
        // Hosts DNS would not write, and IDN left unencoded.
        {"https://b\xc3\xbc"
         "cher.example/",
         "", false, false, true},
        {"https://m_x.example.com/", "", false, false, true},
        {"https://m..example.com/", "", false, false, true},
        {"https://.example.com/", "", false, false, true},
        {"https://example.com./", "", false, false, true},
        {"http://localhost./", "", false, false, true},
        {"https://[::1/", "", false, false, true},
        {"https://[v1.x]/", "", false, false, true},
        {"https://[::1]x/", "", false, false, true},
        // Ports.
        {"https://m.example.com:80a/", "", false, false, true},
        {"https://m.example.com:/", "", false, false, true},
        {"https://m.example.com:65536/", "", false, false, true},
        {"https://m.example.com:-1/", "", false, false, true},
        {"http://[::1]:/", "", false, false, true},
        // Other schemes and relative references.
        {"file:///etc/passwd", "", false, false, true},
        {"FILE:/etc/passwd", "", false, false, true},
        {"app:/services/", "", false, false, true},
        {"javascript:alert(1)", "", false, false, true},
        {"1http://example.com/", "", false, false, false},
        {"m.example.com/x", "", false, false, false},
        {"services/", "", false, false, false},
        {"../services/a.php", "", false, false, false},
        {"", "", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto a = readAddress(c.url);
        EXPECT_EQ(a ? a->host : std::string(), c.host);
        EXPECT_EQ(urlHost(c.url), c.host);
        EXPECT_EQ(isServiceAddress(c.url), c.service);
        EXPECT_EQ(isPictureAddress(c.url), c.service);
        EXPECT_EQ(isLogServerAddress(c.url), c.service);
        EXPECT_EQ(isWebAddress(c.url), c.web);
        EXPECT_EQ(namesPlace(c.url), c.place);
        // The reader agrees with the transport's parser on scheme, host and port.
        if (a) {
            auto u = Uri::parse(std::string(c.url).substr(0, std::string(c.url).find(' ')));
            ASSERT_TRUE(u.ok());
            EXPECT_EQ(u->scheme, a->scheme);
            EXPECT_EQ(u->host, a->host);
            EXPECT_EQ(u->port, a->port);
        }
    }
}
