/*
 * Answers position questions about the row holder from stored sizes: hit tests in its own space,
 * stage bounds from its parent, whose origin stays put when the holder is moved.
 */
#include "tavlist/controls/list/ScrollListHolder.h"

#include <cmath>

#include "platform/display/DisplayObjectContainer.h"

namespace tavlist {

ScrollListHolder::ScrollListHolder() {
    setMouseChildren(false);
    setCacheAsBitmap(true);
}

platform::Rectangle ScrollListHolder::boundsOnStage() const {
    const platform::DisplayObject* origin = parent() ? static_cast<const platform::DisplayObject*>(parent()) : this;
    const auto m = origin->concatenatedMatrix();
    const auto p = origin->localToGlobal({0, 0});
    // The length of each matrix axis is its scale even under rotation: a = 0 and b = 2 give 2, so
    // a visible width of 100 becomes 200.
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    m_rect = platform::Rectangle(p.x, p.y, std::trunc(m_visibleWidth * sx), std::trunc(m_visibleHeight * sy));
    return m_rect;
}

bool ScrollListHolder::hitTestContent(double lx, double ly, bool) const {
    return lx >= 0 && ly >= 0 && lx < m_width && ly < m_height;
}

}  // namespace tavlist
