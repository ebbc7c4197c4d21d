/*
 * Measures objects for the layout passes, recursing down the tree: a BaseUI answers with its own
 * virtual rule, which may come back here through childrenLayoutBounds.
 */
#include "norvo2/rad/containers/LayoutBounds.h"
#include "platform/core/TypeCast.h"

#include "norvo2/rad/BaseUI.h"

namespace norvo2 {

using platform::Matrix;
using platform::Rectangle;

Rectangle layoutBoundsThrough(const platform::DisplayObject& o, const Matrix& toTarget) {
    if (auto* b = platform::typeCast<const BaseUI>(&o)) return b->layoutBoundsThrough(toTarget);
    return o.boundsThrough(toTarget, true);
}

Rectangle layoutBounds(const platform::DisplayObject& o, const platform::DisplayObject* space) {
    Matrix m = o.concatenatedMatrix();
    // Goes to global space first, then back into `space`: global x 120 in an unscaled space at x
    // 100 gives 20.
    if (space) m.concat(space->concatenatedMatrix().inverted());
    return layoutBoundsThrough(o, m);
}

Rectangle childrenLayoutBounds(const platform::DisplayObjectContainer& c, const Matrix& toTarget) {
    Rectangle r;
    for (auto& child : c.children()) {
        Rectangle b = layoutBoundsThrough(*child, Matrix::product(child->transformMatrix(), toTarget));
        r = r.unionWith(b);
    }
    return r;
}

}  // namespace norvo2
