#pragma once
#include <functional>
#include <memory>

namespace platform {
class DisplayObject;
}

namespace qrx {

/// A short shake of a display object that signals a refused action.
class AlertUtil {
public:
    static constexpr int SHAKE_TICKS = 4;
    static constexpr int SHAKE_INTERVAL_MS = 50;

    /// Four ticks 50 ms apart, each moving the element by up to a pixel each
    /// way (the moves add up) and scaling it to [0.9, 1.1); then the element
    /// is back at its place with scale 1 and `onComplete` runs. An element
    /// released meanwhile ends the shake without the call.
    static void shake(const std::shared_ptr<platform::DisplayObject>& element, std::function<void()> onComplete = {});
};

}  // namespace qrx
