/*
 * Runs a repeating timer as a chain of one-shot timeouts on the current Scheduler, each measured
 * from the tick that sets it, so a late tick pushes the following ones back.
 */
#include "platform/time/Timer.h"

#include "platform/time/Scheduler.h"

namespace platform {

Timer::Timer(int64_t delayMs, int repeatCount) : m_delay(delayMs < 1 ? 1 : delayMs), m_repeat(repeatCount) {}

Timer::~Timer() { stop(); }

void Timer::start() {
    if (running()) return;
    // With its count used up, the timer starts again only after reset() or a changed repeat count.
    if (m_repeat > 0 && m_count >= m_repeat) return;
    schedule();
}

void Timer::schedule() {
    m_id = Scheduler::current().setTimeout([this] { tick(); }, m_delay);
}

void Timer::stop() {
    if (m_id) Scheduler::current().clearTimeout(m_id);
    m_id = 0;
}

void Timer::reset() {
    stop();
    m_count = 0;
}

void Timer::setDelay(int64_t ms) {
    m_delay = ms < 1 ? 1 : ms;
    if (running()) {
        stop();
        schedule();
    }
}

void Timer::tick() {
    // Cleared first, so running() is already false when the last tick's handlers run.
    m_id = 0;
    ++m_count;
    const bool last = m_repeat > 0 && m_count >= m_repeat;
    if (!last) schedule();  // before the handler, so stop() inside it wins
    TimerEvent t(TimerEvent::TIMER);
    dispatchEvent(t);
    if (last) {
        TimerEvent c(TimerEvent::TIMER_COMPLETE);
        dispatchEvent(c);
    }
}

}  // namespace platform
