/*
 * Checks that the JSON and XML parsers accept ordinary documents and turn malformed, oversized or
 * too deeply nested ones into failed results with a telling message. The JSON cases run one table
 * through several entry points, so these cannot drift apart in what they refuse. Nesting is tested
 * far past the limit because a recursive parser could otherwise exhaust the stack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/codec/Json.h"
#include "platform/codec/Xml.h"

using platform::Json;
using platform::Xml;

TEST(Json, ParsesKeepingKeyOrderAndRoundTrips) {
    auto r = Json::parse(R"({"z":1,"a":[true,null,2.5],"m":{"k":"v"}})");
    ASSERT_TRUE(r.ok()) << r.error().message;
    // "z" comes first in the text but last in sorted order, so this fails if the parser uses a
    // sorting map.
    EXPECT_EQ(r->begin().key(), "z");
    EXPECT_EQ(Json::stringify(*r), R"({"z":1,"a":[true,null,2.5],"m":{"k":"v"}})");
}

TEST(Json, RefusesBadInputWithAMessageInsteadOfThrowing) {
    struct Case {
        std::string text;
        std::string inMessage;
    };
    // The run of 100000 "{" is also bad grammar from its second character, yet the message must
    // name the depth: the nesting check has to come before the parser's own complaint.
    const Case cases[] = {
        {"", "parse error"},
        {"{\"a\":", "parse error"},
        {"{\"a\":1}}", "parse error"},
        {"[1,2,]", "parse error"},
        {std::string(300, '[') + std::string(300, ']'), "deeper than"},
        {std::string(100000, '[') + std::string(100000, ']'), "deeper than"},
        {std::string(100000, '{'), "deeper than"},
        {"{\"a\":" + std::string(70000, '[') + "1" + std::string(70000, ']') + "}", "deeper than"},
    };
    for (const auto& c : cases) {
        auto r = Json::parse(c.text);
        ASSERT_FALSE(r.ok()) << c.text.substr(0, 40);
        EXPECT_NE(r.error().message.find(c.inMessage), std::string::npos) << r.error().message;
        // The entry points for readers of other document types hold the same limits.
        EXPECT_TRUE(Json::parseOrDiscarded(c.text).is_discarded()) << c.text.substr(0, 40);
        EXPECT_TRUE(Json::parseOrDiscarded<nlohmann::ordered_json>(c.text).is_discarded());
        EXPECT_THROW(Json::parseOrThrow(c.text), std::exception);
    }
    EXPECT_EQ(Json::parseOrDiscarded(R"({"a":[1]})")["a"][0], 1);
    // Brackets inside strings are not nesting.
    EXPECT_TRUE(Json::parse("[\"" + std::string(1000, '[') + "\"]").ok());
    // The text is three bytes long against a limit of two.
    EXPECT_FALSE(Json::parse("[1]", Json::Limits{2, 256}).ok());  // size limit
}

TEST(Json, WritesNonFiniteNumbersAsNullAndSurvivesBadUtf8) {
    // JSON has no form for NaN or infinity, and the byte 0xFF never occurs in UTF-8. The written
    // text must still parse.
    nlohmann::ordered_json j = {{"n", std::nan("")}, {"i", INFINITY}, {"s", std::string("a\xff")}};
    const std::string text = Json::stringify(j);
    EXPECT_NE(text.find("\"n\":null"), std::string::npos);
    EXPECT_NE(text.find("\"i\":null"), std::string::npos);
    EXPECT_TRUE(Json::parse(text).ok());
}

TEST(Xml, ParsesTextAndBytes) {
    auto r = Xml::parse(R"(<?xml version="1.0"?><config><item id="a">x</item></config>)");
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_STREQ((*r)->child("config").child("item").attribute("id").value(), "a");
    auto b = Xml::parse(platform::toBytes("<a><b/></a>"));
    ASSERT_TRUE(b.ok());
    EXPECT_TRUE((*b)->child("a").child("b"));
}

TEST(Xml, RefusesMalformedInputSayingWhere) {
    // The closing tag that does not match stands on the second line, which the message has to
    // name.
    auto r = Xml::parse("<a>\n  <b></c>\n</a>");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find("line 2"), std::string::npos) << r.error().message;
    EXPECT_FALSE(Xml::parse("").ok());
    EXPECT_FALSE(Xml::parse("just text").ok());
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "<a>";
    for (int i = 0; i < 300; ++i) deep += "</a>";
    auto d = Xml::parse(deep);
    ASSERT_FALSE(d.ok());
    EXPECT_NE(d.error().message.find("deeper"), std::string::npos);
    // The same text passes once 400 levels are allowed, so the refusal above came from its depth
    // alone.
    EXPECT_TRUE(Xml::parse(deep, Xml::Limits{1u << 20, 400}).ok());
}
