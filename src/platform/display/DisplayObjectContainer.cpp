#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/display/Stage.h"

namespace platform {

namespace {
void dispatchStageEvent(DisplayObject& o, const char* type) {
    // Parent first, then children (the runtime's order), on a snapshot.
    Event e(type);
    o.dispatchEvent(e);
    if (auto* c = o.asContainer()) {
        auto kids = c->children();
        for (auto& k : kids) dispatchStageEvent(*k, type);
    }
}
uint64_t& childListCounter() {
    static uint64_t r = 1;
    return r;
}

/// Every change of a child list: the display's revision and the child lists'.
void childListChanged() {
    ++childListCounter();
    DisplayObject::touchDisplay();
}
}  // namespace

// Declared where it is read (Stage.cpp): increases whenever any container's
// child list changes (a child added, removed or moved), so while it stands
// every tree keeps its shape.
uint64_t childListRevision() { return childListCounter(); }

DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : m_children) {
        if (c->m_parent == this) {
            c->m_parent = nullptr;
            c->setStageRecursive(nullptr);
        }
    }
}

void DisplayObjectContainer::checkIndex(int index, int limit) const {
    if (index < 0 || index > limit) {
        throw ProgrammingError("child index " + std::to_string(index) + " out of bounds (0.." + std::to_string(limit) +
                               ")");
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    if (!child) throw ProgrammingError("addChild: null child");
    int n = numChildren();
    if (child->m_parent == this && getChildIndex(child.get()) >= 0) n -= 1;
    return addChildAt(std::move(child), n);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) throw ProgrammingError("addChildAt: null child");
    if (child.get() == this) throw ProgrammingError("an object cannot be added as a child of itself");
    if (auto* c = child->asContainer(); c && c->contains(this)) {
        throw ProgrammingError("an object cannot be added as a child of one of its own children");
    }
    if (child->m_parent == this) {
        auto it = std::find(m_children.begin(), m_children.end(), child);
        if (it != m_children.end()) {
            // Already ours: a move, no events.
            checkIndex(index, numChildren() - 1);
            m_children.erase(it);
            m_children.insert(m_children.begin() + index, child);
            childListChanged();
            return child;
        }
        child->m_parent = nullptr;  // provisional parent of an object under construction
    }
    if (child->m_parent) {
        DisplayObjectContainer* old = child->m_parent;
        old->removeChild(child.get());
    }
    checkIndex(index, numChildren());
    insertChild(child, index);
    return child;
}

void DisplayObjectContainer::insertChild(std::shared_ptr<DisplayObject> child, int index) {
    m_children.insert(m_children.begin() + index, child);
    child->m_parent = this;
    childListChanged();
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    if (m_stage && child->m_parent == this) {
        child->setStageRecursive(m_stage);
        dispatchStageEvent(*child, Event::ADDED_TO_STAGE);
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::detachAt(int index) {
    std::shared_ptr<DisplayObject> child = m_children[index];
    // The runtime tells the child before it leaves.
    Event removed(Event::REMOVED, true);
    child->dispatchEvent(removed);
    if (child->m_stage) dispatchStageEvent(*child, Event::REMOVED_FROM_STAGE);
    // Listeners may have moved it already.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) {
        m_children.erase(it);
        child->m_parent = nullptr;
        child->setStageRecursive(nullptr);
    }
    childListChanged();
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child) {
    int i = getChildIndex(child);
    if (i < 0) throw ProgrammingError("removeChild: the object is not a child of \"" + name() + "\"");
    return detachAt(i);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    checkIndex(index, numChildren() - 1);
    return detachAt(index);
}

void DisplayObjectContainer::removeChildren(int begin, int end) {
    if (end < 0 || end >= numChildren()) end = numChildren() - 1;
    if (begin < 0 || begin > end + 1) throw ProgrammingError("removeChildren: range out of bounds");
    for (int i = end; i >= begin; --i) {
        if (i < numChildren()) detachAt(i);
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    checkIndex(index, numChildren() - 1);
    return m_children[index];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int i = getChildIndex(child);
    if (i < 0) throw ProgrammingError("setChildIndex: the object is not a child of \"" + name() + "\"");
    checkIndex(index, numChildren() - 1);
    auto c = m_children[i];
    m_children.erase(m_children.begin() + i);
    m_children.insert(m_children.begin() + index, c);
    childListChanged();
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    int i = getChildIndex(a), j = getChildIndex(b);
    if (i < 0 || j < 0) throw ProgrammingError("swapChildren: the object is not a child of \"" + name() + "\"");
    swapChildrenAt(i, j);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    checkIndex(a, numChildren() - 1);
    checkIndex(b, numChildren() - 1);
    std::swap(m_children[a], m_children[b]);
    childListChanged();
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& n) const {
    for (auto& c : m_children) {
        if (c->name() == n) return c;
    }
    return nullptr;
}

bool DisplayObjectContainer::contains(const DisplayObject* o) const {
    for (const DisplayObject* p = o; p; p = p->parent()) {
        if (p == this) return true;
    }
    return false;
}

Rectangle DisplayObjectContainer::boundsThrough(const Matrix& toTarget, bool withStrokes) const {
    if (scrollRect()) {
        return toTarget.transformRect(Rectangle(0, 0, scrollRect()->width, scrollRect()->height));
    }
    Rectangle own = contentBounds(withStrokes);
    Rectangle r = own.isEmpty() ? Rectangle() : toTarget.transformRect(own);
    bool any = !own.isEmpty();
    for (auto& c : m_children) {
        Rectangle cb = c->boundsThrough(Matrix::product(c->transformMatrix(), toTarget), withStrokes);
        if (cb.isEmpty()) continue;
        r = any ? r.unionWith(cb) : cb;
        any = true;
    }
    if (!any) {
        Point p = toTarget.transformPoint({0, 0});
        return {p.x, p.y, 0, 0};
    }
    return r;
}

bool DisplayObjectContainer::hitTestLocal(double lx, double ly, bool shapeFlag) const {
    if (auto& sr = scrollRect()) {
        if (lx < 0 || ly < 0 || lx >= sr->width || ly >= sr->height) return false;
        lx += sr->x;
        ly += sr->y;
    }
    if (mask()) {
        Point g = localToGlobal({lx, ly});
        Point ml = mask()->globalToLocal(g);
        if (!mask()->hitTestLocal(ml.x, ml.y, true)) return false;
    }
    if (hitTestContent(lx, ly, shapeFlag)) return true;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        const auto& c = *it;
        if (!c->visible()) continue;
        Point p = c->transformMatrix().inverted().transformPoint({lx, ly});
        if (c->hitTestLocal(p.x, p.y, shapeFlag)) return true;
    }
    return false;
}

}  // namespace platform
