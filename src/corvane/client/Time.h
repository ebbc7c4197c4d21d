#pragma once
#include <cstdint>

#include "corvane/client/CorvaneService.h"

namespace corvane {

class ITime {
public:
    virtual ~ITime() = default;
    virtual bool init() = 0;
    /// The service's time now, in ms since 1970.
    virtual double time() const = 0;
    /// Whole seconds the device's wall clock is ahead of the service.
    virtual int skew() const = 0;
};

/// The service clock: the time of the last reply, run forward on the
/// monotonic clock.
class Time : public ITime, public CorvaneService {
public:
    using CorvaneService::CorvaneService;
    bool init() override;
    double time() const override;
    int skew() const override;
    /// Takes the service's time (ms since 1970) as of now.
    void update(double dateMs);
    bool started() const { return m_started; }

    /// The device's wall clock and monotonic count (ms).
    static double wallNowMs();
    static int64_t monotonicMs();

private:
    double m_time = 0;
    int64_t m_ticker = 0;
    bool m_started = false;
};

}  // namespace corvane
