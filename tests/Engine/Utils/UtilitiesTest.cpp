/*
 * Exercises the engine's helper functions, mostly with small tables of input and expected output
 * that centre on edge cases. Further tests cover XML conversion, the cached runtime version, the
 * default font mapper and checked rounding to integers. One test starts its own binary again as a
 * child process to compare random draws between launches.
 */
#include "Engine/Utils/Utilities.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>

#include "Engine/Config.h"
#include "Engine/Device/Capabilities.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Interfaces/IFontMapper.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Utils/FlashPlayerUtils.h"
#include "support/ProcessReset.h"

using engine::FlashPlayerUtils;
using engine::GlobalEngine;
using engine::Utilities;
using Json = Utilities::Json;

namespace {

class UtilitiesTest : public ::testing::Test, protected qrxtest::ProcessReset {};

TEST_F(UtilitiesTest, TextAndColourCases) {
    struct BoolCase {
        std::optional<std::string> text;
        bool value;
    } bools[] = {{std::nullopt, false}, {"", false},      {"YES", true}, {"True", true}, {"1", true},
                 {"no", false},         {"FALSE", false}, {"0", false},  {"maybe", true}};
    // Missing and empty text are both false, while an unknown word such as "maybe" counts as true.
    for (const auto& c : bools) EXPECT_EQ(Utilities::stringToBoolean(c.text), c.value) << c.text.value_or("<none>");

    struct ColourCase {
        const char* text;
        uint32_t colour;
    } colours[] = {{"#00FF80", 0x00FF80}, {"00ff80", 0x00FF80}, {"FFF", 0}, {"#00FF8", 0}, {"", 0}};
    // A leading # is optional, but a wrong number of digits, as in "FFF" or "#00FF8", gives 0 and
    // no partial value.
    for (const auto& c : colours) EXPECT_EQ(Utilities::hexColorToIntColor(c.text), c.colour) << c.text;
    EXPECT_EQ(Utilities::intColorToHexColor(255), "0000FF");
    // Six digits is a minimum width: 255 is padded to "0000FF", while a value with a top byte
    // keeps all eight digits.
    EXPECT_EQ(Utilities::intColorToHexColor(0xABCDEF12), "ABCDEF12");

    struct UrlCase {
        const char* text;
        bool url;
    } urls[] = {{"see http://x", true}, {"https://a.b", true}, {"ftp://f", true},
                {"http:// x", false},   {"http://", false},    {"mailto:a@b", false}};
    for (const auto& c : urls) EXPECT_EQ(Utilities::isURL(c.text), c.url) << c.text;

    // With the bounds in reverse order the last argument wins. Swapping them into order would give
    // 5.
    EXPECT_EQ(Utilities::clamp(5, 10, 1), 1);
    EXPECT_EQ(Utilities::formatNumber(1234567), "1,234,567");
    // The first two bytes are a UTF-8 no-break space, which must be trimmed like ordinary blanks.
    EXPECT_EQ(Utilities::trim("\xC2\xA0 a b \t"), "a b");
    EXPECT_EQ(Utilities::splitAndTrim(";", " a ; b"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Utilities::extractBasicTag("<a href=\"x.png\">", "href"), "x.png");
    EXPECT_EQ(Utilities::extractBasicTag("<a>", "href"), std::nullopt);
    EXPECT_EQ(Utilities::extractStyle("color:red;size:2", "size"), "2");
    // Expects exactly 1 and then 2, so nothing earlier in this test may draw an id.
    EXPECT_EQ(Utilities::generateUniqueId(), 1);
    EXPECT_EQ(Utilities::generateUniqueId(), 2);
}

TEST_F(UtilitiesTest, ListCases) {
    // The result keeps both 3s of the second list, so duplicates there survive even though the
    // first list has just one.
    EXPECT_EQ(Utilities::arrayIntersect(Json{1, 2, 3}, Json{3, 3, 4}), (Json{3, 3}));
    // The difference runs both ways, and what is found only in the second list comes first: 3,
    // then 1.
    EXPECT_EQ(Utilities::arrayDiff(Json{1, 2}, Json{2, 3}), (Json{3, 1}));
    EXPECT_EQ(Utilities::arrayWrap(3), (Json{3}));
    EXPECT_EQ(Utilities::arrayWrap(Json{1, 2}), (Json{1, 2}));
    EXPECT_TRUE(Utilities::getEntryFromArray("z", Json::array({{{"name", "a"}}})).is_null());
    EXPECT_EQ(Utilities::object2Dictionary(Json{{"l", {1, 2}}}), (Json{{"l", {1, 2}}}));
}

// A date alone means midnight UTC, so the table holds fixed numbers. An offset is subtracted:
// 01:00:00.250 at +01:00 is 250 ms, and midnight at -00:30 is 1,800,000 ms. Impossible dates such
// as 29 February 2023 give NaN, and so does ISO text when monthFirst is set.
TEST_F(UtilitiesTest, DateToNumber) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* text;
        bool monthFirst;
        double ms;
    } cases[] = {
        {"12/26/2026", true, 1798243200000.0},
        {"2/29/2024", true, 1709164800000.0},
        {"2/29/2023", true, nan},
        {"2026-12-26", true, nan},
        {"2026-12-26", false, 1798243200000.0},
        {"1970-01-01T00:00:01Z", false, 1000},
        {"1970-01-01T01:00:00.250+01:00", false, 250},
        {"1970-01-01T00:00:00-00:30", false, 1800000},
        {"2026-13-01", false, nan},
        {"2026-12-26T25:00Z", false, nan},
        {"yesterday", false, nan},
        {"", false, nan},
    };
    for (const auto& c : cases) {
        const double v = Utilities::dateToNumber(c.text, c.monthFirst);
        // NaN is not equal to itself, so an equality check could never pass for these rows.
        if (std::isnan(c.ms))
            EXPECT_TRUE(std::isnan(v)) << c.text << " gave " << v;
        else
            EXPECT_EQ(v, c.ms) << c.text;
    }
    // Without a zone the text is local time: one hour later is 3,600,000 ms later.
    EXPECT_EQ(Utilities::dateToNumber("2026/12/26 11:00") - Utilities::dateToNumber("2026/12/26 10:00"), 3600000);
    // Subtracting two local times cancels the machine's zone, so the expected 30 seconds hold
    // wherever the test runs.
    EXPECT_EQ(Utilities::dateToNumber("2026-12-26T10:00:30") - Utilities::dateToNumber("2026/12/26 10:00"), 30000);
}

TEST_F(UtilitiesTest, XmlHelpers) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<root n="12" empty="" word="ab" x="1.5">
        <item name="a" v="1"/><item name="b" v="2"/><item name="a" v="3"/>
        <row v="4"/><row v="5"><cell/></row> text
    </root>)"));
    pugi::xml_node root = doc.child("root");
    // Numeric text becomes a number and empty text becomes 0; other text stays a string.
    EXPECT_EQ(Utilities::getXmlAttributes(root), (Json{{"n", 12.0}, {"empty", 0.0}, {"word", "ab"}, {"x", 1.5}}));
    EXPECT_EQ(Utilities::xmlListToArray(root.children("item")).size(), 3u);
    EXPECT_EQ(Utilities::xmlListToArray(root.children("item"), "v"), (std::vector<std::string>{"1", "2", "3"}));

    const Json o = Utilities::xml2Object(root);
    EXPECT_EQ(o["attributes"]["word"], "ab");
    // Children with a name attribute are gathered in an object keyed by that name, so three items
    // give two entries. The rows have no name and become an array in document order.
    const Json& items = o["children"]["item"];
    ASSERT_TRUE(items.is_object());
    EXPECT_EQ(items.size(), 2u);
    EXPECT_EQ(items["a"]["attributes"]["v"], 3.0);  // the later "a" wins
    const Json& rows = o["children"]["row"];
    ASSERT_TRUE(rows.is_array());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]["children"]["cell"].size(), 1u);
}

TEST_F(UtilitiesTest, RuntimeVersionAndMaps) {
    engine::Capabilities::current().version = "AND 11,7,700,202";
    EXPECT_EQ(FlashPlayerUtils::getMajorVersion(), 11);
    EXPECT_EQ(FlashPlayerUtils::getBuildNumber(), 700);
    engine::Capabilities::current().version = "AND 12,0,1,1";
    // The first read is cached, so changing the version text afterwards has no effect.
    EXPECT_EQ(FlashPlayerUtils::getMajorVersion(), 11);  // parsed once

    // Drops the cached version; without this the reads below would still give 11 and 700.
    platform::ProcessState::resetAll();
    engine::Config::verboseLogging = true;
    engine::Config::TRACE_DEFAULT_LEVEL = GlobalEngine::LEVEL_INFO;
    engine::Capabilities::current().version = "eleven";
    EXPECT_EQ(FlashPlayerUtils::getMajorVersion(), 0);
    EXPECT_EQ(FlashPlayerUtils::getBuildNumber(), 0);
    // Stops the test here if the list is empty, before the next line indexes it.
    ASSERT_FALSE(engine::ErrorManager::getInstance().errors().empty());
    EXPECT_NE(engine::ErrorManager::getInstance().errors()[0].message.find("ASSERTION FAILED"), std::string::npos);

    Json m = {{"b", 1}, {"a", 2}};
    EXPECT_EQ(FlashPlayerUtils::getDictionaryCount(m), 2);
    // The first key is the first one inserted, not the first in sorted order, which would be "a".
    EXPECT_EQ(FlashPlayerUtils::getFirstDictionaryKey(m), "b");
    FlashPlayerUtils::clearDictionary(m);
    EXPECT_TRUE(FlashPlayerUtils::dictionaryIsEmpty(m));
    EXPECT_EQ(FlashPlayerUtils::getFirstDictionaryKey(m), std::nullopt);
    FlashPlayerUtils::forceGarbageCollection();  // nothing to collect: must simply return
}

TEST_F(UtilitiesTest, FontMapperStartsAsIdentity) {
    ASSERT_NE(GlobalEngine::fontMapper, nullptr);
    auto format = std::make_shared<platform::TextFormat>("UnstyledUIFont", 12.0);
    EXPECT_EQ(GlobalEngine::fontMapper->mapTextFormat("GameSprite", format), format);
    EXPECT_EQ(GlobalEngine::fontMapper->mapFontSize("GameSprite", "UnstyledUIFont", 12), 12);
    EXPECT_TRUE(GlobalEngine::fontMapper->getFontsToRegister().empty());
    // Clearing the mapper first shows that the reset installs one, not merely that it leaves the
    // old one in place.
    GlobalEngine::fontMapper = nullptr;
    GlobalEngine::resetAll();
    EXPECT_NE(GlobalEngine::fontMapper, nullptr);
}

// The engine's random numbers must differ between launches: run this binary
// twice and compare the first draw of each.
TEST(EngineRandom, FirstDrawDiffersBetweenLaunches) {
    // Set only for the child process. It prints its draw and returns here; without the return each
    // child would start children of its own. Seventeen significant digits keep two different
    // doubles from printing alike.
    if (std::getenv("QRX_PRINT_FIRST_DRAW")) {
        std::printf("DRAW=%.17g\n", Utilities::randBetween(0, 1));
        return;
    }
    char self[4096] = {};
    // readlink adds no terminator, so the buffer starts zeroed and its last byte is held back.
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    auto firstDraw = [&] {
        // The filter limits the child to this one test, and the quotes allow spaces in the path.
        const std::string cmd = std::string("QRX_PRINT_FIRST_DRAW=1 '") + self +
                                "' --gtest_filter=EngineRandom.FirstDrawDiffersBetweenLaunches 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        std::string out;
        char buf[256];
        while (p && std::fgets(buf, sizeof buf, p)) out += buf;
        if (p) pclose(p);
        const size_t at = out.find("DRAW=");
        // The child's output also holds the test framework's own lines, so the draw is cut out
        // from its marker to the end of the line. A failed start or a missing marker yields an
        // empty string.
        return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
    };
    std::set<std::string> draws;
    for (int i = 0; i < 3; ++i) draws.insert(firstDraw());
    // Needed beside the size check: one failed child and two good draws would also make three
    // distinct strings.
    EXPECT_EQ(draws.count(std::string()), 0u) << "the child printed no draw";
    EXPECT_EQ(draws.size(), 3u);
}

}  // namespace

// The result for -2.5 must be -3, which rules out both truncation and rounding half to even. Just
// above 9.22e18 a double no longer fits in 64 signed bits, so 9.3e18 gives the fallback while
// 9.2e18 converts exactly.
TEST(UtilitiesCheckedInt, NonFiniteAndOutOfRangeGiveTheFallback) {
    const struct {
        double in;
        int64_t out;
    } rows[] = {
        {1.4, 1},
        {-2.5, -3},
        {1740.0, 1740},
        {std::nan(""), -7},
        {std::numeric_limits<double>::infinity(), -7},
        {-std::numeric_limits<double>::infinity(), -7},
        {9.3e18, -7},
        {-9.3e18, -7},
        {9.2e18, 9200000000000000000LL},
    };
    for (const auto& r : rows) EXPECT_EQ(engine::Utilities::toInt64Checked(r.in, -7), r.out) << r.in;
}
