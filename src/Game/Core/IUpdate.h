#pragma once

namespace qrx {

/// A component driven once per frame with the real elapsed time.
class IUpdate {
public:
    virtual ~IUpdate() = default;
    /// `elapsed`: whole milliseconds since the previous frame, as a real.
    virtual void update(double elapsed) = 0;
};

}  // namespace qrx
