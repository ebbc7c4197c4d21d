/*
 * Holds the tables that merge a preposition with a following article for five languages, and the
 * plug-ins that serve them. Each plug-in hands its base class a reference to a table; Conjugator
 * looks up the article, then the preceding word, and passes the entry found to conjugate(). For
 * four languages the entry's word is the answer, while French may have to look at the next letter.
 * The tables are function-local statics, built on first use and shared by the plug-ins of that
 * language.
 */
#include "QLocalization/conjugators/ConjugatorPlugins.h"

#include <array>
#include <string_view>

namespace QLocalization {

namespace {
ConjugationEntry w(const char* s) { return ConjugationEntry{s, "", ""}; }

const ConjugationTable& germanTable() {
    // The base class keeps just a reference, so a table must outlive its plug-ins, which a static
    // does. Pairs that are not listed, such as "in" before "die", find no cell and stay unmerged.
    static const ConjugationTable t{
        {"der", {{"an", w("am")}, {"bei", w("beim")}, {"in", w("im")}, {"von", w("vom")}, {"zu", w("zum")}}},
        {"die", {{"zu", w("zur")}}},
        {"das", {{"an", w("ans")}, {"bei", w("beim")}, {"in", w("ins")}, {"von", w("vom")}, {"zu", w("zum")}}},
        {"den", {{"an", w("am")}, {"bei", w("beim")}, {"in", w("im")}, {"von", w("vom")}, {"zu", w("zum")}}},
    };
    return t;
}
const ConjugationTable& spanishTable() {
    static const ConjugationTable t{{"el", {{"de", w("del")}, {"a", w("al")}}}};
    return t;
}
const ConjugationTable& frenchTable() {
    // The empty first field of "des" makes isPair() true, so conjugate() picks between the other
    // two. "d'un" does not end in an apostrophe, so the conjugator still puts a space after it:
    // "d'un ami".
    static const ConjugationTable t{
        {"le", {{"de", w("du")}, {"\xC3\xA0", w("au")}}},
        {"les", {{"de", w("des")}, {"\xC3\xA0", w("aux")}}},
        {"un", {{"de", w("d'un")}}},
        {"une", {{"de", w("d'une")}}},
        {"des", {{"de", ConjugationEntry{"", "d'", "de"}}}},
    };
    return t;
}
const ConjugationTable& italianTable() {
    static const char* preps[] = {"a", "su", "con", "in", "di", "da"};
    static const ConjugationTable t = [] {
        const std::pair<const char*, std::array<const char*, 6>> rows[] = {
            {"il", {"al", "sul", "col", "nel", "del", "dal"}},
            {"lo", {"allo", "sullo", "collo", "nello", "dello", "dallo"}},
            {"la", {"alla", "sulla", "colla", "nella", "della", "dalla"}},
            {"l'", {"all'", "sull'", "coll'", "nell'", "dell'", "dall'"}},
            {"i", {"ai", "sui", "coi", "nei", "dei", "dai"}},
            {"gli", {"agli", "sugli", "cogli", "negli", "degli", "dagli"}},
            {"le", {"alle", "sulle", "colle", "nelle", "delle", "dalle"}},
        };
        ConjugationTable tab;
        // Column i of a row belongs to preps[i], so both lists must keep the same order: "lo" with
        // "di", index 4, gives "dello".
        for (const auto& [article, merged] : rows)
            for (size_t i = 0; i < 6; ++i) tab[article][preps[i]] = w(merged[i]);
        return tab;
    }();
    return t;
}
const ConjugationTable& portugueseTable() {
    // "a" occurs in two roles: as an article it is an outer key of the table, as a preposition an
    // inner one.
    static const char* preps[] = {"de", "em", "por", "a"};
    static const ConjugationTable t = [] {
        const std::pair<const char*, std::array<const char*, 4>> rows[] = {
            {"o", {"do", "no", "pelo", "ao"}},
            {"a", {"da", "na", "pela", "\xC3\xA0"}},
            {"os", {"dos", "nos", "pelos", "aos"}},
            {"as", {"das", "nas", "pelas", "\xC3\xA0s"}},
        };
        ConjugationTable tab;
        for (const auto& [article, merged] : rows)
            for (size_t i = 0; i < 4; ++i) tab[article][preps[i]] = w(merged[i]);
        return tab;
    }();
    return t;
}

bool isFrenchVowel(std::string_view s) {
    static const std::string_view vowels[] = {
        "a",        "\xC3\xA0", "\xC3\xA1", "\xC3\xA2", "\xC3\xA4", "e",        "\xC3\xA8", "\xC3\xA9", "\xC3\xAA",
        "\xC3\xAB", "i",        "\xC3\xAC", "\xC3\xAD", "\xC3\xAE", "\xC3\xAF", "o",        "\xC3\xB2", "\xC3\xB3",
        "\xC3\xB4", "\xC3\xB6", "u",        "\xC3\xB9", "\xC3\xBA", "\xC3\xBB", "\xC3\xBC"};
    for (auto v : vowels)
        if (s == v) return true;
    return false;
}
}  // namespace

std::string TableConjugatorPlugin::conjugate(const ConjugationEntry& entry, const std::string&) const {
    return entry.word;
}

GermanConjugatorPlugin::GermanConjugatorPlugin() : TableConjugatorPlugin(germanTable()) {}
SpanishConjugatorPlugin::SpanishConjugatorPlugin() : TableConjugatorPlugin(spanishTable()) {}
ItalianConjugatorPlugin::ItalianConjugatorPlugin() : TableConjugatorPlugin(italianTable()) {}
PortugueseConjugatorPlugin::PortugueseConjugatorPlugin() : TableConjugatorPlugin(portugueseTable()) {}
FrenchConjugatorPlugin::FrenchConjugatorPlugin() : TableConjugatorPlugin(frenchTable()) {}

std::string FrenchConjugatorPlugin::conjugate(const ConjugationEntry& entry, const std::string& remainder) const {
    if (!entry.isPair()) return entry.word;
    size_t i = remainder.find_first_not_of(" \t\r\n");
    // No letter follows, so there is nothing to elide before.
    if (i == std::string::npos) return entry.consonant;
    // The first letter, lower-cased: ASCII directly, the accented vowels are
    // two-byte UTF-8 whose capitals sit 0x20 below the small letters.
    unsigned char c = static_cast<unsigned char>(remainder[i]);
    std::string letter;
    if (c < 0x80) {
        letter.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
    } else if (c == 0xC3 && i + 1 < remainder.size()) {
        unsigned char d = static_cast<unsigned char>(remainder[i + 1]);
        // 0xC3 0x89 becomes 0xC3 0xA9, which the vowel list holds. 0x97 is the multiplication sign
        // and 0x9F is a small letter already, so neither is shifted.
        if (d >= 0x80 && d <= 0x9E && d != 0x97) d = static_cast<unsigned char>(d + 0x20);
        letter = {static_cast<char>(c), static_cast<char>(d)};
    }
    // Other lead bytes, or a pair cut off at the end, leave the letter empty, which matches no
    // vowel and gives the consonant form.
    return isFrenchVowel(letter) ? entry.vowel : entry.consonant;
}

}  // namespace QLocalization
