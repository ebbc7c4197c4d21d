#pragma once
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/io/ByteArray.h"

namespace pugi {
class xml_node;
}

namespace QLocalization {

/// The localisation package's small helpers.
namespace Utilities {

/// True when n has a fractional part; NaN and infinities count as having one.
bool isFloat(double n);
double clamp(double value, double low, double high);
/// Decimal digits in groups of three from the right joined by ",". The sign
/// stays in front of the digits ("-1,234"), it is not grouped as a digit.
std::string formatNumber(int64_t n);
/// Groups the digits of an integer text (optionally signed) with `sep`.
std::string groupDigits(std::string_view integerText, std::string_view sep);

struct LocalizationRef {
    std::string filename;
    std::string stringname;
};
/// "file:string[:...]" -> {file, string}.
LocalizationRef parseLocalizationString(const std::string& text);

/// Slash form: month/day/year as that day's midnight UTC in ms since 1970.
/// Otherwise ISO dates "YYYY-MM-DD[THH:MM[:SS]][Z]" (UTC). NaN when unreadable.
double dateToNumber(const std::string& text, bool slashForm = false);

/// The elements of an XML list; with an attribute, each one's value ("" when absent).
std::vector<pugi::xml_node> xmlListToArray(const std::vector<pugi::xml_node>& list);
std::vector<std::string> xmlListToArray(const std::vector<pugi::xml_node>& list, const std::string& attribute);

/// Inflates zlib bytes and returns them as UTF-8 text; a damaged stream or
/// one inflating past `maxSize` (the byte array's 64 MB cap) fails.
platform::Result<std::string> uncompress(const std::string& bytes,
                                         std::size_t maxSize = platform::ByteArray::kDefaultMaxInflated);

/// Without leading and trailing white space and no-break spaces (U+00A0).
std::string trim(std::string_view text);
std::vector<std::string> splitAndTrim(const std::string& separator, const std::string& text);

/// One closed "{...}" of a text: what stands between the braces (untrimmed),
/// its position among the text's placeholders (from 0) and the byte offset
/// of its "{".
struct Placeholder {
    std::string_view body;
    int ordinal;
    size_t offset;
};
/// What becomes of an unclosed "{" and the text after it: literal text (the
/// localizer), or dropped (the locale file reader).
enum class Unclosed { Keep, Drop };
/// The one scan of a text's placeholders, from the left: `literal` gets each
/// run of text around them, `placeholder` each closed one.
template <class Literal, class Each>
void scanPlaceholders(std::string_view text, Literal&& literal, Each&& placeholder,
                      Unclosed unclosed = Unclosed::Keep) {
    size_t pos = 0;
    int ordinal = 0;
    size_t b;
    while ((b = text.find('{', pos)) != std::string_view::npos) {
        size_t e = text.find('}', b + 1);
        if (e == std::string_view::npos) {
            if (unclosed == Unclosed::Drop) text = text.substr(0, b);
            break;
        }
        if (b > pos) literal(text.substr(pos, b - pos));
        placeholder(Placeholder{text.substr(b + 1, e - b - 1), ordinal++, b});
        pos = e + 1;
    }
    if (pos < text.size()) literal(text.substr(pos));
}
/// The names of a text's placeholders in order, without surrounding blanks.
std::vector<std::string> placeholderNames(std::string_view text);

/// Elements of b not in a (b's order), then elements of a not in b.
template <class T>
std::vector<T> arrayDiff(const std::vector<T>& a, const std::vector<T>& b) {
    std::vector<T> out;
    for (const auto& x : b)
        if (std::find(a.begin(), a.end(), x) == a.end()) out.push_back(x);
    for (const auto& x : a)
        if (std::find(b.begin(), b.end(), x) == b.end()) out.push_back(x);
    return out;
}
/// Elements of a not in b, in a's order.
template <class T>
std::vector<T> array_diff(const std::vector<T>& a, const std::vector<T>& b) {
    std::vector<T> out;
    for (const auto& x : a)
        if (std::find(b.begin(), b.end(), x) == b.end()) out.push_back(x);
    return out;
}
/// Elements of b that are also in a, in b's order.
template <class T>
std::vector<T> arrayIntersect(const std::vector<T>& a, const std::vector<T>& b) {
    std::vector<T> out;
    for (const auto& x : b)
        if (std::find(a.begin(), a.end(), x) != a.end()) out.push_back(x);
    return out;
}
/// An element chosen uniformly with the given generator; the list must not be empty.
template <class T, class Rng>
const T& arrayRand(const std::vector<T>& list, Rng& rng) {
    std::uniform_int_distribution<size_t> d(0, list.size() - 1);
    return list[d(rng)];
}

}  // namespace Utilities
}  // namespace QLocalization
