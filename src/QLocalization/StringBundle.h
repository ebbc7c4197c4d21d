#pragma once
#include <map>
#include <string>
#include <unordered_map>

namespace QLocalization {

/// A key's attribute map. `own` holds the key's attributes named after token
/// fields (gender, article, plural, cases, count) and the marker "object";
/// `placeholders` holds, per placeholder of the key's own text, the token
/// fields the message imposes on whatever fills it. Both share one
/// namespace in the file forms.
struct AttributeMap {
    std::map<std::string, std::string> own;
    std::map<std::string, std::map<std::string, std::string>> placeholders;

    bool has(const std::string& name) const { return own.count(name) || placeholders.count(name); }
    bool operator==(const AttributeMap&) const = default;
};

using StringMap = std::unordered_map<std::string, std::string>;
/// key -> variation code -> text
using VariationMap = std::unordered_map<std::string, std::unordered_map<std::string, std::string>>;
using AttributesMap = std::unordered_map<std::string, AttributeMap>;
/// key -> placeholder name -> token code -> case word
using CasesMap = std::unordered_map<std::string, std::map<std::string, std::map<std::string, std::string>>>;

/// One named group of texts; the four maps share the string keys.
class StringBundle {
public:
    explicit StringBundle(std::string name, StringMap strings = {}, VariationMap variations = {},
                          AttributesMap defaultAttributes = {}, CasesMap cases = {});

    std::string name;
    StringMap strings;
    VariationMap variations;
    AttributesMap defaultAttributes;
    CasesMap cases;

    bool operator==(const StringBundle&) const = default;
};

}  // namespace QLocalization
