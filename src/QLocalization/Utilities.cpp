/*
 * Holds small helpers for numbers, dates, XML lists and text. They keep no state between calls and
 * can be used in any order. Input that cannot be read is answered in the return value:
 * dateToNumber() gives NaN and uncompress() a failed result.
 */
#include "QLocalization/Utilities.h"

#include <cmath>
#include <ctime>
#include <pugixml.hpp>

namespace QLocalization::Utilities {

bool isFloat(double n) {
    if (!std::isfinite(n)) return true;
    return std::fmod(n, 1.0) != 0.0;
}

double clamp(double value, double low, double high) { return std::min(std::max(value, low), high); }

// Expects digits alone after the sign, because every character counts towards the groups of three.
// For "-1234567" the sign is set aside, 7 % 3 gives a lead of 1, and the result with "," is
// "-1,234,567".
std::string groupDigits(std::string_view text, std::string_view sep) {
    std::string_view sign;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        sign = text.substr(0, 1);
        text.remove_prefix(1);
    }
    std::string out(sign);
    size_t lead = text.size() % 3;
    // A lead of 0 would put a separator before the first digit, so "123456" starts with a full
    // group.
    if (lead == 0 && !text.empty()) lead = 3;
    out.append(text.substr(0, lead));
    for (size_t i = lead; i < text.size(); i += 3) {
        out.append(sep);
        out.append(text.substr(i, 3));
    }
    return out;
}

std::string formatNumber(int64_t n) { return groupDigits(std::to_string(n), ","); }

// "menu:title:x" gives filename "menu" and stringname "title"; whatever follows a second colon is
// dropped, and text without a colon is all filename.
LocalizationRef parseLocalizationString(const std::string& text) {
    LocalizationRef r;
    size_t a = text.find(':');
    if (a == std::string::npos) {
        r.filename = text;
        return r;
    }
    r.filename = text.substr(0, a);
    size_t b = text.find(':', a + 1);
    r.stringname = text.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    return r;
}

namespace {
// Days from 1970-01-01 to a Gregorian date, negative before it. The year is taken to start in
// March, which puts the leap day last, and is counted within eras of 400 years, or 146097 days.
// 1970-01-01 falls in era 4, year 369, day 306: 4 * 146097 + 135080 - 719468 = 0.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
}  // namespace

// Gives milliseconds since 1970-01-01 with no time zone applied. The slash form is month/day/year,
// so "1/2/1970" is 86400000; the other form may carry a time.
double dateToNumber(const std::string& text, bool slashForm) {
    if (slashForm) {
        int parts[3] = {0, 0, 0};
        size_t start = 0;
        for (int i = 0; i < 3; ++i) {
            size_t e = text.find('/', start);
            std::string piece = text.substr(start, e == std::string::npos ? std::string::npos : e - start);
            try {
                parts[i] = std::stoi(piece);
            } catch (...) {
                return NAN;
            }
            if (e == std::string::npos) break;
            start = e + 1;
        }
        return static_cast<double>(daysFromCivil(parts[2], parts[0], parts[1]) * 86400000LL);
    }
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // Scanning stops at the first mismatch and leaves the later fields 0, so a date without a time
    // means midnight.
    int n = std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &y, &mo, &d, &h, &mi, &s);
    if (n < 3 || mo < 1 || mo > 12 || d < 1 || d > 31) return NAN;
    return static_cast<double>((daysFromCivil(y, mo, d) * 86400LL + h * 3600LL + mi * 60LL + s) * 1000LL);
}

std::vector<pugi::xml_node> xmlListToArray(const std::vector<pugi::xml_node>& list) { return list; }

std::vector<std::string> xmlListToArray(const std::vector<pugi::xml_node>& list, const std::string& attribute) {
    std::vector<std::string> out;
    out.reserve(list.size());
    // An element without the attribute adds an empty string, so results stay aligned with the
    // list.
    for (const auto& n : list) out.emplace_back(n.attribute(attribute.c_str()).value());
    return out;
}

platform::Result<std::string> uncompress(const std::string& bytes, std::size_t maxSize) {
    // One inflater with one size cap for the whole program: the byte array's.
    platform::ByteArray data = platform::ByteArray::fromString(bytes);
    try {
        data.uncompress(platform::CompressionAlgorithm::Zlib, maxSize);
    } catch (const std::exception& e) {
        return platform::Result<std::string>::fail(std::string("could not inflate compressed localization data: ") +
                                                   e.what());
    }
    return data.toString();
}

std::string trim(std::string_view t) {
    auto isWs = [&](size_t i, size_t& len) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            len = 1;
            return true;
        }
        // The no-break space, C2 A0 in UTF-8; both bytes are tested because C2 also starts other
        // characters, such as C2 A9.
        if (c == 0xC2 && i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) == 0xA0) {
            len = 2;
            return true;
        }
        return false;
    };
    size_t len = 0;
    while (!t.empty() && isWs(0, len)) t.remove_prefix(len);
    while (!t.empty()) {
        // Seen from the end, A0 alone proves nothing: it also closes the letter à, C3 A0. Hence
        // the look at the byte before it.
        unsigned char c = static_cast<unsigned char>(t.back());
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            t.remove_suffix(1);
        } else if (c == 0xA0 && t.size() >= 2 && static_cast<unsigned char>(t[t.size() - 2]) == 0xC2) {
            t.remove_suffix(2);
        } else {
            break;
        }
    }
    return std::string(t);
}

// Names keep the order in which scanPlaceholders() reports them, repeats included, and a blank
// body gives an empty name.
std::vector<std::string> placeholderNames(std::string_view text) {
    std::vector<std::string> names;
    scanPlaceholders(
        text, [](std::string_view) {},
        [&](const Placeholder& p) {
            std::string_view body = p.body;
            size_t a = body.find_first_not_of(" \t\r\n");
            body = a == std::string_view::npos ? std::string_view()
                                               : body.substr(a, body.find_last_not_of(" \t\r\n") - a + 1);
            names.emplace_back(body);
        });
    return names;
}

std::vector<std::string> splitAndTrim(const std::string& separator, const std::string& text) {
    std::vector<std::string> out;
    // An empty separator would be found at once without moving start, so the loop below would
    // never end.
    if (separator.empty()) {
        out.push_back(trim(text));
        return out;
    }
    size_t start = 0;
    // "a, b,,c" split at "," gives "a", "b", "" and "c"; empty pieces are kept, and empty text
    // gives one empty string.
    while (true) {
        size_t e = text.find(separator, start);
        out.push_back(
            trim(std::string_view(text).substr(start, e == std::string::npos ? std::string::npos : e - start)));
        if (e == std::string::npos) break;
        start = e + separator.size();
    }
    return out;
}

}  // namespace QLocalization::Utilities
