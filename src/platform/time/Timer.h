#pragma once
#include <cstdint>

#include "platform/events/EventDispatcher.h"

namespace platform {

class TimerEvent : public Event {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";
    using Event::Event;
    std::shared_ptr<Event> clone() const override { return std::make_shared<TimerEvent>(*this); }
};

/// The runtime's Timer: fires "timer" every `delay` ms, `repeatCount` times
/// (0 = for ever), then "timerComplete". Driven by the process Scheduler.
class Timer : public EventDispatcher {
public:
    explicit Timer(int64_t delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    /// Stops and sets currentCount back to 0.
    void reset();

    int64_t delay() const { return m_delay; }
    /// Takes effect from the next tick; a running timer restarts its interval.
    void setDelay(int64_t ms);
    int repeatCount() const { return m_repeat; }
    void setRepeatCount(int n) { m_repeat = n; }
    int currentCount() const { return m_count; }
    bool running() const { return m_id != 0; }

private:
    void schedule();
    void tick();
    int64_t m_delay;
    int m_repeat;
    int m_count = 0;
    uint64_t m_id = 0;
};

}  // namespace platform
