/*
 * Turns a token's grammar words into a short code of four characters and back. encode() first
 * derives the plural word from the count, then writes gender with article, case, index and plural;
 * decode() must read them in that same order. The words travel as their positions in the lists
 * below, offset by 48 so that small numbers give printable characters.
 */
#include "QLocalization/LocalizerToken.h"

#include <array>
#include <charconv>

#include "QLocalization/PluralDeterminer.h"

namespace QLocalization {

namespace {
// The position of a word is the number stored in codes, so reordering these lists changes what
// existing codes mean. Genders and articles share one character, the article in the low four bits,
// which leaves room for 16 articles.
constexpr std::array<const char*, 5> GENDERS{"", "common", "fem", "masc", "neuter"};
constexpr std::array<const char*, 4> ARTICLES{"", "definite", "indefinite", "construct"};
constexpr std::array<const char*, 5> PLURALS{"", "singular", "two", "few", "plural"};
constexpr std::array<const char*, 9> CASES{
    "", "accusative", "nominative", "genitive", "dative", "instrumental", "vocative", "locative", "prepositional"};

template <size_t N>
int position(const std::array<const char*, N>& list, const std::string& w) {
    if (w.empty()) return 0;
    for (size_t i = 1; i < N; ++i)
        if (w == list[i]) return static_cast<int>(i);
    return -1;
}
template <size_t N>
std::string at(const std::array<const char*, N>& list, int i) {
    // A number outside the list, as from a code that ended early, reads as the empty word.
    if (i < 0 || static_cast<size_t>(i) >= N) return "";
    return list[static_cast<size_t>(i)];
}

// Code characters are code points (48 + number); indexes of 80 and more
// go beyond ASCII and are written as UTF-8.
void appendCodePoint(std::string& out, int cp) {
    if (cp < 0) cp = 0;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        if (cp > 0xFFFF) cp = 0xFFFD;
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}
int readCodePoint(const std::string& s, size_t& i) {
    // The end of the text gives -1, which no character yields.
    if (i >= s.size()) return -1;
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int len = c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    int cp = len == 3 ? (c & 0x0F) : len == 2 ? (c & 0x1F) : c;
    ++i;
    for (int k = 1; k < len && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}
}  // namespace

int LocalizerToken::genderNumber(const std::string& w) { return position(GENDERS, w); }
int LocalizerToken::articleNumber(const std::string& w) { return position(ARTICLES, w); }
int LocalizerToken::pluralNumber(const std::string& w) { return position(PLURALS, w); }
int LocalizerToken::caseNumber(const std::string& w) { return position(CASES, w); }

void LocalizerToken::setAttribute(const std::string& name, const std::string& v) {
    if (name == "gender") {
        gender = v;
    } else if (name == "article") {
        article = v;
    } else if (name == "plural") {
        plural = v;
    } else if (name == "cases") {
        cases = v;
    } else if (name == "count") {
        // from_chars leaves n alone when it fails, so unreadable text counts as 0 and not as
        // NO_COUNT; "12x" gives 12.
        int32_t n = 0;
        auto r = std::from_chars(v.data(), v.data() + v.size(), n);
        count = r.ec == std::errc() ? n : 0;
    } else if (name == "index") {
        int32_t n = 0;
        std::from_chars(v.data(), v.data() + v.size(), n);
        index = n;
    } else if (name == "value") {
        value = v;
    } else if (name == "context") {
        context = v;
    } else if (name == "key") {
        key = v;
    }
}

std::string LocalizerToken::encode() {
    // Overwrites a plural word set before: with a count, the live locale's rule decides.
    if (count != NO_COUNT) plural = PluralDeterminer::getPluralDeterminer().determinePluralType(count);
    int g = genderNumber(gender);
    int a = articleNumber(article);
    int p = pluralNumber(plural);
    int c = caseNumber(cases);
    if (g == -1 && a == -1 && p == -1 && c == -1) return "";
    std::string out;
    out.reserve(4);
    // "masc" and "definite" are 3 and 1: 48 + 16 * 3 + 1 = 97, the letter a. With no case, index
    // -1 and no plural word the whole code is "a0/0".
    appendCodePoint(out, 48 + 16 * g + a);
    appendCodePoint(out, 48 + c);
    appendCodePoint(out, 48 + index);
    appendCodePoint(out, 48 + p);
    return out;
}

void LocalizerToken::decode(const std::string& code) {
    size_t i = 0;
    int v = readCodePoint(code, i) - 48;
    // For the letter a, v is 49: the high bits give 3 ("masc"), the low four give 1 ("definite").
    gender = at(GENDERS, (v & 240) >> 4);
    article = at(ARTICLES, v & 15);
    cases = at(CASES, readCodePoint(code, i) - 48);
    index = readCodePoint(code, i) - 48;
    plural = at(PLURALS, readCodePoint(code, i) - 48);
}

std::string LocalizerToken::attributes() const {
    std::string out;
    auto add = [&](const std::string& w) {
        if (!out.empty()) out.push_back(',');
        out += w;
    };
    if (!gender.empty()) add(gender);
    if (!article.empty()) add(article);
    if (count != NO_COUNT) add(plural);
    if (!cases.empty()) add(cases);
    return out;
}

std::optional<std::string> LocalizerToken::toString() const { return value; }

}  // namespace QLocalization
