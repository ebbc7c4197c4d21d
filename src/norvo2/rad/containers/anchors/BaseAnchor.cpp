/*
 * Pins groups of children to the backing of a QContainer. Connecting stores the container and the
 * top-level anchor and lets a rule take its editor distance; doLayout then returns the top-level
 * anchor to its editor place, and doPostLayout moves it to suit the resized backing. Rules in a
 * nested chain move the top-level anchor, not themselves, so a right rule around a bottom rule
 * sets both x and y. The rules depend on connect having run, since they reach the backing and the
 * group through the pointers it stores.
 */
#include "norvo2/rad/containers/anchors/BaseAnchor.h"
#include "platform/core/TypeCast.h"

#include "norvo2/BaseObject.h"
#include "norvo2/rad/containers/LayoutBounds.h"
#include "norvo2/rad/containers/QContainer.h"
#include "norvo2/rad/util/QuiUtil.h"

namespace norvo2 {

using platform::DisplayObject;
using platform::Matrix;
using platform::Rectangle;

namespace {
void failUnconnected(const DisplayObject& anchor) {
    toolkitAssert(false, "Anchor " + textForm(anchor) + " must be connected to a QContainer or another Anchor");
}
}  // namespace

BaseAnchor::BaseAnchor() {
    for (auto& c : children())
        if (auto* p = platform::typeCast<IPostLayout>(c.get())) {
            m_postLayouts.push_back(p);
            m_postLayoutChildren.push_back(c);
        }
    // Built with no parent at all: nothing can ever connect it.
    if (!parent()) failUnconnected(*this);
}

void BaseAnchor::connectAnchors(QContainer& container) {
    for (auto& c : container.children()) {
        auto* top = platform::typeCast<BaseAnchor>(c.get());
        if (!top) continue;
        // Nested anchors first, as they were built first; each measured the
        // group as the top-level anchor's children up to its own branch.
        struct Walk {
            static void nested(QContainer* k, BaseAnchor* top, BaseAnchor& a, int limit) {
                for (auto& child : a.children())
                    if (auto* n = platform::typeCast<BaseAnchor>(child.get())) {
                        // A direct child of the top-level anchor counts siblings up to itself, and
                        // deeper anchors inherit that limit: a branch at index 1 of 4 children
                        // measures children 0 and 1.
                        int l = &a == top ? top->getChildIndex(n) + 1 : limit;
                        nested(k, top, *n, l);
                        n->connect(k, top, l);
                    }
            }
        };
        Walk::nested(&container, top, *top, top->numChildren());
        top->connect(&container, top, top->numChildren());
    }
}

void BaseAnchor::rejectAnchorChildren(const platform::DisplayObjectContainer& parent) {
    for (auto& c : parent.children())
        if (platform::typeCast<BaseAnchor>(c.get())) failUnconnected(*c);
}

void BaseAnchor::connect(QContainer* container, BaseAnchor* topLevel, int groupLimit) {
    m_parentContainer = container;
    m_topLevelAnchor = topLevel;
    m_originalPosition = {topLevel->x(), topLevel->y()};
    Rectangle g;
    for (int i = 0; i < groupLimit && i < topLevel->numChildren(); ++i) {
        auto c = topLevel->getChildAt(i);
        // Measured in the top-level anchor's space; nested anchors report their real bounds here
        // because their parent is an anchor.
        g = g.unionWith(norvo2::layoutBoundsThrough(*c, c->transformMatrix()));
    }
    // Comes last, because the rules read the pointers set above.
    onConnected(g.width, g.height);
}

void BaseAnchor::destroy() {
    for (auto& k : std::vector<std::shared_ptr<DisplayObject>>(children()))
        if (auto* b = dynamic_cast<BaseUI*>(k.get())) b->destroy();
    m_postLayouts.clear();
    m_postLayoutChildren.clear();
    m_parentContainer = nullptr;
    m_topLevelAnchor = nullptr;
    m_originalPosition = {};
    BaseUI::destroy();
}

void BaseAnchor::doPostLayout() {
    if (!m_parentContainer) failUnconnected(*this);
    // Nested anchors act first, so on a shared axis the outer rule, which runs after this call,
    // has the last word.
    for (auto* p : m_postLayouts) p->doPostLayout();
}

void BaseAnchor::doLayout() {
    // Without this, a DoNotIgnoreAnchor group would count toward the content at the place the last
    // second pass gave it.
    if (m_topLevelAnchor == this) {
        setX(m_originalPosition.x);
        setY(m_originalPosition.y);
    }
    QuiUtil::doAllLayout(*this);
}

void BaseAnchor::getNamedInstances(NamedInstances& map) { QuiUtil::getNamedInstances(*this, map); }

bool BaseAnchor::isDoNotIgnore() const {
    const BaseAnchor* top = m_topLevelAnchor ? m_topLevelAnchor : this;
    return dynamic_cast<const DoNotIgnoreAnchor*>(top) != nullptr;
}

Rectangle BaseAnchor::layoutBoundsThrough(const Matrix& toTarget) const {
    if (isDoNotIgnore() || platform::typeCast<const BaseAnchor>(parent())) return getTopLevelAnchorBounds(toTarget);
    platform::Point p = toTarget.transformPoint({0, 0});
    return {p.x, p.y, 0, 0};
}

Rectangle BaseAnchor::getTopLevelAnchorBounds(const Matrix& toTarget) const {
    return childrenLayoutBounds(*this, toTarget);
}

// Uses the identity matrix, so the size is in the anchor's own space and does not change when the
// anchor moves.
Rectangle BaseAnchor::groupBounds() const { return m_topLevelAnchor->getTopLevelAnchorBounds(Matrix()); }

const DisplayObject& BaseAnchor::backingClip() const { return *m_parentContainer->backing; }

// ---- rules

void BottomAnchor::onConnected(double, double h) {
    const DisplayObject& k = backingClip();
    // With a backing from 0 to 200 and a group at 150 of height 30, distance is 200 - 180 = 20.
    distance = (k.y() + k.height()) - (m_topLevelAnchor->y() + h);
}

void BottomAnchor::doPostLayout() {
    BaseAnchor::doPostLayout();
    const DisplayObject& k = backingClip();
    // If the backing grew to 300, that distance and height give y = 300 - (20 + 30) = 250.
    m_topLevelAnchor->setY(k.y() + k.height() - (distance + groupBounds().height));
}

void RightAnchor::onConnected(double w, double) {
    const DisplayObject& k = backingClip();
    distance = (k.x() + k.width()) - (m_topLevelAnchor->x() + w);
}

void RightAnchor::doPostLayout() {
    BaseAnchor::doPostLayout();
    const DisplayObject& k = backingClip();
    m_topLevelAnchor->setX(k.x() + k.width() - (distance + groupBounds().width));
}

void VCenterAnchor::doPostLayout() {
    BaseAnchor::doPostLayout();
    const DisplayObject& k = backingClip();
    // A backing at y 10 with height 200 and a group of 50 give 10 + 75 = 85.
    m_topLevelAnchor->setY(k.y() + 0.5 * (k.height() - groupBounds().height));
}

void HCenterAnchor::doPostLayout() {
    BaseAnchor::doPostLayout();
    const DisplayObject& k = backingClip();
    m_topLevelAnchor->setX(k.x() + 0.5 * (k.width() - groupBounds().width));
}

// The group's size plays no part, as the two positions are compared directly: 15 against 5 keeps
// 10.
void TopAnchor::onConnected(double, double) { distance = m_topLevelAnchor->y() - backingClip().y(); }

void TopAnchor::doPostLayout() {
    BaseAnchor::doPostLayout();
    m_topLevelAnchor->setY(backingClip().y() + distance);
}

void LeftAnchor::onConnected(double, double) { distance = m_topLevelAnchor->x() - backingClip().x(); }

void LeftAnchor::doPostLayout() {
    BaseAnchor::doPostLayout();
    m_topLevelAnchor->setX(backingClip().x() + distance);
}

}  // namespace norvo2
