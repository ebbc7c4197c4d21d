/*
 * Splits text into lists and fields and turns text into numbers. trimBlanks returns a view into
 * the caller's text, so its result is good only while that text lives, whereas splitList and
 * splitFields return strings of their own. splitList and toNumber trim through it. toInt32 does
 * the wrapping for leadingInt, which collects its digits in a double first.
 */
#include "platform/core/Text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::string_view trimBlanks(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

std::vector<std::string> splitList(std::string_view text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    // The test is <= so that a start just past a final separator is still looked at; that last
    // item is empty and gets dropped.
    while (start <= text.size()) {
        size_t p = text.find(separator, start);
        if (p == std::string_view::npos) p = text.size();
        std::string_view item = trimBlanks(text.substr(start, p - start));
        if (!item.empty()) out.emplace_back(item);
        start = p + 1;
    }
    return out;
}

std::vector<std::string> splitFields(std::string_view text, std::string_view separator) {
    std::vector<std::string> out;
    // An empty separator is found at every position without moving start on, so the loop below
    // would never end; the whole text is one field instead.
    if (separator.empty()) {
        out.emplace_back(text);
        return out;
    }
    size_t start = 0;
    for (;;) {
        const size_t p = text.find(separator, start);
        out.emplace_back(text.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos) return out;
        start = p + separator.size();
    }
}

double toNumber(std::string_view text) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    std::string_view t = trimBlanks(text);
    if (t.empty()) return 0;
    bool negative = false;
    if (t.front() == '+' || t.front() == '-') {
        negative = t.front() == '-';
        // from_chars accepts no plus sign, so the sign is taken off here and put back at the end.
        // A second sign, as in "--5", then fails the digit test.
        t.remove_prefix(1);
    }
    // from_chars would also take "inf", "nan" and hexadecimal: only decimal digits here.
    if (t.empty() || !(std::isdigit(static_cast<unsigned char>(t.front())) || t.front() == '.')) return NaN;
    double v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    // Text left over after the number, as in "12px", makes the whole conversion fail.
    if (end != t.data() + t.size()) return NaN;
    if (ec == std::errc::result_out_of_range)
        v = std::numeric_limits<double>::infinity();
    else if (ec != std::errc())
        return NaN;
    return negative ? -v : v;
}

int32_t toInt32(double value) {
    if (!std::isfinite(value)) return 0;
    double m = std::fmod(std::trunc(value), 4294967296.0);
    // fmod keeps the sign of its input, so a negative remainder is moved into the unsigned range
    // first: -1 becomes 4294967295, which the casts turn back into -1.
    if (m < 0) m += 4294967296.0;
    return static_cast<int32_t>(static_cast<uint32_t>(m));
}

std::optional<int32_t> leadingInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    size_t start = i;
    // A double holds more digits than an int32_t can, so long input wraps in toInt32 instead of
    // overflowing here: "4294967297" gives 1.
    double acc = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) acc = acc * 10 + (text[i] - '0');
    if (i == start) return std::nullopt;
    return toInt32(negative ? -acc : acc);
}

}  // namespace platform
