/*
 * Builds a half-open 24-hour window from a local midnight and tests whether a time, cut to whole
 * seconds, lies inside it. The window hangs on now(), while a time of 0 or less is replaced by
 * deviceNow().
 */
#include "Game/Utils/CheckDayHelper.h"

#include <cmath>

#include "Engine/GlobalEngine.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
constexpr double DAY_MS = 86400000.0;

std::tm localOf(double ms) {
    const std::time_t t = static_cast<std::time_t>(std::floor(ms / 1000));
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}
double cutToSeconds(double ms) { return std::floor(ms / 1000) * 1000; }

// [start, end) of the day `offset` days from today.
bool inDay(double timeMs, int offset) {
    std::tm d = localOf(CheckDayHelper::now());
    const double start = CheckDayHelper::getABSDay(d, offset);
    const double t = cutToSeconds(timeMs > 0 ? timeMs : CheckDayHelper::deviceNow());
    // The end is excluded, so a time exactly at the next midnight belongs to the next day.
    return t >= start && t < start + DAY_MS;
}
}  // namespace

double CheckDayHelper::deviceNow() { return static_cast<double>(platform::Scheduler::current().clock().epochMs()); }

double CheckDayHelper::now() {
    const double s = engine::GlobalEngine::serverTime();
    return s > 0 ? s : deviceNow();
}

double CheckDayHelper::getABSDay(std::tm& date, int days) {
    date.tm_hour = 0;
    date.tm_min = 0;
    date.tm_sec = 0;
    // -1 makes mktime work out daylight saving for midnight itself; the flag left from a later
    // hour could shift the result on a changeover day.
    date.tm_isdst = -1;
    const std::time_t midnight = std::mktime(&date);
    // Whole 24-hour steps, whatever the daylight-saving change on the way.
    return static_cast<double>(midnight) * 1000 + days * DAY_MS;
}

bool CheckDayHelper::checkToday(double timeMs) { return inDay(timeMs, 0); }
bool CheckDayHelper::checkYesterday(double timeMs) { return inDay(timeMs, -1); }

}  // namespace qrx
