/*
 * Groups children without a backing or a position rule, forwarding layout, named parts and
 * destruction to them. The two kinds differ in what they measure: one reports the union of its
 * children, the other a rectangle of no size. Both constructors turn away anchors, which need a
 * QContainer or another anchor as parent.
 */
#include "norvo2/rad/containers/EmptyContainer.h"
#include "platform/core/TypeCast.h"

#include "norvo2/rad/containers/LayoutBounds.h"
#include "norvo2/rad/containers/anchors/BaseAnchor.h"
#include "norvo2/rad/util/QuiUtil.h"

namespace norvo2 {

using platform::Matrix;
using platform::Rectangle;

void destroyToolkitChildren(platform::DisplayObjectContainer& c) {
    // Walks a copy of the list, so a child that detaches while being destroyed does not upset the
    // loop.
    auto kids = c.children();
    for (auto& k : kids)
        if (auto* b = dynamic_cast<BaseUI*>(k.get())) b->destroy();
}

EmptyContainer::EmptyContainer() { BaseAnchor::rejectAnchorChildren(*this); }

UnboundedContainer::UnboundedContainer() { BaseAnchor::rejectAnchorChildren(*this); }

void EmptyContainer::getNamedInstances(NamedInstances& map) { QuiUtil::getNamedInstances(*this, map); }

void EmptyContainer::doLayout() { QuiUtil::doAllLayout(*this); }

void EmptyContainer::doPostLayout() {
    auto kids = children();
    for (auto& k : kids)
        if (auto* p = platform::typeCast<IPostLayout>(k.get())) p->doPostLayout();
}

Rectangle EmptyContainer::layoutBoundsThrough(const Matrix& toTarget) const {
    return childrenLayoutBounds(*this, toTarget);
}

void EmptyContainer::destroy() { destroyToolkitChildren(*this); }

void UnboundedContainer::getNamedInstances(NamedInstances& map) { QuiUtil::getNamedInstances(*this, map); }

void UnboundedContainer::doLayout() { QuiUtil::doAllLayout(*this); }

Rectangle UnboundedContainer::layoutBoundsThrough(const Matrix& toTarget) const {
    // Only the origin is mapped: if it lands at (30, 40), the result is (30, 40, 0, 0), which adds
    // nothing to a union.
    platform::Point p = toTarget.transformPoint({0, 0});
    return {p.x, p.y, 0, 0};
}

void UnboundedContainer::destroy() {
    destroyToolkitChildren(*this);
    BaseUI::destroy();
}

}  // namespace norvo2
