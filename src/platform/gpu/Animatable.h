#pragma once

namespace platform::gpu {

/// Something a juggler moves forward in time.
class Animatable {
public:
    virtual ~Animatable() = default;
    /// Advances by `seconds` of the juggler's clock.
    virtual void advanceTime(double seconds) = 0;
    /// True once the object is done; the juggler then drops it.
    virtual bool isFinished() const { return false; }
};

}  // namespace platform::gpu
