#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace QLocalization {

/// The device's local date and time fields (month 1 to 12).
struct DateTimeFields {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    /// The local fields of a time in ms since 1970.
    static DateTimeFields fromEpochMs(int64_t ms);
};

/// Numbers, amounts, dates, times, durations and relative times by the
/// patterns of the bundle "QLocDateTimeFormats" of the live localizer (QLoc).
/// A missing pattern gives an empty text, except "number" (",|.") and the
/// date pattern, which falls back to "date".
class LocaleFormatter {
public:
    static constexpr const char* CURRENT_LOCALE = "current_locale";
    static constexpr const char* CURRENCY_DELIM = "{n}";
    static constexpr const char* LONG_DATE = "longDate";
    static constexpr const char* SHORT_NUMBER = "shortNumber";
    static constexpr const char* BUNDLE = "QLocDateTimeFormats";

    enum : int {
        RELTIME_BLANK = 0,
        RELTIME_AGO = 1,
        RELTIME_IN = 2,
        RELTIME_DECIMAL = 4,
        RELTIME_SEC = 8,
        RELTIME_MIN = 16,
        RELTIME_HRS = 32,
        RELTIME_DAY = 64,
        RELTIME_WKS = 128,
        RELTIME_MTH = 256,
        RELTIME_YRS = 512,
        RELTIME_DEFAULT = 1024,
        RELTIME_MEDIUM = 2048,
        RELTIME_SHORT = 4096,
    };

    /// Fixed notation with the locale's separators; "shortNumber" divides by
    /// its unit and keeps one decimal at most.
    static std::string formatNumber(double value, const std::string& format = "number", bool twoDecimals = false);
    /// Rounded to the currency's minor unit (two digits, none for yen and
    /// won); a whole amount shows no decimals. Fails for a code outside the built-in table ("fr_FR" is; only "fr" is
    /// listed).
    static platform::Result<std::string> formatCurrency(double value, const std::string& locale = CURRENT_LOCALE,
                                                        const std::string& numberFormat = "number");
    static std::string formatDate(const DateTimeFields& date, const std::string& key = "date");
    static std::string formatTime(const DateTimeFields& date, bool seconds = true);
    /// Hours are not limited to 24; negative spans count as 0.
    static std::string formatDuration(int64_t seconds, bool keepZeroHours = true, bool showSeconds = true);
    /// Flags as characters: "-" ago, "+" in, "." decimal, "s m h d w M y" units,
    /// "$" default, "#" medium, "%" short.
    static std::string formatRelativeTime(int64_t seconds, const std::string& flags);
    static std::string formatRelativeTimeRaw(int64_t seconds, int flags);
    /// One field by its letter (j d n m M Y g h i s G H a aa); none for another letter.
    static std::optional<std::string> getFormattedDateTime(const std::string& letter, const DateTimeFields& date);
    static std::vector<std::optional<std::string>> getMultiFormattedDateTime(const std::vector<std::string>& letters,
                                                                             const DateTimeFields& date);

private:
    /// `decimals` < 0: the shortest digits; else rounded to that many, trailing zeros dropped.
    static std::string formatNumberText(double value, const std::string& format, bool twoDecimals, int decimals);
};

}  // namespace QLocalization
