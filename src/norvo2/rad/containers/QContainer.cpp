/*
 * Fits a backing around its children and then lets anchored children follow it. The constructor
 * measures the art once: it finds or makes the backing, takes the minimum-size markers out,
 * connects the anchors and records the margins between content and backing. Each doLayout lays out
 * the children, measures the content, resizes the backing from those margins and ends with the
 * second pass. The pass lists are filled only in the constructor, so a child added later is
 * measured but not laid out by this class.
 */
#include "norvo2/rad/containers/QContainer.h"
#include "platform/core/TypeCast.h"

#include "norvo2/rad/containers/LayoutBounds.h"
#include "norvo2/rad/containers/anchors/BaseAnchor.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/Sprite.h"

namespace norvo2 {

using platform::DisplayObject;
using platform::Matrix;
using platform::Rectangle;

QContainer::QContainer() {
    declareMember("backing", backing);
    backing = getChildByName("backing");
    if (!backing) {
        // No art backing: an invisible one of the container's drawn size at the bottom.
        auto made = std::make_shared<platform::Sprite>();
        double w = width(), h = height();
        Rectangle b = getBounds(this);
        made->graphics().beginFill(0xFFFFFF, 0);
        made->graphics().drawRect(b.x, b.y, w, h);
        made->graphics().endFill();
        addChildAt(made, 0);
        backing = made;
    }
    if (auto* io = backing->asInteractive()) io->setMouseEnabled(false);
    if (auto* c = backing->asContainer()) c->setMouseChildren(false);
    if (auto marker = getChildByName("minHeight")) {
        removeChild(marker.get());
        m_minHeight = marker->height();
    }
    if (auto marker = getChildByName("minWidth")) {
        removeChild(marker.get());
        m_minWidth = marker->width();
    }
    // Needs the backing in place, because onConnected takes its distances from it.
    BaseAnchor::connectAnchors(*this);
    Rectangle content;
    for (auto& child : children()) {
        auto* l = platform::typeCast<ILayout>(child.get());
        auto* p = platform::typeCast<IPostLayout>(child.get());
        if (l) m_layouts.push_back(l);
        if (p) m_postLayouts.push_back(p);
        if (l || p) m_passChildren.push_back(child);
        // The identity test covers the backing made above, which is not given the name "backing".
        if (child->name() != "backing" && child != backing)
            content = content.unionWith(norvo2::layoutBoundsThrough(*child, child->transformMatrix()));
    }
    m_backingOriginalBounds = backing->getBounds(this);
    const Rectangle& B = m_backingOriginalBounds;
    // With a backing from 0 to 200 and content from 10 to 150, left is 10 and right is 50.
    m_spacing.left = content.left() - B.left();
    m_spacing.right = B.right() - content.right();
    m_spacing.top = content.top() - B.top();
    m_spacing.bottom = B.bottom() - content.bottom();
}

void QContainer::destroy() {
    auto kids = children();
    for (auto& c : kids)
        if (auto* b = dynamic_cast<BaseUI*>(c.get())) b->destroy();
    // The raw lists go before m_passChildren, which keeps alive what they point at.
    m_layouts.clear();
    m_postLayouts.clear();
    m_passChildren.clear();
    m_spacing = Spacing();
    BaseUI::destroy();
}

void QContainer::getNamedInstances(NamedInstances& map) {
    auto kids = children();
    for (auto& child : kids) {
        const std::string& n = child->name();
        if (!isAutomaticName(n) && n != "backing" && n != "minHeight") map[n] = child;
        if (auto* b = platform::typeCast<IPropertiesBubbler>(child.get())) b->getNamedInstances(map);
    }
}

Rectangle QContainer::childContentBounds() const {
    Rectangle content;
    for (auto& child : children())
        if (child->name() != "backing" && child != backing)
            content = content.unionWith(norvo2::layoutBoundsThrough(*child, child->transformMatrix()));
    return content;
}

void QContainer::doLayout() {
    for (auto* l : m_layouts) l->doLayout();
    Rectangle C = childContentBounds();
    // Empty content leaves the backing at its last size.
    if (backing && C.width > 0 && C.height > 0) {
        if (scaleHorizontally) {
            double w = m_spacing.left + C.width + m_spacing.right;
            // With margins 10 and 50, content of 300 gives 360; content of 100 gives 160, which a
            // minimum of 200 raises to 200.
            backing->setWidth(w < m_minWidth ? m_minWidth : w);
            backing->setX(m_backingOriginalBounds.x);
        }
        if (scaleVertically) {
            double h = m_spacing.top + C.height + m_spacing.bottom;
            backing->setHeight(h < m_minHeight ? m_minHeight : h);
            backing->setY(m_backingOriginalBounds.y);
        }
    }
    // Runs after the resize, because anchors read the backing's size.
    doPostLayout();
}

void QContainer::doPostLayout() {
    for (auto* p : m_postLayouts) p->doPostLayout();
}

Rectangle QContainer::layoutBoundsThrough(const Matrix& toTarget) const {
    // Counts the backing too, unlike childContentBounds, so an outer layout sees the margins and
    // minimums.
    return childrenLayoutBounds(*this, toTarget);
}

}  // namespace norvo2
