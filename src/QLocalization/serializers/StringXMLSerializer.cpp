/*
 * Reads a locale's XML into a string package and writes one back. On reading, attribute words
 * inside placeholders ("{n,plural}") are stripped from the text and kept as token codes, which key
 * the variations, while article and number words shared by the variations become the placeholder's
 * defaults. A text goes through textOf(), replaceLineBreaks() and then convert(), and
 * storeDefaults() closes each string; the order matters, since line breaks become placeholders and
 * are counted. On writing, the codes are decoded and their words put back in.
 */
#include "QLocalization/serializers/StringXMLSerializer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>
#include <vector>

#include "QLocalization/LocalizerToken.h"
#include "QLocalization/Utilities.h"
#include "platform/core/Text.h"

namespace QLocalization {

namespace {

struct Group {
    const char* field;  // token field it sets, or "" (silent)
    std::vector<std::string> words;
};
// The reader's ATTRIBUTES table, in table order.
const std::array<Group, 5>& attributeGroups() {
    // At most one word of a group reaches a token, and the order of the words decides which.
    // caseWords() finds its group by position 4, so the groups cannot be reordered freely.
    static const std::array<Group, 5> g{{
        {"article", {"definite", "indefinite"}},
        {"gender", {"masc", "fem", "common", "neuter"}},
        {"plural", {"singular", "plural", "two", "few"}},
        {"", {"silent"}},
        {"cases",
         {"nominative", "genitive", "dative", "accusative", "instrumental", "vocative", "locative", "prepositional"}},
    }};
    return g;
}
const std::vector<std::string>& propagated() {
    static const std::vector<std::string> p{"singular", "plural", "definite", "indefinite", "silent"};
    return p;
}
const std::vector<std::string>& caseWords() { return attributeGroups()[4].words; }

// Brings short forms to the words of the table: "select:D" becomes "dative", "acc" becomes
// "accusative". The length test demands exactly one character after the colon, and an unknown
// letter leaves the word unchanged.
std::string transform(const std::string& w) {
    if (w.size() == 8 && w.compare(0, 7, "select:") == 0) {
        switch (w[7]) {
            case 'A':
                return "accusative";
            case 'N':
                return "nominative";
            case 'G':
                return "genitive";
            case 'D':
                return "dative";
            case 'I':
                return "instrumental";
            case 'V':
                return "vocative";
            case 'L':
                return "locative";
            case 'P':
                return "prepositional";
            default:
                break;
        }
    }
    if (w == "acc") return "accusative";
    return w;
}

bool contains(const std::vector<std::string>& v, const std::string& w) {
    return std::find(v.begin(), v.end(), w) != v.end();
}

std::string trimXml(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Text of an element: its character data, without white space at the ends.
std::string textOf(const pugi::xml_node& n) {
    std::string s;
    for (auto c : n.children())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) s += c.value();
    return trimXml(s);
}

// Each break character gets its own mark, so "\r\n" would give two, but pugixml's default parsing
// has already folded a document's raw line ends to "\n". Callers trim first, so breaks at the ends
// leave no mark.
void replaceLineBreaks(std::string& s) {
    // Two single-character searches (memchr) instead of a search for either.
    if (s.find('\n') == std::string::npos && s.find('\r') == std::string::npos) return;
    std::string out;
    out.reserve(s.size() + 8);
    for (char c : s) {
        if (c == '\n' || c == '\r')
            out += "{nl}";
        else
            out.push_back(c);
    }
    s.swap(out);
}

// Attribute words of a placeholder, or of a noun variation, as a token.
LocalizerToken tokenFromWords(const std::vector<std::string>& words, bool withCases) {
    LocalizerToken t;
    // The table's order wins, not the order in words: given both "plural" and "singular", the
    // token gets "singular". The silent group has no field to set, and case words are left out for
    // placeholders because convert() records them separately.
    for (const auto& g : attributeGroups()) {
        if (!withCases && std::string(g.field) == "cases") continue;
        if (!*g.field) continue;
        for (const auto& w : g.words) {
            if (contains(words, w)) {
                t.setAttribute(g.field, w);
                break;
            }
        }
    }
    return t;
}

using Propagation = std::vector<std::pair<std::string, std::vector<std::string>>>;

Propagation::iterator findEntry(Propagation& p, const std::string& name) {
    return std::find_if(p.begin(), p.end(), [&](const auto& e) { return e.first == name; });
}

struct Converted {
    std::string text;
    std::string code;
};

// Strips attribute words out of placeholders. Line breaks are already
// "{nl}" here, so they take an ordinal exactly as the localizer counts them.
Converted convert(const std::string& text, Propagation& prop,
                  std::map<std::string, std::map<std::string, std::string>>* caseMap) {
    Converted r;
    size_t first = text.find('{');
    // Nothing to strip, so the text stays as it is and prop is not narrowed by it. An unclosed "{"
    // at the very start is kept here, while further on it is dropped with what follows: "{abc"
    // stays, "a{bc" becomes "a".
    if (first == std::string::npos || (first == 0 && text.find('}', 1) == std::string::npos)) {
        r.text = text;
        return r;
    }
    std::map<std::string, std::vector<std::string>> carried;  // name -> words in this text
    Utilities::scanPlaceholders(
        text, [&](std::string_view literal) { r.text += literal; },
        [&](const Utilities::Placeholder& p) {
            std::string body = trimXml(std::string(p.body));
            if (body.find(',') == std::string::npos) {
                r.text += "{" + body + "}";
                return;
            }
            std::vector<std::string> words = platform::splitFields(body, ",");
            for (auto& w : words) w = transform(w);
            const std::string name = words[0];
            std::vector<std::string> attrs(words.begin() + 1, words.end());
            if (findEntry(prop, name) == prop.end()) prop.emplace_back(name, propagated());
            auto& mine = carried[name];
            for (const auto& w : attrs)
                if (!contains(mine, w)) mine.push_back(w);
            std::string caseWord;
            for (const auto& w : attrs)
                if (contains(caseWords(), w)) caseWord = w;
            // For "{nl}{n,plural,dative}" the token gets plural and index 1, since "{nl}" took 0.
            // "dative" is not in the token but is filed in caseMap under "n" and this code, and
            // the text left is "{nl}{n}".
            LocalizerToken t = tokenFromWords(attrs, false);
            t.index = p.ordinal;
            std::string code = t.encode();
            r.code += code;
            if (caseMap && !caseWord.empty()) (*caseMap)[name][code] = caseWord;
            r.text += "{" + name + "}";
        },
        Utilities::Unclosed::Drop);
    // Narrow the propagation list to what this text's placeholders carry.
    Propagation narrowed;
    // prop carries over from one variation to the next, so this leaves the words they share.
    // "{n,singular}" followed by "{n,plural}" leaves n with an empty list; the entry itself stays,
    // so a third "{n,plural}" cannot start again from the full list.
    for (auto& [name, words] : prop) {
        auto c = carried.find(name);
        if (c == carried.end() || c->second.empty()) continue;
        std::vector<std::string> keep;
        for (const auto& w : words)
            if (contains(c->second, w)) keep.push_back(w);
        narrowed.emplace_back(name, std::move(keep));
    }
    prop.swap(narrowed);
    return r;
}

// Files the surviving words under the fields article and plural. With both words of a field the
// later one wins, and "silent" sets no field but still leaves an entry for the placeholder. A name
// whose words cancelled out is skipped.
void storeDefaults(const Propagation& prop, AttributeMap* existing, AttributesMap& defaults, const std::string& key) {
    (void)existing;
    if (prop.empty()) return;
    AttributeMap& am = defaults[key];
    for (const auto& [name, words] : prop) {
        if (words.empty()) continue;
        auto& m = am.placeholders[name];
        for (const auto& w : words) {
            if (w == "definite" || w == "indefinite") m["article"] = w;
            if (w == "singular" || w == "plural") m["plural"] = w;
        }
    }
}

// Tells numbered variations from noun variations: "0" or " +2" counts as a number, "plural_dative"
// does not. An empty string is not one either, so a variation without an index is handled as a
// noun variation.
bool beginsWithInteger(const char* s) {
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r') ++s;
    if (*s == '+' || *s == '-') ++s;
    return std::isdigit(static_cast<unsigned char>(*s)) != 0;
}

}  // namespace

PackageResult StringXMLSerializer::deserialize(const SerializedData& data) const {
    if (const auto* s = std::get_if<std::string>(&data)) return deserializeText(s->data(), s->size());
    return PackageResult::fail("locale XML: expected document text");
}

PackageResult StringXMLSerializer::deserializeText(const char* data, size_t size) const {
    pugi::xml_document doc;
    pugi::xml_parse_result pr = doc.load_buffer(data, size, pugi::parse_default, pugi::encoding_utf8);
    if (!pr) {
        return PackageResult::fail(std::string("locale XML is not well-formed: ") + pr.description() + " at offset " +
                                   std::to_string(pr.offset));
    }
    pugi::xml_node root = doc.document_element();
    if (!root) return PackageResult::fail("locale XML has no document element");
    auto package = std::make_shared<StringPackage>();
    package->locale->setCode(root.attribute("locale").value());

    for (pugi::xml_node pkg : root.children("pkg")) {
        StringMap strings;
        VariationMap variations;
        AttributesMap defaults;
        CasesMap cases;
        for (pugi::xml_node str : pkg.children("string")) {
            const std::string key = str.attribute("key").value();
            std::optional<std::string> gender;
            if (pugi::xml_attribute g = str.attribute("gender")) {
                gender = g.value();
                AttributeMap am;
                am.own["gender"] = *gender;
                defaults[key] = std::move(am);
            }
            Propagation prop;
            std::string base = textOf(str.child("original"));
            bool hasBase = !base.empty();
            if (hasBase) {
                replaceLineBreaks(base);
                base = convert(base, prop, nullptr).text;
                strings[key] = base;
            }
            pugi::xml_node firstVar = str.child("variation");
            // Words in the base text become defaults only when the first variation is a numbered
            // one. The list is then cleared, so the variations are narrowed among themselves, and
            // the store after the loop can override these defaults.
            if (firstVar && beginsWithInteger(firstVar.attribute("index").value()) && !prop.empty())
                storeDefaults(prop, nullptr, defaults, key);
            prop.clear();
            for (pugi::xml_node var : str.children("variation")) {
                std::string text = textOf(var);
                std::string code;
                bool noun = !beginsWithInteger(var.attribute("index").value());
                if (!noun) {
                    replaceLineBreaks(text);
                    // Taking &cases[key] creates the entry, so it is removed again below when
                    // still empty; keys without case words stay out of the map.
                    Converted c = convert(text, prop, &cases[key]);
                    text = std::move(c.text);
                    code = std::move(c.code);
                    if (cases[key].empty()) cases.erase(key);
                } else {
                    std::vector<std::string> words;
                    // The element's gender joins the words of the index: gender "fem" with index
                    // "plural_dative" gives a token with fem, plural and dative.
                    if (gender) words.push_back(*gender);
                    for (auto& w : platform::splitFields(var.attribute("index").value(), "_"))
                        words.push_back(transform(w));
                    // Drops the words gathered from earlier numbered variations, so the store
                    // after the loop sees just those that follow the last noun variation.
                    prop.clear();
                    LocalizerToken t = tokenFromWords(words, true);
                    t.index = -1;
                    code = t.encode();
                    replaceLineBreaks(text);
                }
                const std::string& stored = hasBase ? base : std::string();
                // A numbered variation that strips to the base text adds nothing and is left out:
                // base "{n} files" and variation "{n,plural} files" both give "{n} files". A noun
                // variation is kept even when its text equals the base.
                if (!code.empty() && (noun || text != stored)) variations[key][code] = text;
                if (noun) defaults[key].own["object"] = "true";
            }
            storeDefaults(prop, nullptr, defaults, key);
        }
        package->addBundle(StringBundle(pkg.attribute("name").value(), std::move(strings), std::move(variations),
                                        std::move(defaults), std::move(cases)));
    }
    return package;
}

void StringXMLSerializer::serializeDocument(const StringPackage& package, pugi::xml_document& doc) const {
    // pugixml's save() adds a declaration of its own only when the document has none; this one
    // also states the encoding that serialize() saves with.
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("strings");
    root.append_attribute("locale") = package.locale->code().c_str();
    for (const auto& bundle : package.bundles) {
        pugi::xml_node pkg = root.append_child("pkg");
        pkg.append_attribute("name") = bundle->name.c_str();
        std::map<std::string, pugi::xml_node> elements;
        // An xml_node is a light handle, so the copies in the map and those returned name the same
        // element. Each key thus gets one "string" element however many variations it has.
        auto element = [&](const std::string& key) {
            auto it = elements.find(key);
            if (it != elements.end()) return it->second;
            pugi::xml_node s = pkg.append_child("string");
            s.append_attribute("key") = key.c_str();
            elements.emplace(key, s);
            return s;
        };
        // Base keys first, in key order, so a file's layout is stable.
        std::vector<std::string> keys;
        for (const auto& [k, v] : bundle->strings) keys.push_back(k);
        std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
            bool va = a.find("_v#") != std::string::npos, vb = b.find("_v#") != std::string::npos;
            return va != vb ? vb : a < b;
        });
        for (const auto& key : keys) {
            const std::string& text = bundle->strings.at(key);
            size_t v = key.find("_v#");
            if (v != std::string::npos) {
                std::string baseKey = key.substr(0, v);
                std::string codes = key.substr(v + 3);
                std::map<int, std::string> words;  // ordinal -> attribute words
                std::string indexWords;
                // After "_v#" the key holds one code of four characters per token; a shorter
                // remainder is ignored.
                for (size_t i = 0; i + 4 <= codes.size(); i += 4) {
                    LocalizerToken t;
                    t.decode(codes.substr(i, 4));
                    std::string list = t.attributes();
                    if (t.index >= 0) {
                        words[t.index] = list;
                    } else {
                        // The reader splits a noun variation's index at "_", so the commas of the
                        // list are changed to match.
                        std::replace(list.begin(), list.end(), ',', '_');
                        indexWords = list;
                    }
                }
                std::string rebuilt;
                Utilities::scanPlaceholders(
                    text, [&](std::string_view literal) { rebuilt += literal; },
                    [&](const Utilities::Placeholder& p) {
                        std::string body = trimXml(std::string(p.body));
                        // Puts the words back where the reader took them out: "{n}" at ordinal 1,
                        // with "plural" decoded for index 1, becomes "{n,plural}".
                        auto w = words.find(p.ordinal);
                        if (w != words.end()) body += "," + w->second;
                        rebuilt += "{" + body + "}";
                    },
                    Utilities::Unclosed::Drop);
                pugi::xml_node s = element(baseKey);
                // Without noun words the index is the count of variations already under the
                // element, "0" for the first. Its leading digit is what makes the reader take it
                // as a numbered variation.
                int existing = 0;
                for (auto c : s.children("variation")) {
                    (void)c;
                    ++existing;
                }
                pugi::xml_node var = s.append_child("variation");
                var.append_attribute("index") =
                    indexWords.empty() ? std::to_string(existing).c_str() : indexWords.c_str();
                var.append_child(pugi::node_pcdata).set_value(rebuilt.c_str());
            } else {
                pugi::xml_node s = element(key);
                auto a = bundle->defaultAttributes.find(key);
                if (a != bundle->defaultAttributes.end())
                    for (const auto& [name, value] : a->second.own) s.append_attribute(name.c_str()) = value.c_str();
                pugi::xml_node orig = s.prepend_child("original");
                orig.append_child(pugi::node_pcdata).set_value(text.c_str());
            }
        }
    }
}

SerializedData StringXMLSerializer::serialize(const StringPackage& package) const {
    pugi::xml_document doc;
    serializeDocument(package, doc);
    std::ostringstream os;
    doc.save(os, "  ", pugi::format_default, pugi::encoding_utf8);
    return os.str();
}

}  // namespace QLocalization
