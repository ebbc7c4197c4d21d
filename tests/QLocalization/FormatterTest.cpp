/*
 * Checks LocaleFormatter's number, currency, date, duration and relative-time output against exact
 * strings. The formatter takes no localizer as an argument: the fixture installs one built from
 * the patterns in formats(), and the calls read it from shared state. Most tests are tables of
 * input and expected text, with the input printed on failure. One test swaps in a Japanese
 * localizer, and the last runs without any.
 */
#include "LocFixture.h"
#include "QLocalization/LocaleFormatter.h"

using namespace QLocalization;
using loctest::doc;
using F = LocaleFormatter;

namespace {

// The extra text lands inside the package element, so it has to be made of whole string elements.
std::string formats(const std::string& extra = "") {
    // A shortNumber entry is two numbers and a pattern, largest unit first: 1500 falls to the 1000
    // entry and gives 1.5 in {n}K, while 999 reaches neither entry and stays plain. March is the
    // one month with a string here, which lets the date test see both a translated month name and
    // a fallback.
    return R"(<pkg name="QLocDateTimeFormats">
      <string key="number"><original>,|.</original></string>
      <string key="shortNumber"><original>1000000|1000000|{n}M,1000|1000|{n}K</original></string>
      <string key="currency"><original>${n}</original></string>
      <string key="date"><original>{M} {d}, {yyyy}</original></string>
      <string key="longDate"><original>{dd}/{mm}/{yyyy} {x}</original></string>
      <string key="time"><original>{h}:{mm}:{ss} {a}</original></string>
      <string key="am"><original>AM</original></string>
      <string key="pm"><original>PM</original></string>
      <string key="duriation"><original>{h}:{mm}:{ss}</original></string>
      <string key="first"><original>er</original></string>
      <string key="March"><original>mars</original></string>
      <string key="RELTIME_AGO"><original>{time} ago</original></string>
      <string key="RELTIME_IN"><original>in {time}</original></string>
      <string key="RELTIME_BLANK"><original>{time}</original></string>
      <string key="RELTIME_AGO_HRS"><original>singular:{n} hour|plural:{n} hours</original></string>
      <string key="RELTIME_AGO_MIN"><original>singular:{n} minute|plural:{n} minutes</original></string>
      <string key="RELTIME_AGO_SEC"><original>singular:{n} second|plural:{n} seconds</original></string>
      <string key="RELTIME_AGO_DAY"><original>singular:{n} day|plural:{n} days</original></string>
      <string key="RELTIME_IN_DAY"><original>singular:{n} day|plural:{n} days</original></string>
      <string key="RELTIME_SHORT_MIN"><original>singular:{n}m|plural:{n}m</original></string>
      <string key="RELTIME_SHORT_SEC"><original>singular:{n}s|plural:{n}s</original></string>)" +
           extra + "</pkg>";
}

class Formatter : public loctest::LocTest {
protected:
    // Googletest builds a new fixture for each test, so the localizer is installed afresh and a
    // test may replace it.
    Formatter() { loctest::localizerFromXml(doc("en_US", formats())); }
};

TEST_F(Formatter, Numbers) {
    struct {
        double v;
        const char* fmt;
        // Asks for two decimals, padding where needed: 1234.5 becomes 1,234.50 instead of 1,234.5.
        bool two;
        const char* out;
    } rows[] = {
        {1234567, "number", false, "1,234,567"},
        {1234.5, "number", false, "1,234.5"},
        {1234.5, "number", true, "1,234.50"},
        {100, "number", false, "100"},
        {1500, "shortNumber", false, "1.5K"},
        {999, "shortNumber", false, "999"},
        {2500000, "shortNumber", false, "2.5M"},
        {-1234567, "number", false, "-1,234,567"},
        {-123456.25, "number", false, "-123,456.25"},
        {-999, "number", false, "-999"},
        // Fixed notation: no exponent to group.
        {1e-7, "number", false, "0.0000001"},
        {1e21, "number", false, "1,000,000,000,000,000,000,000"},
        // The short form keeps one decimal.
        {1234567, "shortNumber", false, "1.2M"},
        {1260, "shortNumber", false, "1.3K"},
        {1000000, "shortNumber", false, "1M"},
        {1040, "shortNumber", false, "1K"},
        // Rounded first, then the unit chosen; negatives shorten as their size does.
        {999950, "shortNumber", false, "1M"},
        {999949, "shortNumber", false, "999.9K"},
        {999.96, "shortNumber", false, "999.96"},
        {-5000, "shortNumber", false, "-5K"},
        {-1260, "shortNumber", false, "-1.3K"},
        {-999, "shortNumber", false, "-999"},
    };
    // The 999950 and 999949 rows sit on either side of a unit change. 999950 / 1000 is 999.95,
    // which rounds to 1000.0 thousands and so moves up to 1M; 999949 gives 999.949 and stays at
    // 999.9K. 999.96 is below the first threshold, so the one-decimal rounding never touches it.
    for (const auto& r : rows) EXPECT_EQ(F::formatNumber(r.v, r.fmt, r.two), r.out) << r.v;
}

// Decimals appear when the rounded amount has a fraction: 2.5 gives $2.50, but 1000 and 3 show
// none.
TEST_F(Formatter, Currency) {
    EXPECT_EQ(F::formatCurrency(2.5, "en_US").value(), "$2.50");
    EXPECT_EQ(F::formatCurrency(1000, "de").value(), "1,000 \xE2\x82\xAC");
    EXPECT_EQ(F::formatCurrency(3).value(), "$3");
    // Amounts are rounded to the minor unit.
    EXPECT_EQ(F::formatCurrency(0.1 + 0.2).value(), "$0.30");
    // Rounding comes before the test for a whole amount: 4.999 becomes 5.00, then loses its
    // decimals.
    EXPECT_EQ(F::formatCurrency(4.999).value(), "$5");
    EXPECT_EQ(F::formatCurrency(1234.567, "en_US").value(), "$1,234.57");
    // The ja format has no minor unit, so 1200.4 drops to 1,200. The expected literal is in two
    // pieces because a hex escape takes in all hex digits that follow it; joined, \xA5 would
    // swallow the 1.
    EXPECT_EQ(F::formatCurrency(1200.4, "ja").value(),
              "\xEF\xBF\xA5"
              "1,200");
    EXPECT_EQ(F::formatCurrency(1e-7, "en_US").value(), "$0");
    // An unknown locale is an error result, not a fallback to another currency. The ASSERT stops
    // the test before error() is read from a good result.
    auto bad = F::formatCurrency(1, "fr_FR");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().message, "Locale: fr_FR, is unsupported in LocaleFormatter.currencyFormats");
}

TEST_F(Formatter, DatesAndTimes) {
    // Fields run year, month, day, hour, minute, second, with months counted from 1. The two
    // values differ in day and hour, to reach the first-of-month suffix and both halves of the
    // day.
    DateTimeFields first{2013, 3, 1, 0, 5, 9};
    DateTimeFields second{2013, 3, 2, 13, 5, 9};
    EXPECT_EQ(F::formatDate(first), "mars 1er, 2013");
    EXPECT_EQ(F::formatDate(second), "mars 2, 2013");
    // {mm} depends on the kind of pattern: the month in a date (03 here), the minutes in a time
    // (05 below). A token the formatter doesn't know, such as {x}, stays in the text as written.
    EXPECT_EQ(F::formatDate(second, "longDate"), "02/03/2013 {x}");
    // An unknown format name falls back to the "date" pattern, and a month without a string in the
    // table gets its English name.
    EXPECT_EQ(F::formatDate(DateTimeFields{2013, 4, 2, 0, 0, 0}, "nope"), "April 2, 2013");
    // Hour 0 shows as 12 on the 12-hour clock. Without seconds, the separator before them goes
    // too.
    EXPECT_EQ(F::formatTime(first), "12:05:09 AM");
    EXPECT_EQ(F::formatTime(second, false), "1:05 PM");
    EXPECT_EQ(F::getFormattedDateTime("aa", second), "pm");
    EXPECT_EQ(F::getFormattedDateTime("H", first), "00");
    EXPECT_FALSE(F::getFormattedDateTime("q", first));
    // Results keep the position of their tokens; an unknown token leaves an empty entry instead of
    // shifting the rest.
    auto multi = F::getMultiFormattedDateTime({"Y", "n", "z"}, second);
    EXPECT_EQ(multi[0], "2013");
    EXPECT_EQ(multi[1], "3");
    EXPECT_FALSE(multi[2]);
}

TEST_F(Formatter, Durations) {
    struct {
        int64_t s;
        // keep holds the hours field even at zero: 125 s is 0:02:05 with it and 2:05 without. secs
        // drops the seconds when false. Hours don't roll over into days (90000 s is 25:00:00), and
        // a negative duration counts as zero.
        bool keep, secs;
        const char* out;
    } rows[] = {{3725, true, true, "1:02:05"}, {125, true, true, "0:02:05"}, {90000, true, true, "25:00:00"},
                {125, false, true, "2:05"},    {299, false, true, "4:59"},   {3600, false, true, "1:00:00"},
                {3725, true, false, "1:02"},   {125, false, false, "2"},     {-5, true, true, "0:00:00"}};
    for (const auto& r : rows) EXPECT_EQ(F::formatDuration(r.s, r.keep, r.secs), r.out) << r.s;
}

TEST_F(Formatter, RelativeTimes) {
    struct {
        int64_t s;
        // The first character picks the wording: - for past, + for future, % for the short form
        // with no wording around it. Letters after it choose the units, and a dot allows a tenth:
        // 5400 s with "-.h" is 1.5 hours. A unit too large for the value gives way to a smaller
        // one, so 59 s with "-h" is still told in seconds.
        const char* flags;
        const char* out;
    } rows[] = {
        {7500, "-", "2 hours 5 minutes ago"},
        // 1 h 59 min 30 s rounds to 60 minutes: carried into the hours.
        {7170, "-", "2 hours ago"},
        {5400, "-.h", "1.5 hours ago"},
        {0, "-", "0 seconds ago"},
        {59, "-h", "59 seconds ago"},
        {3600, "-", "1 hour ago"},
        {86399, "-", "1 day ago"},
        {90, "%ms", "1m 30s"},
        {172800, "+", "in 2 days"},
        {119, "-m", "1 minute ago"},
        // A tenth that fills the unit is carried as well.
        {3597, "-.mh", "1 hour ago"},
        {5430, "-.h", "1.5 hours ago"},
        {5399, "-.hm", "1 hour 30 minutes ago"},
    };
    // In the carry rows, 3597 s is 59.95 minutes, which rounds to 60.0 and becomes 1 hour; 5399 s
    // is 1 hour and 29.98 minutes, which rounds to 30 without a carry.
    for (const auto& r : rows) EXPECT_EQ(F::formatRelativeTime(r.s, r.flags), r.out) << r.s << r.flags;
    EXPECT_EQ(F::formatRelativeTimeRaw(7500, F::RELTIME_AGO), "2 hours 5 minutes ago");
}

TEST_F(Formatter, RelativeTimeSeparatorsByLanguage) {
    // Replaces the fixture's localizer with the same patterns under ja_JP, so the language alone
    // accounts for the missing space between units. The space before "ago" belongs to the pattern
    // and stays.
    loctest::localizerFromXml(doc("ja_JP", formats()));
    EXPECT_EQ(F::formatRelativeTime(7500, "-"), "2 hours5 minutes ago");
}

// Plain TEST, so no fixture installs a localizer. Numbers still group with commas, but a duration
// comes back empty.
TEST(FormatterWithoutLocalizer, FallsBackQuietly) {
    qrxtest::ProcessReset reset;
    EXPECT_EQ(F::formatNumber(1234), "1,234");
    EXPECT_EQ(F::formatDuration(5), "");
}

}  // namespace
