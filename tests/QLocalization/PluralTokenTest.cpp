/*
 * Tests the plural machinery from the bottom up, then the helpers beside it. PluralDeterminer maps
 * a number to a plural word by locale code; LocalizerToken::encode() applies the live locale's
 * rule to its count and packs gender, article, case, index and plural into a short code, which
 * decode() reads back. Tests that depend on the live locale derive from LocTest, and the order in
 * which they install localizers is part of what they check. The rest covers number formatting,
 * placeholder scanning, capped decompression and bundle lookup.
 */
#include <cmath>

#include "LocFixture.h"
#include "QLocalization/LocalizerToken.h"
#include "QLocalization/PluralDeterminer.h"
#include "QLocalization/StringPackage.h"
#include "QLocalization/Utilities.h"

using namespace QLocalization;

namespace {

// One number with the word expected from each of seven rule sets. The rows are filled by position,
// so a new column must be added at the same place in every row. The def column is checked with
// en_US.
struct PluralRow {
    double n;
    const char *def, *ru, *pl, *fr, *ar, *da, *pt;
};

// The Unicode CLDR plural rules folded onto our words: ru and pl put
// fractions in the form of 2 ("other" reads as the genitive singular there),
// da puts 0.x and 1.x in the singular, pt everything below 2.
TEST(PluralDeterminer, TableOfRules) {
    // The sign is ignored. Russian looks at the last digits: 21 is singular, 22 and 103 are few,
    // but 11, 12 and 111 are plural; Polish differs at 21, as only 1 itself is singular there.
    // Arabic judges the last two digits: 103 counts as 3 and is plural, 111 as 11 and is singular.
    // NaN fits no range and lands in each rule's last form.
    const PluralRow rows[] = {
        {0, "plural", "plural", "plural", "singular", "singular", "plural", "singular"},
        {1, "singular", "singular", "singular", "singular", "singular", "singular", "singular"},
        {-1, "singular", "singular", "singular", "singular", "singular", "singular", "singular"},
        {2, "plural", "few", "few", "plural", "two", "plural", "plural"},
        {-2, "plural", "few", "few", "plural", "two", "plural", "plural"},
        {5, "plural", "plural", "plural", "plural", "plural", "plural", "plural"},
        {11, "plural", "plural", "plural", "plural", "singular", "plural", "plural"},
        {12, "plural", "plural", "plural", "plural", "singular", "plural", "plural"},
        {21, "plural", "singular", "plural", "plural", "singular", "plural", "plural"},
        {22, "plural", "few", "few", "plural", "singular", "plural", "plural"},
        {103, "plural", "few", "few", "plural", "plural", "plural", "plural"},
        {111, "plural", "plural", "plural", "plural", "singular", "plural", "plural"},
        {0.5, "plural", "few", "few", "singular", "singular", "singular", "singular"},
        {1.5, "plural", "few", "few", "singular", "singular", "singular", "singular"},
        {-1.5, "plural", "few", "few", "singular", "singular", "singular", "singular"},
        {2.5, "plural", "few", "few", "plural", "singular", "plural", "plural"},
        {3.5, "plural", "few", "few", "plural", "plural", "plural", "plural"},
        {NAN, "plural", "plural", "plural", "plural", "singular", "plural", "plural"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.n);
        // STREQ compares characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(PluralDeterminer::forLocale("en_US").determinePluralType(r.n), r.def);
        EXPECT_STREQ(PluralDeterminer::forLocale("ru_RU").determinePluralType(r.n), r.ru);
        EXPECT_STREQ(PluralDeterminer::forLocale("pl_PL").determinePluralType(r.n), r.pl);
        EXPECT_STREQ(PluralDeterminer::forLocale("fr_FR").determinePluralType(r.n), r.fr);
        EXPECT_STREQ(PluralDeterminer::forLocale("ar_EG").determinePluralType(r.n), r.ar);
        EXPECT_STREQ(PluralDeterminer::forLocale("da_DK").determinePluralType(r.n), r.da);
        EXPECT_STREQ(PluralDeterminer::forLocale("pt_BR").determinePluralType(r.n), r.pt);
    }
}

class LiveLocale : public loctest::LocTest {};

TEST_F(LiveLocale, RuleFollowsTheWholeLiveCode) {
    // One token with an unchanged count is encoded three times, and only the live locale differs
    // between the calls. The plural word must therefore be worked out anew on each encode, not
    // kept from the first one.
    LocalizerToken t;
    t.count = 0;
    EXPECT_EQ(t.encode().back(), '4');  // no localizer: en_US, 0 is plural
    loctest::localizerFromXml(loctest::doc("fr_FR", ""));
    EXPECT_EQ(t.encode().back(), '1');  // fr_FR: 0 is singular
    loctest::localizerFromXml(loctest::doc("fr_CA", ""));
    EXPECT_EQ(t.encode().back(), '4');  // French of another country: default rule
}

TEST_F(LiveLocale, TokenCodes) {
    LocalizerToken fresh;
    // The third character is '0' plus the index, so the default index -1 gives character 47, '/'.
    // The last character holds the plural.
    EXPECT_EQ(fresh.encode(), std::string("00") + char(47) + "0");
    EXPECT_EQ(fresh.attributes(), "");
    // A token without a text reports no value at all, which is not the same as an empty string.
    EXPECT_FALSE(fresh.toString());

    LocalizerToken a;
    a.gender = "fem";
    a.article = "definite";
    a.index = 0;
    a.plural = "plural";
    EXPECT_EQ(a.encode(), "Q004");

    LocalizerToken b;
    b.gender = "neuter";
    b.cases = "dative";
    b.index = 1;
    b.plural = "plural";
    EXPECT_EQ(b.encode(), "p414");

    // The count wins over a plural word, on every encode.
    LocalizerToken c;
    c.plural = "plural";
    c.count = 1;
    EXPECT_EQ(c.encode().back(), '1');
    EXPECT_EQ(c.plural, "singular");
    c.count = 5;
    EXPECT_EQ(c.encode().back(), '4');
    c.count = -1;
    // -1 is an ordinary count here and, with the sign ignored, singular.
    EXPECT_EQ(c.encode().back(), '1');

    // Index moves only the third character.
    c.index = 2;
    std::string at2 = c.encode();
    c.index = -1;
    std::string atNone = c.encode();
    EXPECT_EQ(at2.substr(0, 2), atNone.substr(0, 2));
    EXPECT_EQ(at2[2], '2');
    EXPECT_EQ(atNone[2], '/');

    LocalizerToken d;
    d.gender = "fem";
    d.article = "definite";
    d.cases = "dative";
    // The order of the list is fixed as gender, article, plural, case, whatever order the fields
    // were set in.
    EXPECT_EQ(d.attributes(), "fem,definite,dative");
    d.count = 3;
    // encode() writes the word derived from count 3 into the plural field, and attributes() then
    // lists it between article and case.
    d.encode();
    EXPECT_EQ(d.attributes(), "fem,definite,plural,dative");

    // Unlisted words everywhere give no code at all.
    LocalizerToken e;
    e.gender = "x";
    e.article = "x";
    e.plural = "x";
    e.cases = "x";
    EXPECT_EQ(e.encode(), "");
}

TEST_F(LiveLocale, DecodeEncodeRoundTripsEveryListedCode) {
    const char* genders[] = {"", "common", "fem", "masc", "neuter"};
    const char* articles[] = {"", "definite", "indefinite", "construct"};
    const char* plurals[] = {"", "singular", "two", "few", "plural"};
    const char* cases[] = {"", "accusative", "genitive", "prepositional"};
    // Runs through 5 × 4 × 5 × 4 × 4 = 1600 combinations. Index 12 goes past the digits: '0' + 12
    // is '<', still one character, and it must decode to 12 again.
    for (auto g : genders)
        for (auto a : articles)
            for (auto p : plurals)
                for (auto c : cases)
                    for (int idx : {-1, 0, 3, 12}) {
                        LocalizerToken t;
                        t.gender = g;
                        t.article = a;
                        // The count keeps its default, because a count that is set would overwrite
                        // this word during encode().
                        t.plural = p;
                        t.cases = c;
                        t.index = idx;
                        std::string code = t.encode();
                        LocalizerToken u;
                        u.decode(code);
                        // Equal codes cover article, plural and case too, which are not compared
                        // one by one below. Being fatal, it stops at the first bad combination
                        // instead of reporting hundreds.
                        ASSERT_EQ(u.encode(), code);
                        EXPECT_EQ(u.gender, g);
                        EXPECT_EQ(u.index, idx);
                    }
}

TEST(Utilities, FormatNumberGroupsDigitsOnly) {
    EXPECT_EQ(Utilities::formatNumber(1234567), "1,234,567");
    EXPECT_EQ(Utilities::formatNumber(999), "999");
    EXPECT_EQ(Utilities::formatNumber(0), "0");
    // The minus sign must not count as a digit when grouping: otherwise a three-digit group at the
    // front would give "-,123,456".
    EXPECT_EQ(Utilities::formatNumber(-123456), "-123,456");
    EXPECT_EQ(Utilities::formatNumber(-123), "-123");
    EXPECT_EQ(Utilities::formatNumber(-1000), "-1,000");
}

TEST(Utilities, SmallHelpers) {
    EXPECT_TRUE(Utilities::isFloat(1.5));
    EXPECT_FALSE(Utilities::isFloat(-3));
    EXPECT_TRUE(Utilities::isFloat(INFINITY));
    EXPECT_EQ(Utilities::clamp(5, 0, 3), 3);
    auto r = Utilities::parseLocalizationString("Dialogs:OkButton:x");
    EXPECT_EQ(r.filename, "Dialogs");
    // The third part, "x", does not end up in the string name.
    EXPECT_EQ(r.stringname, "OkButton");
    // The no-break space, bytes C2 A0, is trimmed like ordinary blanks; the space inside stays.
    EXPECT_EQ(Utilities::trim("\xC2\xA0 a b \xC2\xA0"), "a b");
    EXPECT_EQ(Utilities::splitAndTrim(",", " a, b ,c"), (std::vector<std::string>{"a", "b", "c"}));
    // The month comes first: 1 March 2013 at midnight UTC, in milliseconds.
    EXPECT_EQ(Utilities::dateToNumber("3/1/2013", true), 1362096000000.0);
    std::vector<int> a{1, 2, 3}, b{3, 4};
    // arrayDiff works both ways and puts the items found only in b first, hence 4 before 1 and 2.
    // array_diff is one-sided and keeps only what a has and b lacks.
    EXPECT_EQ(Utilities::arrayDiff(a, b), (std::vector<int>{4, 1, 2}));
    EXPECT_EQ(Utilities::array_diff(a, b), (std::vector<int>{1, 2}));
    EXPECT_EQ(Utilities::arrayIntersect(a, b), (std::vector<int>{3}));
    EXPECT_FALSE(Utilities::uncompress("not zlib").ok());
}

TEST(Utilities, OnePlaceholderScan) {
    // The offset is that of the opening brace, and the body is passed on untrimmed, even when
    // empty. Braces do not nest: in "a {b{c} d" the first closing brace ends a placeholder whose
    // body is "b{c". An unclosed tail is either delivered as literal text (Keep) or left out
    // (Drop).
    const struct {
        const char* text;
        Utilities::Unclosed unclosed;
        const char* rebuilt;  // literals as they are, placeholders as [ordinal:body@offset]
    } rows[] = {
        {"Hi {name}, {n} left", Utilities::Unclosed::Keep, "Hi [0:name@3], [1:n@11] left"},
        {"{ a }{}", Utilities::Unclosed::Keep, "[0: a @0][1:@5]"},
        {"Hi {name} and {rest", Utilities::Unclosed::Keep, "Hi [0:name@3] and {rest"},
        {"Hi {name} and {rest", Utilities::Unclosed::Drop, "Hi [0:name@3] and "},
        {"a {b{c} d", Utilities::Unclosed::Keep, "a [0:b{c@2] d"},
        {"plain", Utilities::Unclosed::Drop, "plain"},
    };
    // Both callbacks append to one string, so a match also proves that the pieces arrive in text
    // order.
    for (const auto& r : rows) {
        std::string out;
        Utilities::scanPlaceholders(
            r.text, [&](std::string_view t) { out += t; },
            [&](const Utilities::Placeholder& p) {
                out +=
                    "[" + std::to_string(p.ordinal) + ":" + std::string(p.body) + "@" + std::to_string(p.offset) + "]";
            },
            r.unclosed);
        EXPECT_EQ(out, r.rebuilt) << r.text;
    }
    // Unlike the scan, this trims each name; it keeps the part after the comma and skips the
    // unclosed "{c".
    EXPECT_EQ(Utilities::placeholderNames("{ a } {b,plural} {c"), (std::vector<std::string>{"a", "b,plural"}));
}

TEST(Utilities, UncompressStopsAtItsSizeCap) {
    // A small stream that inflates to a large text: a bomb must not be inflated in full.
    platform::ByteArray packed = platform::ByteArray::fromString(std::string(1u << 20, 'a'));
    packed.compress();
    const std::string bytes = packed.toString();
    auto whole = Utilities::uncompress(bytes);
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(whole.value().size(), 1u << 20);
    // The cap of 65,536 bytes is a sixteenth of the full text.
    auto capped = Utilities::uncompress(bytes, 1u << 16);
    ASSERT_FALSE(capped.ok());
    // The message shows that the size cap caused the failure, not a damaged stream.
    EXPECT_NE(capped.error().message.find("inflates past"), std::string::npos) << capped.error().message;
    // The cap is inclusive: a limit of exactly the full size still succeeds.
    EXPECT_EQ(Utilities::uncompress(bytes, (1u << 20)).value(), whole.value());
}

TEST(StringPackage, LocaleCodeAndBundleLookup) {
    // Both "_" and "-" separate language from country; with no separator the whole code is the
    // language and the country stays empty.
    struct {
        const char *code, *lang, *country;
    } rows[] = {{"en_US", "en", "US"}, {"pt_BR", "pt", "BR"}, {"pt-BR", "pt", "BR"}, {"en", "en", ""}, {"", "", ""}};
    for (const auto& r : rows) {
        StringLocale l;
        l.setCode(r.code);
        EXPECT_EQ(l.language(), r.lang) << r.code;
        EXPECT_EQ(l.country(), r.country) << r.code;
    }
    StringLocale l;
    l.setCode("de_DE");
    // An empty code must clear the previous language, not leave "de" behind.
    l.setCode("");
    EXPECT_EQ(l.language(), "");

    StringPackage p;
    p.addBundle(StringBundle("Main", {{"k", "first"}}));
    // A second bundle of the same name neither replaces the first nor merges into it: get() keeps
    // returning the first, also when asked again.
    p.addBundle(StringBundle("Main", {{"k", "second"}}));
    EXPECT_EQ(p.get("Main")->strings.at("k"), "first");
    EXPECT_EQ(p.get("Main")->strings.at("k"), "first");
    // This lookup fails before the bundle is added. The miss must not be remembered, or the get()
    // after addBundle would still return null.
    EXPECT_EQ(p.get("Items"), nullptr);
    p.addBundle(StringBundle("Items"));
    ASSERT_NE(p.get("Items"), nullptr);
    // A bundle without strings is found as an empty one, which differs from a null result.
    EXPECT_TRUE(p.get("Items")->strings.empty());
}

}  // namespace
