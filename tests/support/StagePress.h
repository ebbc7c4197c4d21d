#pragma once
// Presses on a stage where a player would: at a point, or at the middle of a
// display object as it sits on the stage now (header only).
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"

namespace qrxtest {

/// A full click (move, down, up) at stage coordinates.
inline void pressAt(platform::Stage& stage, double x, double y) {
    stage.injectPointer(platform::Stage::Pointer::Move, x, y);
    stage.injectPointer(platform::Stage::Pointer::Down, x, y);
    stage.injectPointer(platform::Stage::Pointer::Up, x, y);
}

/// The middle of `o`'s bounds in stage coordinates.
inline platform::Point middleOf(const platform::DisplayObject& o) {
    const auto b = o.getBounds(o.stage());
    return {b.x + b.width / 2, b.y + b.height / 2};
}

/// A click at the middle of `o`; false when `o` is not on a stage.
inline bool pressOn(const platform::DisplayObject& o) {
    auto* stage = o.stage();
    if (!stage) return false;
    const auto p = middleOf(o);
    pressAt(*stage, p.x, p.y);
    return true;
}

}  // namespace qrxtest
