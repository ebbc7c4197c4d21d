#pragma once
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"

namespace norvo2 {

/// The bounds a layout pass measures for `o` through `toTarget`: a toolkit
/// object reports by its kind's rule, anything else what it draws.
platform::Rectangle layoutBoundsThrough(const platform::DisplayObject& o, const platform::Matrix& toTarget);
/// The same in `space`'s coordinates (null: global).
platform::Rectangle layoutBounds(const platform::DisplayObject& o, const platform::DisplayObject* space);
/// The union of the children's layout bounds; empty rectangles count as nothing.
platform::Rectangle childrenLayoutBounds(const platform::DisplayObjectContainer& c, const platform::Matrix& toTarget);

}  // namespace norvo2
