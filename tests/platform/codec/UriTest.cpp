/*
 * Checks how a URI is split into parts and put together again, and how query strings are escaped
 * and read back. Parsing is driven by tables of texts with their expected parts, and bad text must
 * give a failed result.
 */
#include <gtest/gtest.h>

#include "platform/codec/Uri.h"

using platform::QueryString;
using platform::Uri;

TEST(Uri, SplitsIntoParts) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        int port;  // -1: none
        const char* path;
        const char* query;
        const char* fragment;
    };
    // Scheme and host come out in lower case and the user part stays out of the host. A colon
    // starts a scheme only before the first slash, so "a/b:c" is all path, and colons inside
    // brackets do not start a port.
    const Case cases[] = {
        {"HTTP://User@Example.COM:8080/a/b?x=1&y=2#frag", "http", "example.com", 8080, "/a/b", "x=1&y=2", "frag"},
        {"https://cdn.example.com/assets/x.png", "https", "cdn.example.com", -1, "/assets/x.png", "", ""},
        {"assets/textures/a.xml", "", "", -1, "assets/textures/a.xml", "", ""},
        {"//host.net/p", "", "host.net", -1, "/p", "", ""},
        {"http://[::1]:80/", "http", "[::1]", 80, "/", "", ""},
        {"file:///tmp/x", "file", "", -1, "/tmp/x", "", ""},
        {"a/b:c", "", "", -1, "a/b:c", "", ""},
    };
    for (const auto& c : cases) {
        auto r = Uri::parse(c.text);
        ASSERT_TRUE(r.ok()) << c.text << ": " << r.error().message;
        EXPECT_EQ(r->scheme, c.scheme) << c.text;
        EXPECT_EQ(r->host, c.host) << c.text;
        EXPECT_EQ(r->port.value_or(-1), c.port) << c.text;
        EXPECT_EQ(r->path, c.path) << c.text;
        EXPECT_EQ(r->query, c.query) << c.text;
        EXPECT_EQ(r->fragment, c.fragment) << c.text;
    }
    EXPECT_TRUE(Uri::parse("assets/x.png")->isRelative());
    EXPECT_EQ(Uri::parse("http://u@h.com:1/p?q#f")->toString(), "http://u@h.com:1/p?q#f");
}

TEST(Uri, RefusesBadText) {
    // A port above 65535, a port with a letter, an unclosed bracket, then a space and a line
    // break.
    for (const char* bad : {"http://h:99999/", "http://h:8a/", "http://[::1/", "http://a b/", "http://h/\n"}) {
        EXPECT_FALSE(Uri::parse(bad).ok()) << bad;
    }
}

TEST(QueryString, EncodesInOrderAndDecodesBack) {
    // A space is written as %20, and é as the two escapes of its UTF-8 bytes. An empty value keeps
    // its "=".
    const QueryString::Pairs pairs = {{"_c", "user"}, {"msg", "a b&c=d/é"}, {"empty", ""}};
    const std::string text = QueryString::encode(pairs);
    EXPECT_EQ(text, "_c=user&msg=a%20b%26c%3Dd%2F%C3%A9&empty=");
    auto back = QueryString::decode(text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, pairs);
    // Reading is more lenient than writing: "+" counts as a space, an empty piece between two "&"
    // is skipped, and a bare name gets an empty value.
    EXPECT_EQ(*QueryString::decode("a=1+2&&flag"), (QueryString::Pairs{{"a", "1 2"}, {"flag", ""}}));
    EXPECT_FALSE(QueryString::decode("a=%zz").ok());
    EXPECT_FALSE(QueryString::decode("a=%4").ok());
}
