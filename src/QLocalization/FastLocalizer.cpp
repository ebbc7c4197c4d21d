/*
 * Turns a bundle name, a key and a map of values into finished text. translate() finds the base
 * text, lets chooseVariation() swap in a variation that fits the map's tokens, and has
 * substitute() fill the placeholders through valueOf(), with nouns resolved by getString(). The
 * conjugator and substituter are optional and are skipped while unset. Tokens are working state as
 * well as input: choosing a variation and resolving a noun write index, attributes, plural and
 * value into them, so a token carries traces of one call into the next.
 */
#include "QLocalization/FastLocalizer.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <charconv>

#include "QLocalization/LocalizerContext.h"
#include "QLocalization/Utilities.h"

namespace QLocalization {

namespace {
const std::string kEmpty;

std::string trimAscii(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(a, b - a + 1));
}

// A value that does not parse as a number still counts when it has text: "0" and "" give false,
// "3" and "many" give true.
bool nonZeroCount(const std::map<std::string, std::string>& m) {
    auto it = m.find("count");
    if (it == m.end()) return false;
    int v = 0;
    auto r = std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
    return r.ec == std::errc() ? v != 0 : !it->second.empty();
}

void replaceNl(std::string& s) {
    size_t p = 0;
    while ((p = s.find("{nl}", p)) != std::string::npos) {
        s.replace(p, 4, "\n");
        ++p;
    }
}

// Upper-cases the first letter by the locale's rules: Turkish "i" becomes "İ".
void upperFirst(std::string& s, const std::string& locale) {
    if (s.empty()) return;
    unsigned char c = static_cast<unsigned char>(s[0]);
    // Plain ASCII needs no ICU, except "i", whose capital depends on the locale; "a" (97) becomes
    // "A" (65).
    if (c < 0x80 && c != 'i') {
        if (c >= 'a' && c <= 'z') s[0] = static_cast<char>(c - 32);
        return;
    }
    int32_t i = 0;
    UChar32 cp;
    U8_NEXT(s.data(), i, static_cast<int32_t>(s.size()), cp);
    if (cp < 0) return;
    UChar src[2];
    int32_t srcLen = 0;
    U16_APPEND_UNSAFE(src, srcLen, cp);
    UChar up[8];
    UErrorCode err = U_ZERO_ERROR;
    int32_t upLen = u_strToUpper(up, 8, src, srcLen, locale.c_str(), &err);
    if (U_FAILURE(err)) return;
    char buf[32];
    int32_t n = 0;
    u_strToUTF8(buf, sizeof buf, &n, up, upLen, &err);
    if (U_FAILURE(err)) return;
    // i is the byte length of the first character and n that of its capital. They may differ:
    // Turkish "i" goes from 1 byte to 2.
    s.replace(0, static_cast<size_t>(i), buf, static_cast<size_t>(n));
}

template <class M>
const typename M::mapped_type* findIn(const M& m, const std::string& k) {
    auto it = m.find(k);
    return it == m.end() ? nullptr : &it->second;
}
}  // namespace

LocalizerToken* asLocalizerToken(const LocValue& v) {
    if (!v.isToken() || !v.token()) return nullptr;
    return dynamic_cast<LocalizerToken*>(v.token().get());
}

// A null package is replaced by an empty one, so the other methods use m_package unchecked.
FastLocalizer::FastLocalizer(std::shared_ptr<StringPackage> package) : m_package(std::move(package)) {
    if (!m_package) m_package = std::make_shared<StringPackage>();
}

bool FastLocalizer::localeIsRtl() const {
    const auto& l = language();
    return l == "he" || l == "ar";
}

std::string FastLocalizer::translate(const std::string& bundleName, const std::string& key, LocMap* map) {
    std::string result;
    StringBundle* bundle = m_package->get(bundleName);
    const std::string* base = bundle ? findIn(bundle->strings, key) : nullptr;
    if (!base) {
        // A missing bundle or key shows up as the key itself, which still passes through the
        // substituter below.
        result = key;
    } else if (base->find('{') == std::string::npos) {
        result = *base;
    } else {
        const AttributeMap* attrs = findIn(bundle->defaultAttributes, key);
        const auto* vars = findIn(bundle->variations, key);
        // Without a caller's map the text is still scanned, so "{nl}" becomes a line break while
        // other placeholders stay.
        LocMap empty;
        LocMap& m = map ? *map : empty;
        const std::string* work = base;
        if (map && vars) {
            if (const std::string* chosen = chooseVariation(*bundle, key, *base, attrs, *vars, m)) work = chosen;
        }
        result = substitute(*work, m, key, bundleName);
    }
    if (m_substituter) result = m_substituter->format(result);
    return result;
}

const std::vector<std::string>& FastLocalizer::placeholderOrder(const StringBundle& bundle, const std::string& key,
                                                                const std::string& base) {
    // Filled on first use and keyed by the bundle's address; a later change of the text is not
    // picked up. References to the stored vectors stay valid as the maps grow, so the caller may
    // hold one.
    auto& perBundle = m_order[&bundle];
    auto it = perBundle.find(key);
    if (it != perBundle.end()) return it->second;
    std::vector<std::string> names = Utilities::placeholderNames(base);
    return perBundle.emplace(key, std::move(names)).first->second;
}

// Joins the codes of the map's tokens in the base text's placeholder order. With "{a} sees {b}"
// the token for b gets index 1 even when a is absent or plain text, so positions do not shift. The
// index, demanded attributes and plural written here stay on the tokens.
std::string FastLocalizer::variationCode(const std::vector<std::string>& order, const AttributeMap* attrs,
                                         LocMap& map) {
    std::string code;
    for (size_t pos = 0; pos < order.size(); ++pos) {
        auto f = map.find(order[pos]);
        if (f == map.end()) continue;
        LocalizerToken* tok = asLocalizerToken(f->second);
        if (!tok) continue;
        tok->index = static_cast<int32_t>(pos);
        const std::map<std::string, std::string>* demands = attrs ? findIn(attrs->placeholders, order[pos]) : nullptr;
        if (demands)
            for (const auto& [k, v] : *demands) tok->setAttribute(k, v);
        // With no count, no plural and no non-zero count demanded, a noun is taken as plural
        // before it is encoded; names are exempt.
        if (tok->count == NO_COUNT && tok->plural.empty() && !tok->isName && !(demands && nonZeroCount(*demands)))
            tok->plural = "plural";
        code += tok->encode();
    }
    return code;
}

// Makes up to three attempts: tokens as they are, then with genders cleared, then with genders
// back but counts reduced to a plain plural. Each attempt encodes the tokens anew, so the relaxed
// fields are changed for it and put back afterwards. Null tells translate() to keep the base text.
const std::string* FastLocalizer::chooseVariation(const StringBundle& bundle, const std::string& key,
                                                  const std::string& base, const AttributeMap* attrs,
                                                  const std::unordered_map<std::string, std::string>& vars,
                                                  LocMap& map) {
    const auto& order = placeholderOrder(bundle, key, base);
    auto lookup = [&](const std::string& code) -> const std::string* {
        if (code.empty()) return nullptr;
        return findIn(vars, code);
    };
    if (const std::string* v = lookup(variationCode(order, attrs, map))) return v;

    std::vector<std::pair<LocalizerToken*, std::string>> saved;
    for (auto& [n, val] : map) {
        (void)n;
        if (LocalizerToken* tok = asLocalizerToken(val)) {
            saved.emplace_back(tok, tok->gender);
            tok->gender.clear();
        }
    }
    const std::string* found = lookup(variationCode(order, attrs, map));
    // Restored before returning, because getString() encodes the same tokens later to pick noun
    // forms.
    for (auto& [tok, g] : saved) tok->gender = g;
    if (found) return found;

    struct Plural {
        LocalizerToken* tok;
        std::string plural;
        int32_t count;
    };
    std::vector<Plural> plurals;
    for (auto& [n, val] : map) {
        (void)n;
        LocalizerToken* tok = asLocalizerToken(val);
        // Tokens already reduced to singular or plural have no looser form. One with count 3 and
        // no plural word is tried as "plural" without a count.
        if (!tok || tok->plural == "singular" || tok->plural == "plural") continue;
        plurals.push_back({tok, tok->plural, tok->count});
        tok->count = NO_COUNT;
        tok->plural = "plural";
    }
    if (!plurals.empty()) found = lookup(variationCode(order, attrs, map));
    for (auto& p : plurals) {
        p.tok->plural = p.plural;
        p.tok->count = p.count;
    }
    return found;
}

// Takes the last word off out and gives it to the conjugator together with the value; the result
// stands for both, so it has to bring the word back. With "Go to " the last space is at 5 and the
// one before at 2: the antecedent is "to", out shrinks to "Go " and space is true. With "l'" there
// is no space: the antecedent is "l'", out becomes empty and space is false.
void FastLocalizer::merge(std::string& out, std::string& value) {
    size_t c = out.rfind(' ');
    bool space = false;
    std::string antecedent = c == std::string::npos ? out : out.substr(c + 1);
    if (antecedent.empty()) {
        // A space at 0 has nothing before it, and c - 1 would wrap around.
        size_t c2 = c == 0 ? std::string::npos : out.rfind(' ', c - 1);
        antecedent = c2 == std::string::npos ? out.substr(0, c) : out.substr(c2 + 1, c - c2 - 1);
        c = c2;
        space = true;
    }
    out.resize(c == std::string::npos ? 0 : c + 1);
    value = m_conjugator->format(antecedent, value, space);
}

std::string FastLocalizer::substitute(const std::string& work, LocMap& map, const std::string& key,
                                      const std::string& bundle) {
    std::string out;
    out.reserve(work.size() + 16);
    Utilities::scanPlaceholders(
        work, [&](std::string_view text) { out += text; },
        [&](const Utilities::Placeholder& p) {
            const std::string name = trimAscii(p.body);
            std::optional<std::string> value = valueOf(name, map, p.ordinal, key, bundle);
            if (!value) {
                out.push_back('{');
                out += name;
                out.push_back('}');
                return;
            }
            // Merging has to come before the value is appended, as it may shorten out and rewrite
            // the value.
            if (m_conjugator && !out.empty()) merge(out, *value);
            // Only a value at offset 0 is capitalised, and nothing has been merged into it, since
            // out is still empty.
            if (p.offset == 0) upperFirst(*value, localeCode());
            out += *value;
        });
    return out;
}

std::optional<std::string> FastLocalizer::valueOf(const std::string& name, LocMap& map, int counter,
                                                  const std::string& key, const std::string& bundle) {
    // "nl" always stands for a line break, whatever the caller's map holds.
    if (name == "nl") return "\n";
    auto f = map.find(name);
    if (f == map.end() || f->second.isNone()) return std::nullopt;
    const LocValue& v = f->second;
    if (v.isText()) return v.text();
    if (v.isNumber()) return numberText(v.number());
    if (LocalizerToken* tok = asLocalizerToken(v)) return getString(*tok, counter, key, name, bundle);
    return v.token()->toString();
}

namespace {

using CaseTable = std::map<std::string, std::string>;
using Forms = std::unordered_map<std::string, std::string>;

// What the message demands of the word at this placeholder.
void takeDemands(LocalizerToken& tok, const StringBundle* msg, const std::string& key, const std::string& name) {
    if (!msg) return;
    // variationCode() applies the same demands, but runs only for messages with variations and a
    // caller's map, so they are needed here too.
    const AttributeMap* ma = findIn(msg->defaultAttributes, key);
    const auto* demands = ma ? findIn(ma->placeholders, name) : nullptr;
    if (demands)
        for (const auto& [k, v] : *demands) tok.setAttribute(k, v);
}

// What the noun itself is; a noun that counts nothing stands in the plural.
void takeNounAttributes(LocalizerToken& tok, const StringBundle& noun) {
    static const std::map<std::string, std::string> kNone;
    const AttributeMap* na = findIn(noun.defaultAttributes, *tok.key);
    const auto& own = na ? na->own : kNone;
    for (const auto& [k, v] : own)
        if (k != "object") tok.setAttribute(k, v);
    if (tok.count == LocalizerToken::NO_COUNT && !nonZeroCount(own) && tok.plural.empty()) tok.plural = "plural";
}

// The case the message's table gives the placed token: tried as it stands,
// without its article, then without article and plural.
void takeTableCase(LocalizerToken& tok, int counter, const CaseTable& table) {
    // All three codes are taken before any lookup, then article and plural are put back, so a
    // match leaves only index and case changed.
    tok.index = counter;
    const std::string article = tok.article, plural = tok.plural;
    std::string codes[3];
    codes[0] = tok.encode();
    tok.article.clear();
    codes[1] = tok.encode();
    tok.plural.clear();
    codes[2] = tok.encode();
    tok.article = article;
    tok.plural = plural;
    for (const auto& c : codes)
        if (const std::string* w = findIn(table, c)) {
            tok.cases = *w;
            return;
        }
}

// The noun form of the first code that fits after relaxing one attribute
// after another: position; article (taking the demanded case or the
// nominative); article; case; forced plural; gender. Codes are taken in the
// order the token's fields change and looked up in their own order.
const std::string* relaxedForm(LocalizerToken& tok, const Forms& forms, const CaseTable* caseTable,
                               const std::string& exact) {
    const std::string G = tok.gender, A = tok.article;
    const int32_t I = tok.index;
    std::optional<std::string> R[12];
    auto take = [&](int n) { R[n] = tok.encode(); };
    auto takeUnplaced = [&](int n) {
        tok.index = -1;
        take(n);
        tok.index = I;
    };
    if (I >= 0) {
        tok.index = -1;
        take(1);
    }
    if (!G.empty()) {
        tok.gender.clear();
        take(11);
        if (I >= 0) {
            tok.index = I;
            take(10);
        }
        tok.gender = G;
    }
    if (tok.cases.empty()) {
        tok.article.clear();
        const std::string probe = tok.encode();
        // The case chosen here is written to the token, so slots 4 and 5 use it too, until it is
        // cleared for slot 6.
        if (!caseTable) {
            tok.cases = "nominative";
        } else if (const std::string* w = findIn(*caseTable, exact)) {
            tok.cases = *w;
        } else if (const std::string* w2 = findIn(*caseTable, probe)) {
            tok.cases = *w2;
        }
        take(2);
        takeUnplaced(3);
    }
    tok.article = A;
    if (!A.empty()) {
        tok.article.clear();
        take(4);
        takeUnplaced(5);
        tok.article = A;
    }
    if (!tok.cases.empty()) {
        tok.cases.clear();
        take(6);
        takeUnplaced(7);
    }
    // A token with count 3 and no plural word is looked up as a plain plural. Unlike gender and
    // index, count and plural are not put back below.
    if (tok.plural != "singular" && tok.plural != "plural") {
        tok.count = LocalizerToken::NO_COUNT;
        tok.plural = "plural";
        take(8);
        takeUnplaced(9);
    }
    tok.gender = G;
    tok.index = I;
    for (const auto& c : R)
        if (c && !c->empty())
            if (const std::string* text = findIn(forms, *c)) return text;
    return nullptr;
}

}  // namespace

// Resolves a noun token once: the text found is stored in value, and later calls reuse it, even
// for another message. The search goes from the exact code through the relaxed ones to the noun's
// base string. Tokens that already have a value, such as names, skip it.
std::optional<std::string> FastLocalizer::getString(LocalizerToken& tok, int counter, const std::string& key,
                                                    const std::string& name, const std::string& bundleName) {
    if (!tok.value && tok.context && tok.key) {
        const StringBundle* noun = m_package->get(*tok.context);
        if (!noun) return std::nullopt;
        const StringBundle* msg = m_package->get(bundleName);
        // Order matters: demands and noun attributes come first, then the case found with them,
        // and only then the code that selects the form.
        takeDemands(tok, msg, key, name);
        takeNounAttributes(tok, *noun);
        const auto* caseTables = msg ? findIn(msg->cases, key) : nullptr;
        const CaseTable* caseTable = caseTables ? findIn(*caseTables, name) : nullptr;
        if (caseTable) takeTableCase(tok, counter, *caseTable);

        const Forms* forms = findIn(noun->variations, *tok.key);
        const std::string exact = tok.encode();
        const std::string* text = forms ? findIn(*forms, exact) : nullptr;
        if (!text && forms && !forms->empty()) text = relaxedForm(tok, *forms, caseTable, exact);
        if (!text) text = findIn(noun->strings, *tok.key);
        if (!text) return std::nullopt;
        tok.value = *text;
    }
    if (!tok.value) return std::nullopt;
    // Noun text is not scanned for placeholders, so its "{nl}" is replaced here.
    replaceNl(*tok.value);
    return tok.toString();
}

std::shared_ptr<LocalizerToken> FastLocalizer::token(const std::string& bundleName, const std::string& key,
                                                     int32_t count) {
    auto tok = std::make_shared<LocalizerToken>();
    tok->context = bundleName;
    tok->key = key;
    tok->count = count;
    if (StringBundle* b = m_package->get(bundleName))
        if (const AttributeMap* a = findIn(b->defaultAttributes, key))
            for (const auto& [k, v] : a->own)
                if (k != "object") tok->setAttribute(k, v);
    return tok;
}

TokenPtr FastLocalizer::createToken(const std::string& bundleName, const std::string& key,
                                    const std::string& attributes, int32_t count) {
    // The noun's own attributes are already applied, so the words below override them.
    auto tok = token(bundleName, key, count);
    if (!attributes.empty()) {
        size_t start = 0;
        while (true) {
            size_t e = attributes.find(',', start);
            // Words are compared as cut, without trimming, and unknown ones are skipped. In
            // "definite,fem" the comma at 8 ends "definite", and "fem" starts at 9.
            std::string w = attributes.substr(start, e == std::string::npos ? std::string::npos : e - start);
            if (w == "indefinite" || w == "definite") {
                tok->article = w;
            } else if (w == "masc" || w == "fem" || w == "common" || w == "neuter") {
                tok->gender = w;
            } else if ((w == "singular" || w == "plural") && count == NO_COUNT) {
                tok->plural = w;
            }
            if (e == std::string::npos) break;
            start = e + 1;
        }
    }
    return tok;
}

// The text is set at once, so getString() has nothing to look up; isName also keeps
// variationCode() from making the token plural.
std::shared_ptr<LocalizerToken> FastLocalizer::name(const std::string& text, const std::string& gender) {
    auto tok = std::make_shared<LocalizerToken>();
    tok->value = text;
    tok->gender = gender;
    tok->isName = true;
    return tok;
}

std::shared_ptr<LocalizerToken> FastLocalizer::silent(const std::string& gender) {
    auto tok = std::make_shared<LocalizerToken>();
    // Empty but set: getString() takes it as resolved instead of leaving the placeholder as
    // written, while the gender can still steer the variation.
    tok->value = std::string();
    tok->gender = gender;
    tok->isName = true;
    return tok;
}

TokenPtr FastLocalizer::createName(const std::string& text, const std::string& gender) { return name(text, gender); }
TokenPtr FastLocalizer::createSilent(const std::string& gender) { return silent(gender); }

bool FastLocalizer::exists(const std::string& bundleName, const std::string& key) const {
    const StringBundle* b = m_package->get(bundleName);
    return b && b->strings.count(key);
}

// Gives the text with its placeholders unfilled; an unknown bundle or key gives "", where
// translate() gives the key.
std::string FastLocalizer::getOriginalString(const std::string& bundleName, const std::string& key) const {
    const StringBundle* b = m_package->get(bundleName);
    const std::string* s = b ? findIn(b->strings, key) : nullptr;
    return s ? *s : kEmpty;
}

// Attributes alone are not enough: without a string under the key the result is null. The pointer
// leads into the package, which keeps ownership.
const AttributeMap* FastLocalizer::getStringAttributes(const std::string& bundleName, const std::string& key) const {
    if (!exists(bundleName, key)) return nullptr;
    return findIn(m_package->get(bundleName)->defaultAttributes, key);
}

// Only the presence of "object" counts, not its value, and the key needs no string.
bool FastLocalizer::isObject(const std::string& bundleName, const std::string& key) const {
    const StringBundle* b = m_package->get(bundleName);
    if (!b) return false;
    const AttributeMap* a = findIn(b->defaultAttributes, key);
    return a && a->own.count("object");
}

std::unique_ptr<ILocalizerContext> FastLocalizer::context(const std::string& bundleName) {
    return std::make_unique<LocalizerContext>(*this, bundleName);
}

}  // namespace QLocalization
