#pragma once
#include "platform/signals/Signal.h"

namespace qrx {

/// The stage events the board takes: the frame event (default priority,
/// after the engine root's frame work) and presses in stage coordinates.
/// The application wires the real stage to these; tests dispatch them.
class StageEvents {
public:
    static platform::Signal<>& frame();
    static platform::Signal<double, double>& press();
    /// Stage pixels per design unit (`scaleXY` of the device facts).
    static double& scaleXY();
};

}  // namespace qrx
