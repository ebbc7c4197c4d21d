/*
 * Measures how long a login and a sync take and logs each mark remotely. A start mark stores its
 * time in the single instance, and the matching finish mark logs the difference in seconds. The
 * two pairs are independent, and a finish does not clear its start.
 */
#include "Game/Test/TestTimer.h"

#include <memory>
#include <sstream>

#include "Engine/Test/TestConsole.h"
#include "Engine/Test/TestLogClient.h"
#include "platform/core/Singleton.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
std::unique_ptr<TestTimer>& slot() {
    static std::unique_ptr<TestTimer> s;
    // Drops the instance on a process reset, so the next getInstance starts again with both times
    // at 0.
    static const platform::ProcessResetHook hook([] { slot().reset(); });
    return s;
}
int64_t now() { return platform::Scheduler::current().clock().epochMs(); }
std::string date(int64_t ms) { return engine::TestConsole::dateText(ms); }
/// Seconds as an unrounded decimal number ("1.5", "12").
std::string seconds(int64_t ms) {
    std::ostringstream o;
    o.precision(15);
    // Converts before dividing, because integer division would turn 1500 ms into 1 instead of 1.5.
    o << static_cast<double>(ms) / 1000;
    return o.str();
}
}  // namespace

TestTimer& TestTimer::getInstance() {
    auto& s = slot();
    // The constructor is private, so std::make_unique could not call it.
    if (!s) s.reset(new TestTimer());
    return *s;
}

void TestTimer::markFacebookLoginCall() {
    // Read once, so the logged time and the stored start are the same instant.
    const int64_t t = now();
    engine::TestLogClient::LOG_TO_SERVER("TestTimer.markFacebookLoginCall time=" + date(t));
    m_loginStart = t;
}

void TestTimer::markFacebookLoginCallback(const std::string& result) {
    const int64_t t = now();
    // With no earlier start mark m_loginStart is 0, and the period is then the whole time since
    // 1970. A second callback measures from the same start again.
    engine::TestLogClient::LOG_TO_SERVER("TestTimer.markFacebookLoginCallback " + result + " time=" + date(t) +
                                         " period=" + seconds(t - m_loginStart) + "s");
}

void TestTimer::markSyncStart() {
    const int64_t t = now();
    engine::TestLogClient::LOG_TO_SERVER("TestTimer.markSyncStart time=" + date(t));
    m_syncStart = t;
}

void TestTimer::markSyncFinish(const std::string& result) {
    const int64_t t = now();
    engine::TestLogClient::LOG_TO_SERVER("TestTimer.markSyncFinish " + result + " time=" + date(t) +
                                         " period=" + seconds(t - m_syncStart) + "s");
}

}  // namespace qrx
