/*
 * Exercises FastLocalizer on small packages, mostly XML passed through doc() and
 * localizerFromXml(), which parses it, attaches a conjugator and makes the result live in QLoc.
 * From there t() finds a text, lets token values choose among its variations, fills the
 * placeholders and passes the result to the substituter if one is set. Tokens made by tk, tn,
 * createToken and createName carry the count and gender for that choice. The live instance matters
 * because a token takes its plural rule from it, so a test that needs another locale builds its
 * localizer before rendering.
 */
#include "LocFixture.h"
#include "QLocalization/LocalizerToken.h"

using namespace QLocalization;
using loctest::doc;
using loctest::localizerFromXml;

namespace {

// Shared sample texts. In "Gift" the words after the commas tell the variations apart: 0 is fem
// with singular, 1 has plural without a listed gender, 2 is fem with plural. The three Ok entries
// differ only in prefix, suffix and separator, for the context test. In Items, "Gem" has a gender
// and a plural form, while "Plain" has neither and prints "rock" for any count.
const char* kDialogs = R"(<pkg name="Dialogs">
  <string key="OkButton" hash=""><original>OK</original></string>
  <string key="NewLevel"><original>You are now Level {0}!</original></string>
  <string key="TwoLines"><original>One{nl}Two</original></string>
  <string key="Opens"><original>{what} is here. {what} again</original></string>
  <string key="Gift"><original>{who} sent you {n,singular} gift</original>
    <variation index="0">{who,fem} sent you {n,singular} gift</variation>
    <variation index="1">{who,silent} sent you {n,plural} gifts</variation>
    <variation index="2">{who,fem} sent you {n,plural} gifts</variation>
  </string>
  <string key="Count"><original>{n,singular} thing</original>
    <variation index="0">{n,plural} things</variation>
  </string>
  <string key="UI_Ok_Title"><original>prefixed</original></string>
  <string key="UI.Ok.Title"><original>dotted</original></string>
  <string key="Ok"><original>bare</original></string>
</pkg>
<pkg name="Items">
  <string key="Gem" gender="fem"><original>gem</original><variation index="plural">gems</variation></string>
  <string key="Plain"><original>rock</original></string>
</pkg>)";

class Localizer : public loctest::LocTest {};

TEST_F(Localizer, LookupAndSubstitution) {
    auto l = localizerFromXml(doc("en_US", kDialogs));
    // A missing bundle and a missing key both yield the key itself, so a gap shows up on screen
    // instead of blank text. Values with no matching placeholder are ignored.
    EXPECT_EQ(l->t("Nope", "OkButton"), "OkButton");
    EXPECT_EQ(l->t("Dialogs", "Nope"), "Nope");
    EXPECT_EQ(l->t("Dialogs", "OkButton", {{"x", 1}}), "OK");
    EXPECT_EQ(l->t("Dialogs", "TwoLines"), "One\nTwo");
    EXPECT_EQ(l->t("Dialogs", "NewLevel", {{"0", 5}}), "You are now Level 5!");
    EXPECT_EQ(l->t("Dialogs", "NewLevel", {{"0", 2.5}}), "You are now Level 2.5!");
    // With no value, or with an empty LocValue, the placeholder stays in the text as written.
    EXPECT_EQ(l->t("Dialogs", "NewLevel", LocMap{}), "You are now Level {0}!");
    EXPECT_EQ(l->t("Dialogs", "NewLevel", {{"0", LocValue()}}), "You are now Level {0}!");
    // Capital only where the value opens the text, not after a full stop.
    EXPECT_EQ(l->t("Dialogs", "Opens", {{"what", "émeraude"}}), "Émeraude is here. émeraude again");
    // {nl} is built in and wins over a value the caller passes under the same name.
    EXPECT_EQ(l->t("Dialogs", "TwoLines", {{"nl", "caller's"}}), "One\nTwo");
    // The facade and the localizer give the same text.
    EXPECT_EQ(QLoc::t("Dialogs", "NewLevel", {{"0", 7}}), l->t("Dialogs", "NewLevel", {{"0", 7}}));
}

TEST_F(Localizer, CapitalAtTheStartFollowsTheLocale) {
    const struct {
        const char* locale;
        const char* value;
        const char* expected;
    } rows[] = {
        {"tr_TR", "ilker", "\u0130lker"},  // dotted capital I
        {"tr_TR", "\u0131rmak", "Irmak"},  // dotless i
        {"en_US", "ilker", "Ilker"},      {"de_DE", "\u00e4rger", "\u00c4rger"},
        {"ja_JP", "\u3042", "\u3042"},  // no case
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.locale);
        auto l = localizerFromXml(
            doc(r.locale, R"(<pkg name="M"><string key="k"><original>{x}!</original></string></pkg>)"));
        EXPECT_EQ(l->t("M", "k", {{"x", r.value}}), std::string(r.expected) + "!");
    }
}

TEST_F(Localizer, UnclosedBraceAndMissingNounStayAsWritten) {
    // Built by hand, without the XML reader, a conjugator or a live instance.
    auto pkg = std::make_shared<StringPackage>();
    pkg->addBundle(StringBundle("M", {{"Open", "Hi {name} and {rest"}, {"Noun", "Take {item} now"}}));
    auto l = std::make_shared<FastLocalizer>(pkg);
    // The unclosed "{rest" stays literal even though a value named rest is supplied.
    EXPECT_EQ(l->t("M", "Open", {{"name", "Bo"}, {"rest", "x"}}), "Hi Bo and {rest");
    // A token whose noun cannot be found leaves the placeholder standing, whether the bundle is
    // missing (here) or only the key (next line). This differs from t() itself, which falls back
    // to the key.
    EXPECT_EQ(l->t("M", "Noun", {{"item", l->tk("Items", "Gone", "", 1)}}), "Take {item} now");
    EXPECT_EQ(l->t("M", "Noun", {{"item", l->tk("M", "Gone", "", 1)}}), "Take {item} now");
}

TEST_F(Localizer, ChoosesVariationByTokensThenWithoutGenderThenForcedPlural) {
    auto l = localizerFromXml(doc("en_US", kDialogs));
    // Exact: fem name, plural count.
    EXPECT_EQ(l->t("Dialogs", "Gift", {{"who", l->tn("Ann", "fem")}, {"n", 3}}), "Ann sent you 3 gift");
    // A number is no token: only the name token codes the variation.
    auto n = l->tk("Items", "Plain", "", 3);
    // Both values are tokens now: fem and plural together reach variation 2. The noun is still
    // "rock", since "Plain" has no plural form.
    EXPECT_EQ(l->t("Dialogs", "Gift", {{"who", l->tn("Ann", "fem")}, {"n", n}}), "Ann sent you rock gifts");
    // "masc" has no variation of its own: tried again with genders cleared.
    auto n2 = l->tk("Items", "Plain", "", 3);
    EXPECT_EQ(l->t("Dialogs", "Gift", {{"who", l->tn("Bob", "masc")}, {"n", n2}}), "Bob sent you rock gifts");
    auto one = l->tk("Items", "Plain", "", 1);
    // Count 1 is singular, and with the gender cleared the base text is the one that fits.
    EXPECT_EQ(l->t("Dialogs", "Gift", {{"who", l->tn("Bob", "masc")}, {"n", one}}), "Bob sent you rock gift");
}

TEST_F(Localizer, FewIsTriedAsPlural) {
    auto l = localizerFromXml(doc("ru_RU", kDialogs));
    // Russian puts 3 into "few", a form "Count" does not have, so its plural variation is used.
    // The noun gets a capital because it opens the sentence.
    auto few = l->tk("Items", "Plain", "", 3);
    EXPECT_EQ(l->t("Dialogs", "Count", {{"n", few}}), "Rock things");
    // The fallback leaves the token as it was: its plural word still reads "few".
    EXPECT_EQ(std::static_pointer_cast<LocalizerToken>(few)->plural, "few");
}

TEST_F(Localizer, TokenMakersAndTheirDefaults) {
    auto l = localizerFromXml(doc("en_US", kDialogs));
    // The words of the list are sorted into fields by what they are, not by their position.
    auto t1 = std::static_pointer_cast<LocalizerToken>(l->createToken("Items", "Plain", "definite,fem"));
    EXPECT_EQ(t1->article, "definite");
    EXPECT_EQ(t1->gender, "fem");
    EXPECT_EQ(t1->plural, "");
    auto t2 = std::static_pointer_cast<LocalizerToken>(l->createToken("Items", "Plain", "plural", 1));
    // The word "plural" does not land in the field here; the count passed beside it is what the
    // token keeps.
    EXPECT_EQ(t2->plural, "");
    EXPECT_EQ(t2->count, 1);
    auto gem = std::static_pointer_cast<LocalizerToken>(l->tk("Items", "Gem"));
    EXPECT_EQ(gem->count, -1);
    EXPECT_EQ(gem->gender, "fem");  // the key's own attributes, never "object"
    EXPECT_EQ(std::static_pointer_cast<LocalizerToken>(l->createToken("Items", "Gem"))->count, ILocalizer::NO_COUNT);
    // The two default counts render differently: -1 from tk reads as singular, "gem", while
    // NO_COUNT from createToken gives "gems" on the next line.
    EXPECT_EQ(l->t("Dialogs", "NewLevel", {{"0", l->tk("Items", "Gem")}}), "You are now Level gem!");
    EXPECT_EQ(l->t("Dialogs", "NewLevel", {{"0", l->createToken("Items", "Gem")}}), "You are now Level gems!");
    // The default gender depends on the maker: tn on the localizer leaves it empty, whereas
    // createName and QLoc::tn set "masc".
    EXPECT_EQ(std::static_pointer_cast<LocalizerToken>(l->tn("Ann"))->gender, "");
    EXPECT_EQ(std::static_pointer_cast<LocalizerToken>(l->createName("Ann"))->gender, "masc");
    EXPECT_EQ(std::static_pointer_cast<LocalizerToken>(QLoc::tn("Ann"))->gender, "masc");
    auto s = std::static_pointer_cast<LocalizerToken>(QLoc::ts());
    EXPECT_EQ(s->gender, "masc");
    EXPECT_TRUE(s->isName);
    EXPECT_EQ(l->t("Dialogs", "NewLevel", {{"0", QLoc::ts()}}), "You are now Level !");
}

TEST_F(Localizer, QueriesContextAndDirection) {
    auto l = localizerFromXml(doc("en_US", kDialogs));
    EXPECT_TRUE(l->exists("Dialogs", "OkButton"));
    EXPECT_FALSE(l->exists("Dialogs", "Gone"));
    // Returns the stored text with {nl} unexpanded. For a missing key the answer is "", not the
    // key as with t().
    EXPECT_EQ(l->getOriginalString("Dialogs", "TwoLines"), "One{nl}Two");
    EXPECT_EQ(l->getOriginalString("Dialogs", "Gone"), "");
    EXPECT_TRUE(l->isObject("Items", "Gem"));
    EXPECT_FALSE(l->isObject("Items", "Plain"));
    ASSERT_NE(l->getStringAttributes("Items", "Gem"), nullptr);
    EXPECT_EQ(l->getStringAttributes("Items", "Gem")->own.at("gender"), "fem");
    EXPECT_EQ(l->getStringAttributes("Items", "Plain"), nullptr);

    auto ctx = l->context("Dialogs");
    // The context builds the full key as prefix, separator, key, suffix: "UI", "_", "Ok", "_",
    // "Title". Changing the separator to "." reaches the dotted entry, and reset() drops prefix
    // and suffix, so the bare key is found again.
    ctx->setPrefix("UI");
    ctx->setSuffix("Title");
    EXPECT_EQ(ctx->get("Ok"), "prefixed");
    ctx->setSeparator(".");
    EXPECT_EQ(ctx->get("Ok"), "dotted");
    ctx->reset();
    EXPECT_EQ(ctx->get("Ok"), "bare");

    EXPECT_FALSE(l->localeIsRtl());
    // Passing false keeps these localizers out of QLoc, so the en_US one stays live.
    for (auto [code, rtl] : {std::pair{"he_IL", true}, {"ar_EG", true}, {"hr_HR", false}, {"en_US", false}})
        EXPECT_EQ(localizerFromXml(doc(code, ""), false)->localeIsRtl(), rtl) << code;
}

// The same key in two bundles with its placeholders in another order: each
// bundle's message must be coded by its own placeholder order.
TEST_F(Localizer, PlaceholderOrderIsKeptPerBundleAndKey) {
    // In A the name is placeholder 0 and the gem 1; in B it is the reverse. If positions were
    // remembered by key alone, the call on A would fix the order for "Msg" and the variation of B
    // would no longer match.
    auto l = localizerFromXml(doc("en_US", R"(
      <pkg name="A"><string key="Msg"><original>{who} has {n,singular} gem</original>
        <variation index="0">{who} has {n,plural} gems (A)</variation></string></pkg>
      <pkg name="B"><string key="Msg"><original>{n,singular} gem for {who}</original>
        <variation index="0">{n,plural} gems for {who} (B)</variation></string></pkg>
      <pkg name="Items"><string key="Gem"><original>x</original></string></pkg>)"));
    auto many = [&] { return l->tk("Items", "Gem", "", 4); };
    EXPECT_EQ(l->t("A", "Msg", {{"who", "Al"}, {"n", many()}}), "Al has x gems (A)");
    EXPECT_EQ(l->t("B", "Msg", {{"who", "Al"}, {"n", many()}}), "X gems for Al (B)");
}

// A line break before a token placeholder: the reader and the localizer
// must give the placeholder the same position, or the variation never matches.
TEST_F(Localizer, LineBreakBeforeTokenKeepsVariationsReachable) {
    auto l = localizerFromXml(doc("en_US",
                                  "<pkg name=\"M\"><string key=\"Found\"><original>Found:\n{item,singular}"
                                  "</original><variation index=\"0\">Found them:\n{item,plural}</variation>"
                                  "</string></pkg><pkg name=\"Items\"><string key=\"Gem\"><original>gem"
                                  "</original><variation index=\"plural\">gems</variation></string></pkg>"));
    // The plural works twice: it selects the variation of the sentence and the "plural" form of
    // the noun. With count 1 neither applies.
    EXPECT_EQ(l->t("M", "Found", {{"item", l->tk("Items", "Gem", "", 3)}}), "Found them:\ngems");
    EXPECT_EQ(l->t("M", "Found", {{"item", l->tk("Items", "Gem", "", 1)}}), "Found:\ngem");
}

TEST_F(Localizer, SubstituterSeesEveryResult) {
    // Adds brackets to make each pass visible; formatting a text twice would give "[[OK]]". The
    // first check shows that the fallback key is passed through as well.
    struct Upper : ISubstituter {
        std::string format(const std::string& t) override { return "[" + t + "]"; }
    };
    auto l = localizerFromXml(doc("en_US", kDialogs));
    l->setSubstituter(std::make_shared<Upper>());
    EXPECT_EQ(l->t("Dialogs", "Gone"), "[Gone]");
    EXPECT_EQ(l->t("Dialogs", "OkButton"), "[OK]");
    EXPECT_EQ(l->t("Dialogs", "NewLevel", {{"0", 1}}), "[You are now Level 1!]");
}

}  // namespace
