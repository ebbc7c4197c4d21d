#pragma once

namespace platform::gpu {

/// Something a juggler moves forward in time.
class Animatable {
public:
    virtual ~Animatable() = default;
    /// Advances by `seconds` of the juggler's clock.
    virtual void advanceTime(double seconds) = 0;
    /// True once the object is done; the juggler then drops it. A flag, not
    /// a virtual: the juggler asks it of every object twice an advance.
    bool isFinished() const { return m_finished; }

protected:
    /// Says the object is done for good.
    void finish() { m_finished = true; }

private:
    bool m_finished = false;
};

}  // namespace platform::gpu
