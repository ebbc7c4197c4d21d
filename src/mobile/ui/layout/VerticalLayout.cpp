/*
 * Stacks the children in order, each starting after the previous one's end plus the gap: heights
 * 40 and 30 with spacing 5 give y 0 and 45.
 */
#include "mobile/ui/layout/VerticalLayout.h"

namespace mobile::ui {

void VerticalLayout::layout(platform::DisplayObjectContainer& container, double viewportWidth,
                            double /*viewportHeight*/) {
    double next = 0;
    for (const auto& child : container.children()) {
        child->setX(0);
        child->setY(next);
        if (mMatchParent) child->setWidth(viewportWidth);
        next = child->y() + child->height() + mSpacing;
    }
}

}  // namespace mobile::ui
