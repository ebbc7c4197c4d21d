/*
 * Keeps the last service time with the monotonic count taken at that moment, so time() is
 * unaffected by wall clock changes.
 */
#include "corvane/client/Time.h"

#include <cmath>

#include "platform/time/Scheduler.h"

namespace corvane {

double Time::wallNowMs() { return static_cast<double>(platform::Scheduler::current().clock().epochMs()); }
int64_t Time::monotonicMs() { return platform::getTimer(); }

bool Time::init() {
    update(wallNowMs());
    return true;
}

void Time::update(double dateMs) {
    m_time = dateMs;
    m_ticker = monotonicMs();
    m_started = true;
}

double Time::time() const { return m_time + static_cast<double>(monotonicMs() - m_ticker); }

// Cut toward zero: 1900 ms ahead gives 1, 900 ms behind gives 0.
int Time::skew() const { return static_cast<int>(std::trunc((wallNowMs() - time()) / 1000.0)); }

}  // namespace corvane
