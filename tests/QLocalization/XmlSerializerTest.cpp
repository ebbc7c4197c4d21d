/*
 * Checks what the XML reader makes of string entries, and what the XML and JSON writers give back.
 * Most tests wrap a few entries in a bundle named B, read them into a package, and look at its
 * four maps: base texts, variations by code, default attributes and cases. One entry can feed
 * several of these maps, and an entry with nothing to add to a map is absent from it, so the tests
 * check for missing keys as well as for values. The last tests write a package out and compare
 * what is read back.
 */
#include "LocFixture.h"
#include "QLocalization/serializers/StringJSONSerializer.h"

using namespace QLocalization;
using loctest::doc;

namespace {

// A failed read is recorded as a test failure and yields an empty package instead of stopping the
// test.
std::shared_ptr<StringPackage> read(const std::string& pkgs, const std::string& locale = "en_US") {
    auto r = StringXMLSerializer().deserialize(doc(locale, "<pkg name=\"B\">" + pkgs + "</pkg>"));
    EXPECT_TRUE(r.ok());
    return r.ok() ? r.value() : std::make_shared<StringPackage>();
}
// The reference points into the package, so the caller must keep the package in a variable for as
// long as it uses the bundle.
const StringBundle& bundle(const std::shared_ptr<StringPackage>& p) { return *p->get("B"); }

// Base texts are trimmed, line breaks become {nl}, and attribute words are taken out of the
// placeholders.
TEST(StringXMLSerializer, BaseTextsAndPlaceholders) {
    auto p = read(R"(<string key="NewLevel" hash="x"><original>  You are now Level {0}!  </original></string>
      <string key="Gems"><original>{n,plural} gems</original></string>
      <string key="Lines"><original>a
b</original></string>
      <string key="Empty"><original></original><variation index="plural">things</variation></string>
      <string key="Acc"><original>{acc,plural} and {acc}</original></string>
      <string key="Open"><original>Hello {name</original></string>
      <string key="OpenAtStart"><original>{name</original></string>)");
    const auto& b = bundle(p);
    EXPECT_EQ(p->locale->code(), "en_US");
    EXPECT_EQ(b.strings.at("NewLevel"), "You are now Level {0}!");
    EXPECT_FALSE(b.variations.count("NewLevel"));
    EXPECT_FALSE(b.defaultAttributes.count("NewLevel"));
    EXPECT_EQ(b.strings.at("Gems"), "{n} gems");
    EXPECT_EQ(b.strings.at("Lines"), "a{nl}b");
    // An empty original stores no base text, yet the variation is kept, so a key can exist among
    // the variations alone.
    EXPECT_FALSE(b.strings.count("Empty"));
    EXPECT_EQ(b.variations.at("Empty").size(), 1u);
    // Only the placeholder that lists attributes is rewritten, and there the short name "acc" is
    // expanded like a case word. The bare {acc} stays as written.
    EXPECT_EQ(b.strings.at("Acc"), "{accusative} and {acc}");
    // A brace that never closes cuts the text at that point, and the space before it stays. When
    // the brace is the very first character, the text is kept whole, as the next check shows.
    EXPECT_EQ(b.strings.at("Open"), "Hello ");
    EXPECT_EQ(b.strings.at("OpenAtStart"), "{name");
}

struct VarRow {
    const char* name;
    const char* xml;
    const char* key;
    const char* code;  // expected variation code ("" = none stored)
};

// A code has four characters for each placeholder, in order of appearance. The third is the
// position and the fourth the number, 1 for singular and 4 for plural. So {who,fem} followed by
// {n,singular} gives P000 and then 0011. A variation of a noun has no placeholder, and a slash
// takes the place of the position.
TEST(StringXMLSerializer, VariationCodes) {
    // A variation is dropped when it equals the base once its attributes are removed: "{n,plural}
    // gems" becomes "{n} gems". It is also dropped when none of its placeholders lists an
    // attribute. A line break counts as a placeholder, which moves {n,plural} after it to position
    // 1.
    const VarRow rows[] = {
        {"plural first",
         R"(<string key="k"><original>{n} gem</original><variation index="0">{n,plural} gems</variation></string>)",
         "k", "0004"},
        {"two placeholders",
         R"(<string key="k"><original>x</original><variation index="0">{who,fem} gave you {n,singular}</variation></string>)",
         "k", "P0000011"},
        {"first word of a group wins",
         R"(<string key="k"><original>x</original><variation index="0">{x,plural,singular}</variation></string>)", "k",
         "0001"},
        {"silent codes nothing",
         R"(<string key="k"><original>x</original><variation index="0">{x,silent}</variation></string>)", "k", "0000"},
        {"case goes to the case map",
         R"(<string key="k"><original>x</original><variation index="0">{item,accusative} and {n,plural}</variation></string>)",
         "k", "00000014"},
        {"same as base is dropped",
         R"(<string key="k"><original>{n} gems</original><variation index="1">{n,plural} gems</variation></string>)",
         "k", ""},
        {"no attributed placeholder is dropped",
         R"(<string key="k"><original>a</original><variation index="0">{n} b</variation></string>)", "k", ""},
        {"noun variation with gender",
         R"(<string key="k" gender="fem"><original>a</original><variation index="plural_acc">b</variation></string>)",
         "k", "P1/4"},
        {"select transform",
         R"(<string key="k"><original>a</original><variation index="select:D">b</variation></string>)", "k", "04/0"},
        {"line break takes a position",
         "<string key=\"k\"><original>x</original><variation index=\"0\">a\n{n,plural}</variation></string>", "k",
         "0014"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto p = read(r.xml);
        const auto& v = bundle(p).variations;
        // An empty expected code means the key is missing from the variations altogether, not that
        // it has an empty entry.
        if (!*r.code) {
            EXPECT_FALSE(v.count(r.key));
        } else {
            // Stops here if the key is missing, since the next line reads the entry with at, which
            // throws for an unknown key.
            ASSERT_TRUE(v.count(r.key));
            // On failure the message shows the first code that was stored.
            EXPECT_TRUE(v.at(r.key).count(r.code)) << v.at(r.key).begin()->first;
        }
    }
}

TEST(StringXMLSerializer, DefaultAttributesAndCases) {
    auto p = read(
        R"(<string key="Fem" gender="fem"><original>axe</original><variation index="plural_acc">axes</variation></string>
      <string key="NoGender"><original>rock</original><variation index="plural">rocks</variation></string>
      <string key="Count"><original>{n,singular} gem</original><variation index="0">{n,plural} gems</variation></string>
      <string key="NoVars"><original>{n,plural} gems</original></string>
      <string key="Case"><original>x</original><variation index="0">{item,accusative} and {n,plural}</variation></string>)");
    const auto& b = bundle(p);
    // The reader adds "object" beside the gender given in the XML, so a comparison of the whole
    // map must include both.
    EXPECT_EQ(b.defaultAttributes.at("Fem").own,
              (std::map<std::string, std::string>{{"gender", "fem"}, {"object", "true"}}));
    // Without a gender the first character is 0, where the fem noun of the previous test had P.
    EXPECT_TRUE(b.variations.at("NoGender").count("00/4"));
    // The base says singular and the variation plural; the word from the variation is the one
    // recorded.
    EXPECT_EQ(b.defaultAttributes.at("Count").placeholders.at("n").at("plural"), "plural");
    // Attributes on a base text alone leave no defaults; it takes a variation for them to be
    // recorded.
    EXPECT_FALSE(b.defaultAttributes.count("NoVars"));
    // The inner key is the four-character group of item alone, not the full code 00000014 of the
    // variation.
    EXPECT_EQ(b.cases.at("Case").at("item"), (std::map<std::string, std::string>{{"0000", "accusative"}}));
    EXPECT_FALSE(b.cases.at("Case").count("n"));
}

// Bad input comes back as an error result, and an empty document counts as bad input too.
TEST(StringXMLSerializer, MalformedDocumentIsAnError) {
    auto r = StringXMLSerializer().deserialize(std::string("<strings locale=\"en_US\"><pkg name=\"x\"></strings>"));
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find("not well-formed"), std::string::npos);
    EXPECT_FALSE(StringXMLSerializer().deserialize(std::string()).ok());
}

TEST(StringXMLSerializer, WriterAndRoundTrip) {
    StringPackage p;
    p.locale->setCode("de_DE");
    // The bundle splits a key at "_v#" into the string's key and a variation code. Noun has no
    // base text, but is still written as a string of its own.
    p.addBundle(StringBundle("B", {{"Greeting", "Hi {n}"}, {"Greeting_v#0004", "Hi {n}s"}, {"Noun_v#00/4", "Dinge"}}));
    pugi::xml_document d;
    StringXMLSerializer().serializeDocument(p, d);
    auto g = d.document_element().child("pkg").find_child_by_attribute("string", "key", "Greeting");
    EXPECT_STREQ(g.child_value("original"), "Hi {n}");
    EXPECT_STREQ(g.child("variation").attribute("index").value(), "0");
    // The written placeholder keeps its comma with no word after it, because the number in the
    // code is not turned back into a word. This is why the round trip below compares base texts
    // and gender, but not variations.
    EXPECT_STREQ(g.child("variation").child_value(), "Hi {n,}s");
    auto n = d.document_element().child("pkg").find_child_by_attribute("string", "key", "Noun");
    EXPECT_STREQ(n.child("variation").attribute("index").value(), "0");  // a decoded code lists no plural

    // Read, write and read again: base texts and string-level attributes survive.
    auto first = read(R"(<string key="A" gender="neuter"><original>Line{nl}two {n,plural}</original></string>
      <string key="B"><original>Plain &amp; simple</original></string>)");
    auto text = std::get<std::string>(StringXMLSerializer().serialize(*first));
    auto second = StringXMLSerializer().deserialize(text);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.value()->locale->code(), "en_US");
    EXPECT_EQ(second.value()->get("B")->strings, first->get("B")->strings);
    // A has no variations, yet its gender is kept: attributes of the string itself do not depend
    // on them, unlike those of placeholders.
    EXPECT_EQ(second.value()->get("B")->defaultAttributes.at("A").own.at("gender"), "neuter");
}

// The same JSON is read once as text and once as an already parsed object, and both must equal the
// package that came from XML.
TEST(StringJSONSerializer, TextAndObjectFormsGiveEqualPackages) {
    auto xml = read(
        R"(<string key="Fem" gender="fem"><original>axe</original><variation index="plural">axes</variation></string>
      <string key="Case"><original>x {n}</original><variation index="0">{item,accusative} and {n,plural}</variation></string>)");
    auto text = std::get<std::string>(StringJSONSerializer().serialize(*xml));
    auto fromText = StringJSONSerializer().deserialize(text);
    auto fromObject = StringObjectSerializer().deserialize(nlohmann::ordered_json::parse(text));
    ASSERT_TRUE(fromText.ok());
    ASSERT_TRUE(fromObject.ok());
    // Compares whole bundles, so variations, defaults and cases must survive as well, which is
    // stricter than the XML round trip.
    EXPECT_EQ(*fromText.value()->get("B"), *xml->get("B"));
    EXPECT_EQ(*fromObject.value()->get("B"), *xml->get("B"));
    EXPECT_EQ(fromText.value()->locale->code(), "en_US");
    EXPECT_FALSE(StringJSONSerializer().deserialize(std::string("{nope")).ok());
}

}  // namespace
