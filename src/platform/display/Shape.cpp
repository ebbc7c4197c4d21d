/*
 * Tests a point against the graphics' bounds, or their own hitTest with shapeFlag.
 */
#include "platform/display/Shape.h"

namespace platform {

bool Shape::hitTestContent(double lx, double ly, bool shapeFlag) const {
    if (!shapeFlag) return m_graphics.bounds(true).contains(lx, ly);
    return m_graphics.hitTest(lx, ly);
}

}  // namespace platform
