/*
 * Checks the shipped locale files twice over: as raw XML through pugixml, and as FastLocalizer
 * objects produced by ConfigureLocalization. en_US is the yardstick: keys, placeholders and hashes
 * of each listed locale are measured against it, and keys named by the configuration files are
 * looked up in it. Further tests pin exact sentences, numbers, dates and times per locale. Those
 * that go through LocaleFormatter or count tokens install the loaded localizer with
 * QLoc::setInstance first, because the formatting rules come from that shared instance. Each test
 * constructs a ProcessReset before its first load.
 */
#include <pugixml.hpp>

#include <map>
#include <optional>
#include <set>

#include "LocFixture.h"
#include "QLocalization/ConfigureLocalization.h"
#include "QLocalization/LocaleFormatter.h"
#include "QLocalization/Utilities.h"
#include "platform/codec/Md5.h"

using namespace QLocalization;

namespace {

// Each entry serves as the file stem, the expected locale attribute and the expected localeCode(),
// so the three must agree. A locale absent from this list is not visited by the key and depth
// tests.
const char* kLocales[] = {"da_DK", "de_DE", "en_US", "es_ES", "fr_FR", "it_IT", "ja_JP",
                          "ko_KR", "nb_NO", "pt_BR", "sv_SE", "tr_TR", "zh_TW"};
// The loaded-text checks walk these bundles only; the raw key comparison covers whatever bundles
// the XML holds. QLocDateTimeFormats is skipped by the placeholder and punctuation checks because
// it holds patterns, not messages.
const char* kBundles[] = {"Dialogs",     "Main",         "Items",    "Feeds",
                          "PowerUpTips", "Achievements", "Requests", "QLocDateTimeFormats"};

std::string path(const std::string& locale) { return std::string(QRX_ASSETS_DIR) + "/" + locale + ".xml"; }

// Gives the text between the first and last non-blank characters: "  ab " has them at 2 and 3, so
// 3 - 2 + 1 = 2 characters are kept. The npos case must return early, since substr(npos) throws on
// a blank text.
std::string trimmed(const char* s) {
    std::string t(s);
    size_t a = t.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    return t.substr(a, t.find_last_not_of(" \t\r\n") - a + 1);
}

// A set drops order and repeats, so a translation may move a placeholder or use it twice: "{a} {b}
// {a}" equals "{b} {a}". Whatever follows a comma inside the braces is part of the name that is
// compared.
std::set<std::string> placeholderNames(const std::string& text) {
    auto names = Utilities::placeholderNames(text);
    return {names.begin(), names.end()};
}

// Loads one locale the way the application does and returns the localizer handed to the callback.
// The checks are EXPECT, since ASSERT needs a function returning void; after a failure the result
// may therefore be null, and a caller has to test it before use.
std::shared_ptr<FastLocalizer> load(const std::string& locale) {
    std::shared_ptr<FastLocalizer> got;
    ConfigureLocalization c([&](std::shared_ptr<FastLocalizer> l) { got = std::move(l); },
                            std::make_shared<PackageFileLoader>(QRX_ASSETS_DIR));
    EXPECT_TRUE(c.execute(locale + ".xml").ok());
    // The callback may run from work queued on the scheduler, so the queue is drained before got
    // is read.
    platform::Scheduler::current().drainLater();
    EXPECT_TRUE(got) << c.lastError();
    return got;
}

// Every locale holds every key of en_US, with the same placeholders (date
// and time patterns aside), and
// every hash is the MD5 of the English original.
TEST(LocaleFiles, EveryLocaleHasEveryEnglishKeyWithItsPlaceholdersAndHash) {
    qrxtest::ProcessReset reset;
    auto en = load("en_US");
    ASSERT_TRUE(en);
    pugi::xml_document enDoc;
    ASSERT_TRUE(enDoc.load_file(path("en_US").c_str()));
    // The separator \x1f is not a legal character in XML 1.0, so no bundle name or key can contain
    // it and two different pairs cannot join into the same id.
    std::map<std::string, std::string> englishOriginal;  // bundle \x1f key -> text as written
    for (auto pkg : enDoc.document_element().children("pkg"))
        for (auto s : pkg.children("string"))
            englishOriginal[std::string(pkg.attribute("name").value()) + "\x1f" + s.attribute("key").value()] =
                trimmed(s.child_value("original"));
    for (const char* b : kBundles) EXPECT_NE(en->strings()->get(b), nullptr) << b;

    for (const char* locale : kLocales) {
        SCOPED_TRACE(locale);
        pugi::xml_document d;
        ASSERT_TRUE(d.load_file(path(locale).c_str()));
        EXPECT_STREQ(d.document_element().attribute("locale").value(), locale);
        // Collects the ids of this locale, so that the comparison works both ways: a key unknown
        // to en_US fails in the loop, and an English key never met fails after it.
        std::set<std::string> seen;
        for (auto pkg : d.document_element().children("pkg"))
            for (auto s : pkg.children("string")) {
                std::string id = std::string(pkg.attribute("name").value()) + "\x1f" + s.attribute("key").value();
                seen.insert(id);
                auto it = englishOriginal.find(id);
                // Fatal on purpose: the next line dereferences the iterator. One unknown key thus
                // ends the whole test, including the locales still to come.
                ASSERT_NE(it, englishOriginal.end()) << "not in en_US: " << s.attribute("key").value();
                // The hash in every locale is that of the trimmed English text, not of the
                // translation. Editing an English original therefore fails here for each file that
                // still carries the old hash, which marks translations made from the earlier
                // wording.
                EXPECT_EQ(s.attribute("hash").value(), platform::Md5::hex(it->second)) << s.attribute("key").value();
            }
        for (const auto& [id, text] : englishOriginal) EXPECT_TRUE(seen.count(id)) << "missing: " << id;

        // Second pass, over the text as the localizer holds it after parsing.
        auto l = load(locale);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->localeCode(), locale);
        for (const char* b : kBundles) {
            const StringBundle* mine = l->strings()->get(b);
            const StringBundle* eng = en->strings()->get(b);
            ASSERT_TRUE(mine && eng) << b;
            // Walking the English keys is enough here, because the raw pass has already rejected
            // keys that en_US lacks.
            for (const auto& [key, text] : eng->strings) {
                auto own = mine->strings.find(key);
                ASSERT_NE(own, mine->strings.end()) << b << "/" << key << " has no text";
                // Date and time patterns are the locale's own; messages share their placeholders.
                if (std::string(b) != "QLocDateTimeFormats") {
                    EXPECT_EQ(placeholderNames(own->second), placeholderNames(text)) << b << "/" << key;
                }
            }
            // A variation is the same message in another form: it keeps every placeholder of its base.
            if (std::string(b) == "QLocDateTimeFormats") continue;
            for (const auto& [key, forms] : mine->variations) {
                // at() throws when a variation has no base text under its key, and the framework
                // reports that as a failure of the test.
                const auto base = placeholderNames(mine->strings.at(key));
                for (const auto& [code, text] : forms)
                    EXPECT_EQ(placeholderNames(text), base) << b << "/" << key << " variation " << code;
            }
        }
    }
}

// French sets "!", "?", ":" and ";" off with a no-break space, so a line
// never breaks before them.
TEST(LocaleFiles, FrenchHighPunctuationFollowsANoBreakSpace) {
    qrxtest::ProcessReset reset;
    auto fr = load("fr_FR");
    ASSERT_TRUE(fr);
    // Works in two steps: placeholders are cut out of the text, then each high mark is judged by
    // what stands directly before it. The 'x' left in place of a placeholder keeps a mark after it
    // under the rule: "{n}!" becomes "x!" and is reported.
    auto check = [](const std::string& where, const std::string& text) {
        std::string plain;  // placeholders out: "{h}:{mm}" is not prose
        size_t pos = 0, b;
        // Stops when no complete placeholder is left; an unclosed brace and the text after it are
        // then appended as ordinary prose.
        while ((b = text.find('{', pos)) != std::string::npos && text.find('}', b) != std::string::npos) {
            plain.append(text, pos, b - pos).push_back('x');
            pos = text.find('}', b) + 1;
        }
        plain.append(text, pos, std::string::npos);
        // Starts at 1 because a mark that opens the text has nothing before it. Scanning bytes
        // works in UTF-8, where an ASCII byte never occurs inside a longer character; the no-break
        // spaces take two and three bytes, hence the suffix comparison below.
        for (size_t i = 1; i < plain.size(); ++i) {
            if (std::string_view("!?:;").find(plain[i]) == std::string_view::npos) continue;
            const std::string_view before = std::string_view(plain).substr(0, i);
            const bool noBreak = before.ends_with("\u00a0") || before.ends_with("\u202f");
            // In "?!" only the first mark needs the space; the second is accepted because it
            // follows another mark.
            const bool afterMark = std::string_view("!?").find(plain[i - 1]) != std::string_view::npos;
            EXPECT_TRUE(noBreak || afterMark || plain[i - 1] == '\n') << where << ": " << text;
        }
    };
    for (const char* b : kBundles) {
        if (std::string(b) == "QLocDateTimeFormats") continue;
        const StringBundle* bundle = fr->strings()->get(b);
        ASSERT_TRUE(bundle) << b;
        for (const auto& [key, text] : bundle->strings) check(std::string(b) + "/" + key, text);
        for (const auto& [key, forms] : bundle->variations)
            for (const auto& [code, text] : forms) check(std::string(b) + "/" + key + " " + code, text);
    }
}

// Every locale key the shipped configuration names is in en_US (and so, by
// the test above, in every locale), in the bundle its reader looks in.
TEST(LocaleFiles, EveryKeyTheConfigurationNamesIsInEnglish) {
    qrxtest::ProcessReset reset;
    auto en = load("en_US");
    ASSERT_TRUE(en);
    // The bundle each attribute's reader asks; "" where the text is shown as
    // the configuration writes it, so any bundle will do.
    auto bundleOf = [](std::string_view attribute) -> std::optional<std::string> {
        if (attribute == "title" || attribute == "description") return "Achievements";
        if (attribute.starts_with("textGiftRequest")) return "Requests";
        if (attribute.starts_with("textAskMFS") || attribute.starts_with("textGiftMFS")) return "Dialogs";
        if (attribute == "tip") return "";
        // Differs from "": no value means the attribute holds no locale key and is passed over,
        // while "" means a key that may sit in any bundle.
        return std::nullopt;
    };
    int keys = 0;
    for (const char* file : {"Config.xml", "AchievementConfig.xml"}) {
        pugi::xml_document d;
        ASSERT_TRUE(d.load_file((std::string(QRX_ASSETS_DIR) + "/configs/" + file).c_str())) << file;
        // Selects every element, at any depth, that has at least one attribute.
        for (pugi::xpath_node n : d.select_nodes("//*[@*]")) {
            const bool achievement = std::string_view(n.node().name()) == "Achievement";
            for (pugi::xml_attribute a : n.node().attributes()) {
                const std::string_view name = a.name();
                // Only on an Achievement element are these two attributes taken as locale keys.
                if ((name == "title" || name == "description") && !achievement) continue;
                if (name.starts_with("text") && name.starts_with("texture")) continue;
                auto bundle = bundleOf(name);
                if (!bundle || !*a.value()) continue;
                // Counts attribute occurrences, not distinct keys; empty values were skipped
                // above.
                ++keys;
                bool found = false;
                for (const auto& b : en->strings()->bundles)
                    if ((bundle->empty() || b->name == *bundle) && b->strings.count(a.value())) found = true;
                EXPECT_TRUE(found) << file << ": " << name << "=\"" << a.value() << "\" not in en_US "
                                   << (bundle->empty() ? "" : *bundle);
            }
        }
    }
    EXPECT_GT(keys, 100);  // the walk did reach the achievements and the items
}

// Renders whole sentences to check that count, gender and number rules meet correctly. Zero is
// singular in French and Brazilian Portuguese ("0 jour", "0 dia").
TEST(LocaleFiles, PluralGenderAndFormatsInShippedLocales) {
    struct {
        const char* locale;
        int count;
        const char* expected;
    } days[] = {{"en_US", 1, "The tournament ends in 1 day."},      {"en_US", 3, "The tournament ends in 3 days."},
                {"de_DE", 1, "Das Turnier endet in 1 Tag."},        {"de_DE", 3, "Das Turnier endet in 3 Tagen."},
                {"fr_FR", 0, "Le tournoi se termine dans 0 jour."}, {"pt_BR", 0, "O torneio termina em 0 dia."},
                {"ja_JP", 3, "トーナメントは3日後に終了します。"}};
    for (const auto& r : days) {
        SCOPED_TRACE(std::string(r.locale) + " " + std::to_string(r.count));
        qrxtest::ProcessReset reset;
        auto l = load(r.locale);
        ASSERT_TRUE(l);
        // Must precede the rendering: the token turns its count into a plural word by the rule of
        // the live locale.
        QLoc::setInstance(l);
        auto day = l->tk("Dialogs", "UI_Dialog_TryToWinWeeklyPrize_DayObj", "", r.count);
        // The count goes in twice: as number it prints the digits, and inside the day token it
        // selects the word form, so German 3 gives "3" and "Tagen".
        EXPECT_EQ(l->t("Dialogs", "UI_Dialog_TryToWinWeeklyPrize_Desc", {{"number", r.count}, {"day", day}}),
                  r.expected);
    }
    qrxtest::ProcessReset reset;
    auto fr = load("fr_FR");
    QLoc::setInstance(fr);
    // The gender on the name token selects the sentence: fem gives "arrivée", masc "arrivé".
    EXPECT_EQ(fr->t("Feeds", "ResultPageResultAttachmentDesc", {{"name", fr->tn("Léa", "fem")}, {"rank", 2}}),
              "Léa est arrivée n°2 cette semaine\u00a0!");
    EXPECT_EQ(fr->t("Feeds", "ResultPageResultAttachmentDesc", {{"name", fr->tn("Luc", "masc")}, {"rank", 2}}),
              "Luc est arrivé n°2 cette semaine\u00a0!");
    // The literal is split after each \xA0 because a hex escape would otherwise swallow the digits
    // that follow.
    EXPECT_EQ(LocaleFormatter::formatNumber(1234567.5),
              "1\xC2\xA0"
              "234\xC2\xA0"
              "567,5");
    EXPECT_EQ(LocaleFormatter::formatDate(DateTimeFields{2013, 3, 1, 0, 0, 0}), "1er mars 2013");
    // 7500 seconds are 2 × 3600 + 5 × 60. The duration below splits 125 into 2 minutes and 5
    // seconds, padded to two digits.
    EXPECT_EQ(LocaleFormatter::formatRelativeTime(7500, "-"), "il y a 2 heures 5 minutes");
    EXPECT_EQ(LocaleFormatter::formatDuration(125, false, true), "2:05");
}

// Short amounts round first and then take their unit, negatives shorten
// too, and relative times take the plural forms of the Unicode CLDR rules.
TEST(LocaleFiles, ShortAmountsAndDecimalPluralsFollowTheCldrRules) {
    // 999950 / 1000 is 999.95, which rounds to 1000.0 and so moves up to "1M"; 999949 gives 999.9
    // and stays in thousands. Japanese and Korean step by ten thousand: 99999999 rounds to 10000
    // of that unit and becomes 1 of the next. 5400 seconds are 1.5 hours, singular in Danish and
    // Portuguese, while 9000 are 2.5 and plural.
    struct {
        const char* locale;
        double value;
        const char* flags;  ///< nullptr: the short number; else formatRelativeTime's flags
        const char* expected;
    } rows[] = {
        {"en_US", 999950, nullptr, "1M"},
        {"en_US", 999949, nullptr, "999.9K"},
        {"en_US", 999, nullptr, "999"},
        {"en_US", -5000, nullptr, "-5K"},
        {"en_US", -999950, nullptr, "-1M"},
        {"en_US", 5400, "-.h", "1.5 hours ago"},
        {"fr_FR", 999950, nullptr, "1 M"},
        {"de_DE", 1500, nullptr, "1,5 Tsd."},
        {"ja_JP", 99999999, nullptr, "1\u5104"},
        {"ja_JP", 12345, nullptr, "1.2\u4E07"},
        {"ko_KR", 99999999, nullptr, "1\uC5B5"},
        {"da_DK", 5400, "-.h", "for 1,5 time siden"},
        {"da_DK", 9000, "-.h", "for 2,5 timer siden"},
        {"pt_BR", 0, "-", "h\u00E1 0 segundo"},
        {"pt_BR", 5400, "-.h", "h\u00E1 1,5 hora"},
        {"pt_BR", 7200, "-", "h\u00E1 2 horas"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.locale) + " " + std::to_string(r.value));
        qrxtest::ProcessReset reset;
        auto l = load(r.locale);
        ASSERT_TRUE(l);
        QLoc::setInstance(l);
        if (r.flags)
            EXPECT_EQ(LocaleFormatter::formatRelativeTime(static_cast<int64_t>(r.value), r.flags), r.expected);
        else
            EXPECT_EQ(LocaleFormatter::formatNumber(r.value, LocaleFormatter::SHORT_NUMBER), r.expected);
    }
}

}  // namespace

// The round's depth reads in the HUD's unit wherever a text shows it.
TEST(LocaleFiles, EveryDepthTextUsesTheHudsUnit) {
    qrxtest::ProcessReset reset;
    // Returns what follows the first "{num}" (5 characters long), less leading spaces: "{num} m
    // deep" gives "m deep". The result is empty when the placeholder is absent or ends the text.
    // Only plain spaces are skipped, so a no-break space would count as part of the unit.
    auto unitAfter = [](const std::string& text) {
        const size_t at = text.find("{num}");
        if (at == std::string::npos) return std::string();
        const size_t from = text.find_first_not_of(' ', at + 5);
        return from == std::string::npos ? std::string() : text.substr(from);
    };
    for (const char* locale : kLocales) {
        auto l = load(locale);
        ASSERT_TRUE(l) << locale;
        const auto& hud = l->strings()->get("Main")->strings.at("GAME_BOARD_DEPTH");
        const std::string unit = unitAfter(hud);
        // An empty unit has to stop the test, since starts_with("") is true for any text and the
        // comparison below would then prove nothing.
        ASSERT_FALSE(unit.empty()) << locale << ": " << hud;
        for (const char* key :
             {"UI_Dialog_BuyTimeToCollectSuperKalith_Depth", "UI_Dialog_TryToCollectSuperKalith_Desc"}) {
            const auto& text = l->strings()->get("Dialogs")->strings.at(key);
            // A prefix test, because a dialog sentence may go on after the unit.
            EXPECT_TRUE(unitAfter(text).starts_with(unit)) << locale << " " << key << ": " << text << " vs " << hud;
        }
    }
}
