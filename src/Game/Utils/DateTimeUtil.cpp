/*
 * Reads the platform clock and turns it into an unpadded local time string or a count of seconds.
 */
#include "Game/Utils/DateTimeUtil.h"

#include <cmath>
#include <ctime>

#include "platform/time/Scheduler.h"

namespace qrx {

std::string DateTimeUtil::formatString(int h, int m, int s) {
    return std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
}

double DateTimeUtil::nowSeconds() {
    // Rounds to the nearest second: 1500 ms gives 2, while formatString() drops the fraction and
    // works from 1.
    return std::round(static_cast<double>(platform::Scheduler::current().clock().epochMs()) / 1000.0);
}

std::string DateTimeUtil::formatString() {
    std::time_t t = static_cast<std::time_t>(platform::Scheduler::current().clock().epochMs() / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return formatString(tm.tm_hour, tm.tm_min, tm.tm_sec);
}

}  // namespace qrx
