/*
 * Checks how a message picks the form of a noun passed into it as a token, and how the words
 * around a placeholder are merged with an article. The noun tests build a localizer, from XML or
 * from hand-made bundles, make a token with tk, and hand it to t, which resolves the token against
 * the demands of the message and stores the outcome in the token. Because of that stored outcome,
 * a token made for one check cannot be shared with another that expects a different form. The
 * conjugator tests pass plain strings instead, first through whole messages and then straight to
 * format.
 */
#include "LocFixture.h"
#include "QLocalization/LocalizerToken.h"
#include "QLocalization/conjugators/Conjugator.h"
#include "QLocalization/conjugators/ConjugatorPlugins.h"

using namespace QLocalization;
using loctest::doc;
using loctest::localizerFromXml;

namespace {

// Nouns coded by the reader (index -1), and messages that make demands.
const char* kNouns = R"(<pkg name="Items">
  <string key="Sword" gender="masc"><original>sword</original>
    <variation index="plural">swords</variation></string>
  <string key="Axe" gender="fem"><original>axe</original>
    <variation index="masc_plural">MASC axes</variation>
    <variation index="plural">axes</variation></string>
  <string key="Shield" gender="masc"><original>shield</original>
    <variation index="definite_singular">the shield</variation>
    <variation index="plural">shields</variation></string>
  <string key="Helm"><original>helm</original>
    <variation index="plural_nominative">NOM helms</variation>
    <variation index="plural">helms</variation></string>
  <string key="Ring"><original>ring</original>
    <variation index="singular_accusative">ACC ring</variation>
    <variation index="singular">ring1</variation></string>
  <string key="Scroll"><original>a{nl}b{nl}c</original></string>
</pkg>
<pkg name="M">
  <string key="Plain"><original>Got {x}</original></string>
  <string key="Varied"><original>Got {x,singular}</original>
    <variation index="0">Got many {x,plural}</variation></string>
  <string key="Definite"><original>Got {x,definite}</original>
    <variation index="0">Got {x,definite}!</variation></string>
  <string key="Take"><original>Take {x}</original>
    <variation index="0">Take {x,singular,accusative}</variation></string>
</pkg>)";

// The key names a message in bundle M and the noun a string in Items. The attributes and the count
// go to tk, so {"Plain", "Sword", "", 5} asks for Sword with count 5 and must give "Got swords".
struct Row {
    const char* name;
    const char* locale;
    const char* key;
    const char* noun;
    const char* attributes;
    int32_t count;
    const char* expected;
};

// Forms that must lose carry a marker in their text, so a wrong choice shows in the result. Axe
// has "MASC axes" beside "axes", and "Got axes" proves that the caller's masc was ignored. Ring
// with count 5 has only singular forms, so its base text is used.
TEST(TokenResolution, OrderOfRelaxation) {
    // The ru_RU rows need that locale: Russian counts 3 as "few", where English would go straight
    // to the plural. With Varied, "few" also misses the message's plural variation, so the base
    // "Got" is written and not "Got many", although the noun itself still becomes "swords".
    const Row rows[] = {
        // Exact code with index -1 where the message has no variations.
        {"exact", "en_US", "Plain", "Sword", "", 5, "Got swords"},
        // The variation pass placed the token: R1 (no position) finds it.
        {"R1 drops the position", "en_US", "Varied", "Sword", "", 5, "Got many swords"},
        // "few" has no form of its own: R8/R9 force the plural.
        {"few forced to plural", "ru_RU", "Plain", "Sword", "", 3, "Got swords"},
        {"few forced to plural, placed (R9)", "ru_RU", "Varied", "Sword", "", 3, "Got swords"},
        // The noun's own gender overrides the caller's.
        {"noun gender wins", "en_US", "Plain", "Axe", "masc", 5, "Got axes"},
        // The message demands the definite article: found at once.
        {"demanded article", "en_US", "Definite", "Shield", "", 1, "Got the shield"},
        {"no demand, no article", "en_US", "Plain", "Shield", "", 1, "Got shield"},
        // Without a case table the nominative is tried before the case-free form.
        {"nominative before case-free", "en_US", "Plain", "Helm", "definite", 5, "Got NOM helms"},
        // The case table of the message sets the case.
        {"case table", "en_US", "Take", "Ring", "", 1, "Take ACC ring"},
        {"no variation fits: base", "en_US", "Plain", "Ring", "", 5, "Got ring"},
        {"line breaks of a noun", "en_US", "Plain", "Scroll", "", 1, "Got a\nb\nc"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        qrxtest::ProcessReset reset;
        auto l = localizerFromXml(doc(r.locale, kNouns));
        // The token is made inside the call, so each row resolves a fresh one.
        EXPECT_EQ(l->t("M", r.key, {{"x", l->tk("Items", r.noun, r.attributes, r.count)}}), r.expected);
    }
}

// Builds a variation code through the token's own encode, so the form stored in a bundle and the
// code looked up follow the same layout. Index -1 stands for no position and 0 for the first
// placeholder.
std::string code(const char* gender, const char* article, const char* cases, int32_t index, const char* plural) {
    LocalizerToken t;
    t.gender = gender;
    t.article = article;
    t.cases = cases;
    t.index = index;
    t.plural = plural;
    return t.encode();
}

// Relaxations that the locale XML cannot reach (its noun forms carry no
// position) but prepared packages can: a masculine noun placed at position 0
// of a message that demands the definite accusative singular. Each noun has
// one form only, which exactly one relaxation step can find.
TEST(TokenResolution, EveryRelaxationStepFindsItsForm) {
    // The full request is masc, definite, accusative, position 0, singular. Each form leaves out
    // one attribute, and every second one the position as well. A form with all five would match
    // exactly and test no relaxation.
    const struct {
        const char* step;
        std::string form;
    } rows[] = {
        {"R4: no article, placed", code("masc", "", "accusative", 0, "singular")},
        {"R5: no article, not placed", code("masc", "", "accusative", -1, "singular")},
        {"R6: no case, placed", code("masc", "definite", "", 0, "singular")},
        {"R7: no case, not placed", code("masc", "definite", "", -1, "singular")},
        {"R10: no gender, placed", code("", "definite", "accusative", 0, "singular")},
        {"R11: no gender, not placed", code("", "definite", "accusative", -1, "singular")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.step);
        qrxtest::ProcessReset reset;
        auto pkg = std::make_shared<StringPackage>();
        // The first inner brace holds a string's own attributes, the second what it demands of its
        // placeholders. The noun's gender comes from here, as tk below is given none.
        AttributesMap nounAttrs{{"Pick", AttributeMap{{{"gender", "masc"}}, {}}}};
        // The base text "pick" differs from "FORM", so a step that misses its form shows up as
        // "Got pick".
        pkg->addBundle(StringBundle("Items", {{"Pick", "pick"}}, {{"Pick", {{r.form, "FORM"}}}}, nounAttrs));
        // A variation that never fits still makes the message place its tokens.
        AttributesMap demands{
            {"K",
             AttributeMap{{}, {{"x", {{"article", "definite"}, {"cases", "accusative"}, {"plural", "singular"}}}}}}};
        pkg->addBundle(StringBundle("M", {{"K", "Got {x}"}}, {{"K", {{"\x7f\x7f\x7f\x7f", "never"}}}}, demands));
        auto l = std::make_shared<FastLocalizer>(pkg);
        // No count is given either: article, case and singular all come from the message's demands
        // on x.
        auto tok = std::static_pointer_cast<LocalizerToken>(l->tk("Items", "Pick"));
        EXPECT_EQ(l->t("M", "K", {{"x", tok}}), "Got FORM");
        // This holds for the rows without a position too. The search drops the position from the
        // code it looks up, but the token keeps the one the message gave it.
        EXPECT_EQ(tok->index, 0);
    }
}

// The first message fixes the token's text, and later demands no longer change it.
TEST(TokenResolution, ResolvedOnceThenReused) {
    qrxtest::ProcessReset reset;
    auto l = localizerFromXml(doc("en_US", kNouns));
    auto tok = l->tk("Items", "Shield", "", 1);
    EXPECT_EQ(l->t("M", "Plain", {{"x", tok}}), "Got shield");
    // A later message demanding the definite form writes the same text.
    EXPECT_EQ(l->t("M", "Definite", {{"x", tok}}), "Got shield");
    // A new token for the same noun and count does get the article, so the earlier result came
    // from reuse and not from the message.
    EXPECT_EQ(l->t("M", "Definite", {{"x", l->tk("Items", "Shield", "", 1)}}), "Got the shield");
}

TEST(TokenResolution, VariationCodeOfAMessageTakesTheDemands) {
    qrxtest::ProcessReset reset;
    auto l = localizerFromXml(doc("en_US", kNouns));
    auto tok = std::static_pointer_cast<LocalizerToken>(l->tk("Items", "Sword", "", 2));
    // The returned text is ignored; the call is made for what it writes into the token.
    l->t("M", "Varied", {{"x", tok}});
    EXPECT_EQ(tok->index, 0);
    EXPECT_EQ(tok->value, "swords");
}

// The value is a plain string that starts with its article, so no noun lookup takes part and only
// the merging is seen.
struct ConjRow {
    const char* locale;
    const char* message;
    const char* value;
    const char* expected;
};

// The last word before the placeholder and the article that opens the value are looked up as a
// pair: "de" and "le" become "du". Matching ignores case, accented letters included, and the
// merged word is written in lower case, so "De" with "Le Chat" gives "du Chat". A pair without a
// merge, such as "mit der", stays as it was.
TEST(Conjugator, MergesPrepositionAndArticleByLanguage) {
    // French "des" after "de" disappears, and the next letter decides what is left: "d'amis" and
    // "d'étoiles" before a vowel, "de livres" and "de héros" otherwise. A space between the two
    // words is not required, and none is added: "de{x}" gives "dufromage".
    const ConjRow rows[] = {
        {"fr_FR", "Plein de {x}", "le fromage", "Plein du fromage"},
        {"fr_FR", "Merci à {x}", "les enfants", "Merci aux enfants"},
        {"fr_FR", "Plein de {x}", "des amis", "Plein d'amis"},
        {"fr_FR", "Plein de {x}", "des livres", "Plein de livres"},
        {"fr_FR", "Plein de {x}", "des héros", "Plein de héros"},
        {"fr_FR", "Plein de {x}", "des étoiles", "Plein d'étoiles"},
        {"fr_FR", "Plein de {x}", "un chat", "Plein d'un chat"},
        {"fr_FR", "Plein De {x}", "Le Chat", "Plein du Chat"},
        {"fr_FR", "Merci À {x}", "le chef", "Merci au chef"},
        {"fr_CA", "Plein de {x}", "le fromage", "Plein du fromage"},
        {"it_IT", "Un bicchiere di {x}", "l'acqua", "Un bicchiere dell'acqua"},
        {"it_IT", "Vivo in {x}", "il bosco", "Vivo nel bosco"},
        {"de_DE", "Auf zu {x}", "die Höhle", "Auf zur Höhle"},
        {"de_DE", "Weg mit {x}", "der Schatz", "Weg mit der Schatz"},
        {"pt_BR", "Vamos a {x}", "a caverna", "Vamos à caverna"},
        {"es_ES", "El tesoro de {x}", "el castillo", "El tesoro del castillo"},
        {"fr_FR", "de{x}", "le fromage", "dufromage"},
        {"fr_FR", "de{x}", "la fromage", "dela fromage"},
        {"en_US", "Full of {x}", "le fromage", "Full of le fromage"},
        {"ja_JP", "de {x}", "le fromage", "de le fromage"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.locale) + " " + r.message);
        qrxtest::ProcessReset reset;
        // The message is pasted into the XML unescaped, so a row's message must not contain
        // characters such as & or <. The value never passes through the XML.
        auto l = localizerFromXml(doc(r.locale, std::string("<pkg name=\"M\"><string key=\"k\"><original>") +
                                                    r.message + "</original></string></pkg>"));
        EXPECT_EQ(l->t("M", "k", {{"x", r.value}}), r.expected);
    }
}

// The last argument of format tells whether a space stood between the two parts. It is put back
// after a merged word and between parts that do not merge.
TEST(Conjugator, FormatDirectlyAndWithoutTable) {
    Conjugator c(std::make_shared<FrenchConjugatorPlugin>());
    EXPECT_EQ(c.format("de", "le fromage", false), "dufromage");
    EXPECT_EQ(c.format("de", "le fromage", true), "du fromage");
    EXPECT_EQ(c.format("avec", "le fromage", true), "avec le fromage");
    EXPECT_EQ(c.format("de", "des ", true), "de ");  // nothing after the article: consonant form
    // The same conjugator goes on with German rules; replacing the plugin is enough to change the
    // language.
    c.setPlugin(std::make_shared<GermanConjugatorPlugin>());
    EXPECT_EQ(c.format("zu", "dem Haus", true), "zu dem Haus");
    // Asking again must give the same text, so a pair without a merge leaves nothing behind that
    // alters the next call.
    EXPECT_EQ(c.format("zu", "dem Haus", true), "zu dem Haus");
    EXPECT_EQ(c.format("in", "das Haus", true), "ins Haus");
    SubstituterFactory s;
    StringLocale loc;
    loc.setCode("en_US");
    EXPECT_FALSE(s.hasSubstitutor(loc));
    // With no substitutor for the locale the factory returns null, so a caller has to test for it.
    EXPECT_EQ(s.newSubstitutor(loc), nullptr);
    EXPECT_FALSE(ConjugatorFactory().hasConjugator(loc));
    loc.setCode("pt_PT");
    EXPECT_TRUE(ConjugatorFactory().hasConjugator(loc));
}

}  // namespace
