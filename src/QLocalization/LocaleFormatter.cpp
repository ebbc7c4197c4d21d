/*
 * Fills the brace placeholders of locale patterns to give the texts of numbers, amounts, dates,
 * clock times, durations and relative times. Patterns are read through the live localizer on each
 * call, so a newly set localizer counts from the next call on; what is kept between calls is
 * constant tables. Number texts, including amounts and the counts in relative times, end in
 * formatNumberText, which rounds, groups and adds the unit pattern. A relative time is first split
 * into units, then rounded, then carried where rounding filled a unit, and worded last, so the
 * plural form matches the number shown.
 */
#include "QLocalization/LocaleFormatter.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <map>

#include "QLocalization/LocValue.h"
#include "QLocalization/PluralDeterminer.h"
#include "QLocalization/QLoc.h"
#include "QLocalization/Utilities.h"
#include "platform/core/Text.h"

namespace QLocalization {

namespace {

// Asks exists() first because translate() answers a missing text with its key, which would then be
// used as a pattern. No live localizer counts as a missing pattern too.
std::optional<std::string> readFormat(const std::string& key) {
    const auto& l = QLoc::instance();
    if (!l || !l->exists(LocaleFormatter::BUNDLE, key)) return std::nullopt;
    return l->translate(LocaleFormatter::BUNDLE, key);
}
// The fallback stands in for a missing pattern only; one that exists but is empty comes back
// empty.
std::string formatOr(const std::string& key, const std::string& fallback = "") {
    auto f = readFormat(key);
    return f ? *f : fallback;
}

std::vector<std::string> split(const std::string& s, const std::string& sep) { return platform::splitFields(s, sep); }

void replaceFirst(std::string& s, const std::string& what, const std::string& with) {
    size_t p = s.find(what);
    if (p != std::string::npos) s.replace(p, what.size(), with);
}
// The search goes on behind the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty, since an empty text is found at every position.
void replaceAll(std::string& s, const std::string& what, const std::string& with) {
    size_t p = 0;
    while ((p = s.find(what, p)) != std::string::npos) {
        s.replace(p, what.size(), with);
        p += with.size();
    }
}
// Removes the first `token` and the characters after it up to the next "{" or the end.
void removeWithTrailer(std::string& s, const std::string& token) {
    size_t p = s.find(token);
    if (p == std::string::npos) return;
    // The text before the token stays: "{hh}:{mm}.{ss} {aa}" without "{ss}" becomes
    // "{hh}:{mm}.{aa}".
    size_t e = s.find('{', p + token.size());
    s.erase(p, (e == std::string::npos ? s.size() : e) - p);
}

std::string two(int v) {
    // The clock's fields (0..59) every second: no format parsing for those.
    if (v >= 0 && v < 100) return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
    // Two digits are the minimum width here, not a limit: 100 stays "100" and -5 stays "-5".
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Gives the placeholders with their braces put back, ready for the letter tables and for
// replaceAll. The list is complete before a caller starts changing its pattern. A token written
// twice is listed twice, and its second turn normally finds nothing left to replace.
std::vector<std::string> tokensOf(const std::string& pattern) {
    std::vector<std::string> out;
    Utilities::scanPlaceholders(
        pattern, [](std::string_view) {},
        [&](const Utilities::Placeholder& p) {
            if (!p.body.empty()) out.push_back("{" + std::string(p.body) + "}");
        });
    return out;
}

// These names are also bundle keys: formatDate looks up "March" to get the locale's own word.
const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                         "July",    "August",   "September", "October", "November", "December"};

// Codes are matched whole and the keys mix bare languages with language_REGION forms, so "en_US"
// is found but "en" is not.
const std::map<std::string, std::string>& currencyFormats() {
    static const std::map<std::string, std::string> t{
        {"en_US", "${n}"},
        {"fr", "{n} \xE2\x82\xAC"},
        {"it", "\xE2\x82\xAC {n}"},
        {"de", "{n} \xE2\x82\xAC"},
        {"es", "{n} \xE2\x82\xAC"},
        {"pt_BR", "R$ {n}"},
        {"zh_TW", "NTD {n}"},
        {"zh_CN", "{n}\xE5\x85\x83"},
        {"id", "Rp {n}"},
        {"tr", "{n} TL"},
        {"ko", "\xE2\x82\xA9{n}"},
        {"ms", "RM {n}"},
        {"ja", "\xEF\xBF\xA5{n}"},
        {"th", "\xE0\xB8\xBF {n}"},
        {"no_NO", "{n} kr"},
        {"nb_NO", "{n} kr"},
        {"ar_EG", "{n}\xD8\xAF\xD9\x88\xD9\x84\xD8\xA7\xD8\xB1"},
        {"he_IL", "{n} \xE2\x82\xAA"},
    };
    return t;
}

// `name` ends the bundle key of the unit's wording, `flag` is the bit that selects it, and `size`
// is its length in seconds.
struct Unit {
    const char* name;
    int flag;
    int64_t size;
};
// The order from largest to smallest is relied on: takeUnits takes the first that fits, and
// carryFullUnits looks for larger units at lower indexes. Years count 365 days and months 30, so
// 360 days are 12 months and not yet a year. SEC must stay last, as it is the unit used when
// nothing else fits.
const Unit kUnits[] = {
    {"YRS", LocaleFormatter::RELTIME_YRS, 31536000}, {"MTH", LocaleFormatter::RELTIME_MTH, 2592000},
    {"WKS", LocaleFormatter::RELTIME_WKS, 604800},   {"DAY", LocaleFormatter::RELTIME_DAY, 86400},
    {"HRS", LocaleFormatter::RELTIME_HRS, 3600},     {"MIN", LocaleFormatter::RELTIME_MIN, 60},
    {"SEC", LocaleFormatter::RELTIME_SEC, 1},
};
// Must equal the number of rows in kUnits, which the loops below run through.
constexpr int kUnitCount = 7;

}  // namespace

// The division drops the milliseconds towards zero, so -500 ms falls in second 0. The C library
// counts years from 1900 and months from 0, hence the two corrections.
DateTimeFields DateTimeFields::fromEpochMs(int64_t ms) {
    std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return DateTimeFields{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

namespace {

// Fixed notation, never an exponent: the shortest digits that read back as
// `v`, or exactly `decimals` digits after the point (rounded) when >= 0.
std::string fixedText(double v, int decimals = -1) {
    if (!std::isfinite(v)) return numberText(v);
    if (v == 0) v = 0;  // no "-0"
    // The largest doubles have 309 digits before the point, and the tiniest take well over 300
    // characters without an exponent, so a small buffer would not do.
    char buf[512];
    auto r = decimals < 0 ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                          : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string text(buf, r.ptr);
    // Rounding can leave only zeros and a sign: -0.004 with two decimals is "-0.00" and shows as
    // "0".
    if (text.find_first_not_of("-0.") == std::string::npos) text = "0";
    return text;
}

// Digits after the point of the locale's currency: none for yen and won.
int minorUnitDigits(const std::string& locale) {
    // Only the first two letters count, so "ja" and "ja_JP" act alike; an empty code gets two
    // digits.
    const std::string language = locale.substr(0, 2);
    return language == "ja" || language == "ko" ? 0 : 2;
}

}  // namespace

std::string LocaleFormatter::formatNumber(double value, const std::string& format, bool twoDecimals) {
    return formatNumberText(value, format, twoDecimals, -1);
}

std::string LocaleFormatter::formatNumberText(double value, const std::string& format, bool twoDecimals, int decimals) {
    // The pattern holds the group and decimal separators around a "|": ",|." groups with "," and
    // uses "." as the point. If the second is left out, "." is used.
    std::vector<std::string> seps = split(formatOr("number", ",|."), "|");
    const std::string group = seps[0];
    const std::string decimal = seps.size() > 1 ? seps[1] : ".";
    std::string affix = "{n}";
    if (format == SHORT_NUMBER) {
        struct Entry {
            double threshold, divisor;
            std::string pattern;
        };
        std::vector<Entry> entries;  // largest threshold first, as listed
        // Entries are parted by "," and their fields by "|": threshold, divisor, pattern.
        // "1000000|1000000|{n}M,1000|1000|{n}K" gives two units. An entry with fewer than three
        // fields is skipped.
        for (const auto& entry : split(formatOr(SHORT_NUMBER), ",")) {
            std::vector<std::string> f = split(entry, "|");
            if (f.size() < 3) continue;
            entries.push_back({std::strtod(f[0].c_str(), nullptr), std::strtod(f[1].c_str(), nullptr), f[2]});
        }
        // The short form shows one decimal at most ("1.2M"). A negative
        // amount shortens as its size does, its sign kept in front.
        const int shortDecimals = decimals < 0 || decimals > 1 ? 1 : decimals;
        const double size = std::fabs(value);
        // The amount as a reader would see it in this unit, scaled back to full size: 999,960 in
        // thousands rounds to 1000.0 and so counts as 1,000,000. A divisor of 0 means no scaling.
        auto shown = [&](const Entry& e) {
            const double scaled = e.divisor != 0 ? size / e.divisor : size;
            return std::strtod(fixedText(scaled, shortDecimals).c_str(), nullptr) * (e.divisor != 0 ? e.divisor : 1);
        };
        // An index equal to the size means that no unit applies; the amount then keeps its own
        // digits and the plain "{n}".
        size_t pick = entries.size();
        for (size_t k = 0; k < entries.size(); ++k)
            if (entries[k].threshold <= size) {
                pick = k;
                break;
            }
        // Rounded first, then the unit chosen: 999,950 shows as 1M, not 1,000K.
        while (pick < entries.size() && pick > 0 && shown(entries[pick]) >= entries[pick - 1].threshold) --pick;
        if (pick < entries.size()) {
            // Divides `value`, not `size`, so the sign survives: -1,234,567 with divisor 1,000,000
            // becomes -1.234567 and then "-1.2" in the unit's pattern.
            if (entries[pick].divisor != 0) value /= entries[pick].divisor;
            affix = entries[pick].pattern;
            decimals = shortDecimals;
        }
    }
    std::string text = fixedText(value, decimals);
    size_t dot = text.find('.');
    std::string intPart = text.substr(0, dot);
    std::string frac = dot == std::string::npos ? "" : text.substr(dot + 1);
    // Rounded digits: trailing zeros carry nothing ("1.0M" is "1M").
    if (decimals >= 0) {
        // When every digit is a zero the search gives npos, and npos + 1 wraps to 0, so the whole
        // fraction goes and no point is written.
        frac.erase(frac.find_last_not_of('0') + 1);
    }
    // Comes after the zeros are dropped, or the added one would be lost again. It only fills up a
    // single digit: 2.5 becomes "2.50", while 3 stays "3".
    if (!frac.empty() && twoDecimals && frac.size() == 1) frac += "0";
    // Only the digits are grouped; a sign stays in front of them.
    std::string result = Utilities::groupDigits(intPart, group);
    if (!frac.empty()) result += decimal + frac;
    replaceFirst(affix, "{n}", result);
    return affix;
}

platform::Result<std::string> LocaleFormatter::formatCurrency(double value, const std::string& locale,
                                                              const std::string& numberFormat) {
    std::string pattern;
    std::string code = locale;
    // The current locale takes its pattern from the bundle, another code from the built-in table.
    // `code` only decides how many decimals the amount gets.
    if (locale == CURRENT_LOCALE) {
        pattern = formatOr("currency");
        code = QLoc::instance() ? QLoc::instance()->localeCode() : "";
    } else {
        auto it = currencyFormats().find(locale);
        if (it == currencyFormats().end())
            return platform::Result<std::string>::fail("Locale: " + locale +
                                                       ", is unsupported in LocaleFormatter.currencyFormats");
        pattern = it->second;
    }
    // Amounts are rounded to the currency's smallest coin, never printed in full binary precision.
    const int digits = minorUnitDigits(code);
    // In "en_US" 4.5 gives "$4.50", while 19.999 rounds to 20.00, loses its zeros and gives "$20".
    replaceAll(pattern, CURRENCY_DELIM, formatNumberText(value, numberFormat, digits == 2, digits));
    return pattern;
}

std::optional<std::string> LocaleFormatter::getFormattedDateTime(const std::string& l, const DateTimeFields& d) {
    // Midnight and noon both show as 12 on the 12-hour clock, and 13 as 1.
    int h12 = d.hour % 12 == 0 ? 12 : d.hour % 12;
    if (l == "j") return std::to_string(d.day);
    if (l == "d") return two(d.day);
    if (l == "n") return std::to_string(d.month);
    if (l == "m") return two(d.month);
    // The range check keeps a month outside 1 to 12 from reading past the table; it gives an empty
    // text, which differs from the "none" of an unknown letter.
    if (l == "M") return d.month >= 1 && d.month <= 12 ? kMonths[d.month - 1] : std::string();
    if (l == "Y") return std::to_string(d.year);
    if (l == "g") return std::to_string(h12);
    if (l == "h") return two(h12);
    if (l == "i") return two(d.minute);
    if (l == "s") return two(d.second);
    if (l == "G") return std::to_string(d.hour);
    if (l == "H") return two(d.hour);
    if (l == "a" || l == "aa") return std::string(d.hour < 12 ? "am" : "pm");
    return std::nullopt;
}

std::vector<std::optional<std::string>> LocaleFormatter::getMultiFormattedDateTime(
    const std::vector<std::string>& letters, const DateTimeFields& date) {
    std::vector<std::optional<std::string>> out;
    out.reserve(letters.size());
    // Unknown letters keep their place as none, so result k belongs to letter k.
    for (const auto& l : letters) out.push_back(getFormattedDateTime(l, date));
    return out;
}

std::string LocaleFormatter::formatDate(const DateTimeFields& date, const std::string& key) {
    auto p = readFormat(key);
    // An empty pattern counts as missing here, so both cases use the "date" pattern.
    std::string pattern = p && !p->empty() ? *p : formatOr("date");
    static const std::map<std::string, std::string> letters{{"{d}", "j"},  {"{dd}", "d"}, {"{m}", "n"},
                                                            {"{mm}", "m"}, {"{M}", "M"},  {"{yyyy}", "Y"}};
    for (const auto& tok : tokensOf(pattern)) {
        auto it = letters.find(tok);
        if (it == letters.end()) continue;  // an unlisted token stays as written
        // Dereferenced without a check because each letter in the table above is one that
        // getFormattedDateTime knows. A letter added there must be added to that method too.
        std::string field = *getFormattedDateTime(it->second, date);
        // Only the unpadded "{d}" takes the ending for the first of the month: with "er" as the
        // "first" text, day 1 becomes "1er". Without that text nothing is added.
        if (it->second == "j" && date.day == 1) field += formatOr("first");
        if (it->second == "M") {
            // The English name serves as the key, and stays as the text if the bundle has no entry
            // for it.
            auto name = readFormat(field);
            if (name) field = *name;
        }
        replaceAll(pattern, tok, field);
    }
    return pattern;
}

std::string LocaleFormatter::formatTime(const DateTimeFields& date, bool seconds) {
    std::string pattern = formatOr("time");
    if (!seconds) {
        // The colon goes with the seconds, five characters in all: "{h}:{mm}:{ss} {aa}" becomes
        // "{h}:{mm} {aa}". Other patterns lose the token and the text after it.
        size_t p = pattern.find(":{ss}");
        if (p != std::string::npos)
            pattern.erase(p, 5);
        else
            removeWithTrailer(pattern, "{ss}");
    }
    static const std::map<std::string, std::string> letters{{"{h}", "g"}, {"{hh}", "h"}, {"{mm}", "i"}, {"{ss}", "s"},
                                                            {"{H}", "G"}, {"{HH}", "H"}, {"{a}", "a"},  {"{aa}", "aa"}};
    for (const auto& tok : tokensOf(pattern)) {
        auto it = letters.find(tok);
        if (it == letters.end()) continue;
        std::string field;
        // The locale's own words come from the bundle; getFormattedDateTime would give the fixed
        // English "am" or "pm".
        if (it->second == "a" || it->second == "aa")
            field = formatOr(date.hour < 12 ? "am" : "pm");
        else
            field = *getFormattedDateTime(it->second, date);
        replaceAll(pattern, tok, field);
    }
    return pattern;
}

std::string LocaleFormatter::formatDuration(int64_t seconds, bool keepZeroHours, bool showSeconds) {
    if (seconds < 0) seconds = 0;
    int s = static_cast<int>(seconds % 60);
    int m = static_cast<int>((seconds / 60) % 60);
    // Hours take whatever is left and do not roll over into days: 90,061 seconds are 25 hours, 1
    // minute and 1 second.
    int64_t h = seconds / 3600;
    std::string pattern = formatOr("duriation");
    if (!showSeconds) {
        // Handled apart because removeWithTrailer keeps the text before the token and would leave
        // "{h}:{mm}:" with a colon at its end.
        if (pattern == "{h}:{mm}:{ss}")
            pattern = "{h}:{mm}";
        else
            removeWithTrailer(pattern, "{ss}");
    } else {
        replaceAll(pattern, "{ss}", two(s));
    }
    // Drops "{h}" with the plain text on both sides, up to the neighbouring braces, and writes the
    // minutes unpadded: 65 seconds turn "{h}:{mm}:{ss}" into "1:05". The minutes must be filled in
    // after this, since the brace of "{mm}" is what stops the removal.
    if (!keepZeroHours && h == 0) {
        size_t p = pattern.find("{h}");
        if (p != std::string::npos) {
            size_t a = p;
            while (a > 0 && pattern[a - 1] != '{' && pattern[a - 1] != '}') --a;
            size_t e = p + 3;
            while (e < pattern.size() && pattern[e] != '{' && pattern[e] != '}') ++e;
            pattern.erase(a, e - a);
        }
        replaceAll(pattern, "{mm}", std::to_string(m));
    } else {
        replaceAll(pattern, "{mm}", two(m));
        replaceAll(pattern, "{h}", std::to_string(h));
    }
    return pattern;
}

std::string LocaleFormatter::formatRelativeTime(int64_t seconds, const std::string& flags) {
    static const std::map<char, int> chars{
        {'-', RELTIME_AGO},     {'+', RELTIME_IN},     {'.', RELTIME_DECIMAL}, {'s', RELTIME_SEC}, {'m', RELTIME_MIN},
        {'h', RELTIME_HRS},     {'d', RELTIME_DAY},    {'w', RELTIME_WKS},     {'M', RELTIME_MTH}, {'y', RELTIME_YRS},
        {'$', RELTIME_DEFAULT}, {'#', RELTIME_MEDIUM}, {'%', RELTIME_SHORT}};
    int f = 0;
    // Unknown characters are ignored and repeats change nothing. Case matters: "m" is minutes, "M"
    // is months.
    for (char c : flags) {
        auto it = chars.find(c);
        if (it != chars.end()) f |= it->second;
    }
    return formatRelativeTimeRaw(seconds, f);
}

namespace {

// A unit of a relative time and how many of it, in tenths: the decimal form
// keeps one digit, so whole seconds stay exact.
struct Taken {
    // Index into kUnits; a lower index is a larger unit.
    int unit;
    int64_t tenths;
};

// a / b rounded half up, for a >= 0 and b > 0.
int64_t roundDiv(int64_t a, int64_t b) { return (2 * a + b) / (2 * b); }

// The largest selected units that fit, at most two for the default form;
// `rem` keeps the seconds left over.
std::vector<Taken> takeUnits(int64_t& rem, int flags, bool isDefault) {
    std::vector<Taken> taken;
    for (int u = 0; u < kUnitCount; ++u) {
        // A unit that does not fit even once is left out, so no "0 hours" appears between others.
        // For 3,725 seconds the default form takes 1 hour and 2 minutes and leaves 5 seconds in
        // `rem`.
        if (!(flags & kUnits[u].flag) || rem < kUnits[u].size) continue;
        taken.push_back({u, rem / kUnits[u].size * 10});
        rem %= kUnits[u].size;
        if (isDefault && taken.size() == 2) return taken;
    }
    if (taken.empty()) {
        // No selected unit fits: the largest unit that does, of any kind.
        int u = kUnitCount - 1;
        // With 0 seconds nothing matches and `u` stays on seconds, so the result is a count of 0.
        // The list is therefore never empty, which the caller's back() needs.
        for (int i = 0; i < kUnitCount; ++i)
            if (kUnits[i].size <= rem) {
                u = i;
                break;
            }
        taken.push_back({u, rem / kUnits[u].size * 10});
        rem %= kUnits[u].size;
    }
    return taken;
}

// Rounding can fill a unit ("1 hour 60 minutes"): carry into the larger
// taken unit, or into the next larger selected one, and drop what is empty.
void carryFullUnits(std::vector<Taken>& taken, int flags, bool decimal) {
    // Runs from the smallest unit up, since a carry can fill the next larger one in turn. 7,199
    // seconds in the default form round to 1 hour 60 minutes; the minutes carry, drop out, and 2
    // hours remain.
    for (size_t i = taken.size(); i-- > 0;) {
        const int64_t size = kUnits[taken[i].unit].size;
        int parent = -1;
        if (i > 0) {
            parent = taken[i - 1].unit;
        } else {
            // The first unit has no larger one in the list, so the nearest larger selected unit is
            // sought; if there is none, the count stays as it is.
            for (int u = taken[i].unit - 1; u >= 0 && parent < 0; --u)
                if (flags & kUnits[u].flag) parent = u;
        }
        if (parent < 0) return;
        const int64_t span = taken[i].tenths * size;  // tenths of a second
        const int64_t parentSpan = kUnits[parent].size * 10;
        // A unit that is not full passes nothing on, so the larger ones before it are unchanged
        // and need no look.
        if (span < parentSpan) return;
        const int64_t carry = span / parentSpan;
        const int64_t left = span - carry * parentSpan;
        // `left` is in tenths of a second, so dividing by `size` gives tenths of the unit; the
        // other form rounds to whole units and scales back to tenths.
        taken[i].tenths = decimal ? roundDiv(left, size) : 10 * roundDiv(left, size * 10);
        if (i > 0) {
            taken[i - 1].tenths += carry * 10;
        } else {
            taken.insert(taken.begin(), Taken{parent, carry * 10});
            // The insertion moved the current unit up by one. Following it keeps the empty check
            // on the right entry and makes the new parent the next one examined.
            ++i;
        }
        if (taken[i].tenths == 0) taken.erase(taken.begin() + static_cast<long>(i));
    }
}

}  // namespace

std::string LocaleFormatter::formatRelativeTimeRaw(int64_t seconds, int flags) {
    const int allUnits =
        RELTIME_YRS | RELTIME_MTH | RELTIME_WKS | RELTIME_DAY | RELTIME_HRS | RELTIME_MIN | RELTIME_SEC;
    // Without a chosen unit all but weeks are used, in the two-unit default form.
    if ((flags & allUnits) == 0) flags |= (allUnits & ~RELTIME_WKS) | RELTIME_DEFAULT;
    const bool isDefault = flags & RELTIME_DEFAULT;
    const bool decimal = flags & RELTIME_DECIMAL;
    // The sign is dropped, so -90 and 90 read the same; past or future comes from the flags alone.
    if (seconds < 0) seconds = -seconds;

    int64_t rem = seconds;
    std::vector<Taken> taken = takeUnits(rem, flags, isDefault);
    if (rem > 0) {
        // The seconds left over round the last unit: to a tenth, to a whole
        // one in the default form, or not at all.
        Taken& last = taken.back();
        // `last` points into `taken` and must not be used after carryFullUnits, which can insert
        // and erase entries.
        const int64_t size = kUnits[last.unit].size;
        // 5,400 seconds in decimal hours: 1 hour is taken, the remaining 1,800 seconds add 5
        // tenths, and 1.5 is shown.
        if (decimal)
            last.tenths += roundDiv(rem * 10, size);
        else if (isDefault)
            last.tenths += 10 * roundDiv(rem, size);
        carryFullUnits(taken, flags, decimal);
    }

    const bool ago = flags & RELTIME_AGO, in = flags & RELTIME_IN;
    // Asking for both directions counts as asking for neither.
    const std::string form = ago && !in ? "AGO" : in && !ago ? "IN" : "BLANK";
    // The style picks the wording of the units and the form picks the frame around them, so a
    // medium or short text still gets its "ago" or "in" frame.
    const std::string style = (flags & RELTIME_MEDIUM) ? "MEDIUM" : (flags & RELTIME_SHORT) ? "SHORT" : form;
    std::string language;
    if (const auto& l = QLoc::instance()) language = l->localeCode().substr(0, 2);
    const PluralDeterminer& det = PluralDeterminer::getPluralDeterminer();

    std::string sep = language == "he"                                             ? " \xD7\x95-"
                      : (language == "ja" || language == "ko" || language == "zh") ? ""
                                                                                   : " ";
    std::string joined;
    for (size_t i = 0; i < taken.size(); ++i) {
        const double n = static_cast<double>(taken[i].tenths) / 10;
        // Hebrew 2 and Arabic 1 ask for a form of their own before the general plural rule is
        // used.
        std::string pf = (n == 2 && language == "he")   ? "two"
                         : (n == 1 && language == "ar") ? "one"
                                                        : det.determinePluralType(n);
        std::string def = formatOr(std::string("RELTIME_") + style + "_" + kUnits[taken[i].unit].name);
        std::string text, pluralText, firstText;
        bool found = false;
        // A definition such as "one:{n} hour|plural:{n} hours" lists form and text in pairs. A
        // piece without a colon is skipped, and the first match wins.
        for (const auto& pair : split(def, "|")) {
            size_t c = pair.find(':');
            if (c == std::string::npos) continue;
            size_t c2 = pair.find(':', c + 1);
            std::string f = pair.substr(0, c);
            // The text ends at a second colon if there is one, so a wording cannot contain a colon
            // itself.
            std::string t = pair.substr(c + 1, c2 == std::string::npos ? std::string::npos : c2 - c - 1);
            if (firstText.empty()) firstText = t;
            if (f == "plural") pluralText = t;
            if (f == pf && !found) {
                text = t;
                found = true;
            }
        }
        // A definition without the asked form falls back to its plural, then its first form.
        if (!found) text = !pluralText.empty() ? pluralText : firstText;
        // Goes through formatNumber so that 1.5 gets the locale's decimal separator. A wording
        // without "{n}" stays as written.
        replaceFirst(text, "{n}", formatNumber(n, "number"));
        if (i) joined += sep;
        joined += text;
    }
    auto frame = readFormat("RELTIME_" + form);
    // Without a frame the joined units are the whole result.
    if (!frame) return joined;
    std::string out = *frame;
    replaceFirst(out, "{time}", joined);
    return out;
}

}  // namespace QLocalization
