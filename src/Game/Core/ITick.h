#pragma once

namespace qrx {

/// A component driven in fixed steps of 1/60 s, at most five a frame.
class ITick {
public:
    virtual ~ITick() = default;
    /// `index`: 1 for the first step of the frame, up to 5.
    virtual void tick(int index) = 0;
};

}  // namespace qrx
