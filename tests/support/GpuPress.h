#pragma once
// Presses on the GPU layer's stage where a player would, as the window hands
// a touch to that layer when the display list above took none (header only).
#include "platform/gpu/DisplayObject.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/TouchEvent.h"

namespace qrxtest {

/// A touch (began, ended) at the middle of `o` as it sits on the GPU stage
/// now; false when `o` is not on the current layer's stage.
inline bool pressOnGpu(const platform::gpu::DisplayObject& o) {
    auto* layer = platform::gpu::GpuLayer::current();
    if (!layer || o.stage() != &layer->stage()) return false;
    const auto b = o.getBounds(o.stage());
    const double x = b.x + b.width / 2, y = b.y + b.height / 2;
    layer->touch(platform::gpu::TouchEvent::BEGAN, x, y);
    layer->touch(platform::gpu::TouchEvent::ENDED, x, y);
    return true;
}

}  // namespace qrxtest
