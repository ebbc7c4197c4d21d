#pragma once
#include <chrono>
#include <cstdint>

namespace platform {

/// A source of milliseconds. Only the platform clock reads the wall clock.
class Clock {
public:
    virtual ~Clock() = default;
    /// Monotonic milliseconds (arbitrary origin).
    virtual int64_t nowMs() const = 0;
    /// Milliseconds since the Unix epoch (the runtime's Date).
    virtual int64_t epochMs() const = 0;
};

/// The real clock, for play.
class RealClock : public Clock {
public:
    int64_t nowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    int64_t epochMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

/// A clock that moves only when told: tests and headless runs.
class VirtualClock : public Clock {
public:
    /// `epochStartMs`: the epoch time the clock starts at (fixed for repeatability).
    explicit VirtualClock(int64_t epochStartMs = 1798675200000LL) : m_epoch0(epochStartMs) {}
    int64_t nowMs() const override { return m_now; }
    int64_t epochMs() const override { return m_epoch0 + m_now; }
    void advance(int64_t ms) { m_now += ms; }
    void set(int64_t ms) { m_now = ms; }

private:
    int64_t m_now = 0;
    int64_t m_epoch0;
};

}  // namespace platform
