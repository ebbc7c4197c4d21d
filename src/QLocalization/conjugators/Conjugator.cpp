/*
 * Joins a word with the text after it and, where a plug-in's table says so, merges that word and
 * the text's leading article into one. format() starts from the plain joining and returns it
 * whenever a lookup fails, so a missing plug-in, article or preposition is no error. The patterns
 * it matches with are built from the table on first use and kept until setPlugin() clears them.
 */
#include "QLocalization/conjugators/Conjugator.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace QLocalization {

namespace {
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (lowerAscii(text[i]) != lowerAscii(prefix[i])) return false;
    return true;
}

// The inner keys of the table are lower case, so the antecedent is folded the same way. ICU is
// needed only past ASCII, and the root locale keeps one language's special case rules out of the
// result.
std::string lowerUtf8(const std::string& s) {
    bool ascii = true;
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
    if (ascii) {
        std::string out = s;
        for (char& c : out) c = lowerAscii(c);
        return out;
    }
    std::string out;
    icu::UnicodeString::fromUTF8(s).toLower(icu::Locale::getRoot()).toUTF8String(out);
    return out;
}
}  // namespace

std::string Conjugator::format(const std::string& antecedent, const std::string& text, bool space) {
    std::string plain = antecedent;
    if (space) plain.push_back(' ');
    plain += text;
    if (!m_plugin) return plain;
    if (!m_built) {
        for (const auto& [article, row] : m_plugin->conjugations()) {
            (void)row;
            std::string match = article;
            // The space keeps "le" from matching the start of "les amis"; an article such as "l'"
            // stands directly against its noun and gets none.
            if (article.empty() || article.back() != '\'') match.push_back(' ');
            m_patterns.push_back({match, article});
        }
        m_built = true;
    }
    // Articles are ASCII in every table; at most one matches.
    const Pattern* hit = nullptr;
    for (const auto& p : m_patterns) {
        if (startsWithNoCase(text, p.match)) {
            hit = &p;
            break;
        }
    }
    if (!hit) return plain;
    const auto& table = m_plugin->conjugations();
    auto row = table.find(hit->article);
    if (row == table.end()) return plain;
    auto cell = row->second.find(lowerUtf8(antecedent));
    if (cell == row->second.end()) return plain;
    std::string remainder = text.substr(hit->match.size());
    std::string merged = m_plugin->conjugate(cell->second, remainder);
    // French "de" and "des amis" give "d'", which takes no space: "d'amis". "de" and "le chat"
    // give "du chat".
    if (!merged.empty() && merged.back() == '\'') space = false;
    if (space) merged.push_back(' ');
    return merged + remainder;
}

}  // namespace QLocalization
