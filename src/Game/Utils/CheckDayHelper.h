#pragma once
#include <cstdint>
#include <ctime>

namespace qrx {

/// Whether a time falls on today or yesterday of the device's local
/// calendar, taken at the server's now (the device clock while the server
/// time is unknown). Times are milliseconds since 1970.
class CheckDayHelper {
public:
    /// 0 or less: the device's current time.
    static bool checkToday(double timeMs);
    static bool checkYesterday(double timeMs);
    /// Local midnight of `date`, moved by whole 24-hour days, in ms; `date`
    /// is set to that midnight.
    static double getABSDay(std::tm& date, int days);
    /// The server time when known, else the device clock (ms).
    static double now();
    static double deviceNow();
};

}  // namespace qrx
