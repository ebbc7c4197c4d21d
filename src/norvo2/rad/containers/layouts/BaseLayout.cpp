/*
 * Places children in a row or column, keeping the gaps they had in the art while their sizes
 * change. The base constructor makes one record per child, shared by a lookup map and a sorted
 * list; the row and column constructors then sort the list and store the gaps, and stack replays
 * them on each doLayout. An Axis value supplies the accessors, so one routine serves both
 * directions. The centring and left-aligning kinds run the plain stacking first and correct a
 * position afterwards.
 */
#include "norvo2/rad/containers/layouts/BaseLayout.h"
#include "platform/core/TypeCast.h"

#include <algorithm>
#include <limits>

#include "norvo2/rad/containers/LayoutBounds.h"
#include "norvo2/rad/containers/anchors/BaseAnchor.h"
#include "norvo2/rad/util/QuiUtil.h"

namespace norvo2 {

using platform::DisplayObject;
using platform::Matrix;
using platform::Rectangle;

BaseLayout::BaseLayout() {
    BaseAnchor::rejectAnchorChildren(*this);
    for (auto& child : children()) {
        auto rec = std::make_shared<SpacingData>(child);
        m_objectToDataMap[child.get()] = rec;
        m_sortedChildren.push_back(rec);
    }
}

int BaseLayout::sortingFunction(const SpacingData&, const SpacingData&) const {
    throw platform::ProgrammingError("Must override sortingFunction in BaseLayout");
}

void BaseLayout::sortRecords() {
    if (m_sortedChildren.size() < 2) return;
    std::stable_sort(m_sortedChildren.begin(), m_sortedChildren.end(),
                     [this](const auto& a, const auto& b) { return sortingFunction(*a, *b) < 0; });
}

double BaseLayout::childWidth(const DisplayObject& c) const {
    return norvo2::layoutBoundsThrough(c, c.transformMatrix()).width;
}

double BaseLayout::childHeight(const DisplayObject& c) const {
    return norvo2::layoutBoundsThrough(c, c.transformMatrix()).height;
}

void BaseLayout::destroy() {
    for (auto& r : m_sortedChildren) r->destroy();
    m_sortedChildren.clear();
    m_objectToDataMap.clear();
    m_removedObjectsToDataMap.clear();
    auto kids = children();
    for (auto& k : kids)
        if (auto* b = dynamic_cast<BaseUI*>(k.get())) b->destroy();
    BaseUI::destroy();
}

void BaseLayout::getNamedInstances(NamedInstances& map) { QuiUtil::getNamedInstances(*this, map); }

void BaseLayout::removeItem(const std::shared_ptr<DisplayObject>& child) {
    auto it = m_objectToDataMap.find(child.get());
    if (it == m_objectToDataMap.end()) return;
    // The record stays in m_objectToDataMap and m_sortedChildren, so the child keeps its slot and
    // gap for a later addItem.
    m_removedObjectsToDataMap[child.get()] = it->second;
    if (child->parent() == this) removeChild(child.get());
}

void BaseLayout::addItem(const std::shared_ptr<DisplayObject>& child) {
    auto it = m_removedObjectsToDataMap.find(child.get());
    // Takes back only children that removeItem recorded; the slot comes from m_sortedChildren, not
    // from the new child index.
    if (it == m_removedObjectsToDataMap.end() || !m_objectToDataMap.count(child.get())) return;
    m_removedObjectsToDataMap.erase(it);
    addChild(child);
}

void BaseLayout::doLayout() {
    throw platform::ProgrammingError("BaseLayout.doLayout must be implemented in subclasses");
}

Rectangle BaseLayout::layoutBoundsThrough(const Matrix& toTarget) const {
    return childrenLayoutBounds(*this, toTarget);
}

const BaseLayout::Axis BaseLayout::HORIZONTAL{&DisplayObject::x, &DisplayObject::setX, &BaseLayout::childWidth,
                                              &SpacingData::left};
const BaseLayout::Axis BaseLayout::VERTICAL{&DisplayObject::y, &DisplayObject::setY, &BaseLayout::childHeight,
                                            &SpacingData::top};

// Call this from a derived constructor: while BaseLayout itself is being built, the virtual
// sortingFunction still resolves to the throwing version.
void BaseLayout::recordGaps(const Axis& axis) {
    sortRecords();
    const DisplayObject* prev = nullptr;
    for (auto& r : m_sortedChildren) {
        const DisplayObject& c = *r->object();
        // Children at 10 (width 50) and 80 get gaps 10 and 80 - 60 = 20; an overlap gives a
        // negative gap.
        const double at = (c.*axis.position)();
        (*r).*axis.gap = prev ? at - ((prev->*axis.position)() + (this->*axis.extent)(*prev)) : at;
        prev = &c;
    }
}

void BaseLayout::stack(const Axis& axis) {
    double p = 0;
    bool first = true;
    for (auto& r : m_sortedChildren) {
        const auto& c = r->object();
        if (!c || isTakenOut(c.get())) continue;
        // The first child present takes the front record's gap, so the row starts at the same
        // place when the front one is taken out.
        const double g = first ? (*m_sortedChildren.front()).*axis.gap : (*r).*axis.gap;
        first = false;
        // Comes before placing and measuring, because a child's layout can change its size and
        // even its own position.
        if (auto* l = platform::typeCast<ILayout>(c.get())) l->doLayout();
        ((*c).*axis.setPosition)(g + p);
        // With gaps 10 and 20, a first child now 70 wide ends at 80 and puts the next at 100.
        p = ((*c).*axis.position)() + (this->*axis.extent)(*c);
    }
}

// ---- HLayout

HLayout::HLayout() { recordGaps(HORIZONTAL); }

int HLayout::sortingFunction(const SpacingData& a, const SpacingData& b) const {
    return static_cast<int>(a.object()->x() - b.object()->x());
}

void HLayout::doLayout() { stack(HORIZONTAL); }

// An x of 100 and a width of 60 give a centre of 130; at width 100 doLayout then sets x to 80.
HCenterLayout::HCenterLayout() { m_center = x() + 0.5 * layoutBoundsThrough(Matrix()).width; }

void HCenterLayout::doLayout() {
    HLayout::doLayout();
    setX(m_center - 0.5 * layoutBoundsThrough(Matrix()).width);
}

// ---- VLayout

VLayout::VLayout() { recordGaps(VERTICAL); }

int VLayout::sortingFunction(const SpacingData& a, const SpacingData& b) const {
    return static_cast<int>(a.object()->y() - b.object()->y());
}

void VLayout::doLayout() { stack(VERTICAL); }

VCenterLayout::VCenterLayout() { m_center = y() + 0.5 * layoutBoundsThrough(Matrix()).height; }

void VCenterLayout::doLayout() {
    VLayout::doLayout();
    setY(m_center - 0.5 * layoutBoundsThrough(Matrix()).height);
}

VLeftLayout::VLeftLayout() {
    m_originalMinX = std::numeric_limits<double>::infinity();
    for (auto& c : children()) m_originalMinX = std::min(m_originalMinX, c->x());
    // With no children the search would leave infinity here.
    if (children().empty()) m_originalMinX = 0;
}

void VLeftLayout::doLayout() {
    VLayout::doLayout();
    double m = std::numeric_limits<double>::infinity();
    bool any = false;
    for (auto& r : m_sortedChildren)
        if (r->object() && !isTakenOut(r->object().get())) {
            m = std::min(m, r->object()->x());
            any = true;
        }
    if (!any) return;
    // Shifts the children present by one amount, so offsets between them stay: an original minimum
    // of 5 and a present one of 12 move each by -7.
    for (auto& r : m_sortedChildren)
        if (r->object() && !isTakenOut(r->object().get())) r->object()->setX(r->object()->x() + m_originalMinX - m);
}

}  // namespace norvo2
