/*
 * Keeps an ordered list of shared children and sends events through the subtree below it. List
 * edits keep the back pointers, the enter-frame listener counts, the kept bounds and the changed
 * marks in step, partly through setParent and markDrawChanged. Child order decides drawing, hit
 * testing and broadcast order alike. Add and remove events run listeners that may edit the same
 * tree, so the code after a dispatch checks again or works on collected targets.
 */
#include "platform/gpu/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/core/NestedScratch.h"
#include "platform/core/ProgrammingError.h"
#include "platform/gpu/GpuStage.h"
#include "platform/gpu/TreeEventListeners.h"

namespace platform::gpu {

DisplayObjectContainer::~DisplayObjectContainer() {
    // Only the back pointers: this tree's listener counts die with it.
    for (auto& c : m_children) {
        // A child held elsewhere outlives this container, so its pointer must not dangle.
        c->m_parent = nullptr;
        // Changes what latestMoveToStage answers, so a matrix kept from before the parent went is
        // not reused.
        c->markMoved();
    }
    // The kept frame targets are matched by root address; a new version stops a later object at
    // the same address from matching them.
    if (m_enterFrameListeners) frameReachChanged();
}

DisplayObject& DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    return addChildAt(std::move(child), numChildren());
}

DisplayObject& DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) throw ProgrammingError("addChild: null child");
    if (child.get() == this) throw ProgrammingError("addChild: an object cannot contain itself");
    if (auto* asContainer = child->asContainer(); asContainer && asContainer->contains(this))
        throw ProgrammingError("addChild: an object cannot contain its ancestor");
    // A present child is only reordered: no events, no parent change. With three children,
    // addChild passes index 3, which is clamped to 2, the last place.
    if (child->parent() == this) {
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return *child;
    }
    // Checked before the child leaves its old parent, so a bad index leaves both trees as they
    // were.
    if (index < 0 || index > numChildren()) throw ProgrammingError("addChildAt: invalid index");
    child->removeFromParent();
    m_children.insert(m_children.begin() + index, child);
    child->setParent(this);
    // setParent moves the listener counts but marks no drawing change and voids no kept bounds;
    // this does both, for the container and its ancestors.
    markDrawChanged();
    // Unheard, an event changes nothing; a listener of the first may add one for the second.
    if (treeEventListeners() > 0) {
        Event added(Event::ADDED, true);
        child->dispatchEvent(added);
    }
    // Asked again because listeners of the first event may have taken this container off the
    // stage.
    if (treeEventListeners() > 0 && stage()) {
        Event toStage(Event::ADDED_TO_STAGE);
        broadcastTo(*child, toStage);
    }
    return *child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose_) {
    const int i = getChildIndex(child);
    return i < 0 ? nullptr : removeChildAt(i, dispose_);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index, bool dispose_) {
    if (index < 0 || index >= numChildren()) throw ProgrammingError("removeChildAt: invalid index");
    // This reference keeps the child alive through the listeners and the erase, until the caller
    // gets it.
    auto child = m_children[index];
    // Sent while the child is still linked, so propagationParent still leads to this container and
    // stage() still finds the stage.
    if (treeEventListeners() > 0) {
        Event removed(Event::REMOVED, true);
        child->dispatchEvent(removed);
    }
    if (treeEventListeners() > 0 && stage()) {
        Event fromStage(Event::REMOVED_FROM_STAGE);
        broadcastTo(*child, fromStage);
    }
    // Listeners may have moved it already; mostly it is still where it was
    // (an effect layer holds many children: no second walk for it).
    auto it = index < numChildren() && m_children[index] == child
                  ? m_children.begin() + index
                  : std::find(m_children.begin(), m_children.end(), child);
    // When a listener already took the child out, its parent is left alone, since it may have a
    // new one; disposal still follows.
    if (it != m_children.end()) {
        m_children.erase(it);
        child->setParent(nullptr);
        markDrawChanged();
    }
    if (dispose_) child->dispose();
    return child;
}

// The end is inclusive, and a negative or too large one means the last child. Each removal shifts
// the rest down, so the same index is removed repeatedly: with five children, 1 to 3 leaves the
// first and the last. The size is asked each round because listeners may shrink the list.
void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose_) {
    if (end < 0 || end >= numChildren()) end = numChildren() - 1;
    for (int i = begin; i <= end && begin < numChildren(); ++i) removeChildAt(begin, dispose_);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    // Negative indexes count from the end: with four children, -1 gives index 3, while -5 gives -1
    // and so null.
    if (index < 0) index += numChildren();
    if (index < 0 || index >= numChildren()) return nullptr;
    return m_children[index];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& n) const {
    for (auto& c : m_children)
        if (c->name() == n) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child) return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    const int old = getChildIndex(child);
    if (old < 0) throw ProgrammingError("setChildIndex: not a child");
    if (index < 0 || index >= numChildren()) throw ProgrammingError("setChildIndex: invalid index");
    if (old == index) return;
    auto keep = m_children[old];
    m_children.erase(m_children.begin() + old);
    // The index is the final position, counted after the erase: moving A to 2 in A, B, C, D gives
    // B, C, A, D.
    m_children.insert(m_children.begin() + index, keep);
    // The listener counts stay the same, but the kept frame targets are in child order and must be
    // collected again.
    if (keep->m_enterFrameListeners) frameReachChanged();
    markDrawChanged();
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    const int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) throw ProgrammingError("swapChildren: not a child");
    if (ia == ib) return;
    std::swap(m_children[ia], m_children[ib]);
    if (a->m_enterFrameListeners || b->m_enterFrameListeners) frameReachChanged();
    markDrawChanged();
}

bool DisplayObjectContainer::contains(const DisplayObject* o) const {
    for (; o; o = o->parent())
        if (o == this) return true;
    return false;
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* target) const {
    // An empty container is a zero-sized rectangle at its own origin, expressed in the target's
    // space.
    if (m_children.empty()) {
        const Point p = getTransformationMatrix(target).transform(0, 0);
        return {p.x, p.y, 0, 0};
    }
    Rectangle r = m_children[0]->getBounds(target);
    for (size_t i = 1; i < m_children.size(); ++i) r = r.unite(m_children[i]->getBounds(target));
    return r;
}

Rectangle DisplayObjectContainer::keptBounds() const {
    if (m_boundsKept) return m_keptBounds;
    const Rectangle r = getBounds(this);
    // Bounds are kept only if every descendant could be flagged; otherwise each call works them
    // out afresh.
    if (flagKeptBounds()) {
        m_keptBounds = r;
        m_boundsKept = true;
    }
    return r;
}

bool DisplayObjectContainer::flagKeptBounds() const {
    for (const auto& c : m_children) {
        // An untracked object may change without marking it, so bounds including it cannot be
        // kept. Flags set before this return cost only a later walk that clears them.
        if (!c->m_drawTracked) return false;
        c->m_inKeptBounds = true;
        if (auto* sub = c->asContainer(); sub && !sub->flagKeptBounds()) return false;
    }
    return true;
}

DisplayObject* DisplayObjectContainer::hitTest(const Point& local, bool forTouch) {
    if (forTouch && (!visible() || !touchable())) return nullptr;
    // Last to first, because later children are drawn over earlier ones. The container itself is
    // never the hit.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        auto& c = *it;
        if (!c->visible() && forTouch) continue;
        // Takes the point into the child's space: for an unrotated child at x 10 with scale 2 and
        // no pivot, 30 becomes 10.
        const Point p = c->transformationMatrix().inverted().transform(local);
        if (DisplayObject* hit = c->hitTest(p, forTouch)) return hit;
    }
    return nullptr;
}

void DisplayObjectContainer::render(Painter& painter) {
    // Drawing never changes the tree (no render sends events or moves
    // objects), so the children are walked in place, without holding each.
    for (const auto& c : m_children) renderChild(painter, *c);
}

void DisplayObjectContainer::dispose() {
    // Walks a copy, since a child's dispose may change the list.
    for (auto& c : std::vector<std::shared_ptr<DisplayObject>>(m_children)) c->dispose();
    DisplayObject::dispose();
}

void DisplayObjectContainer::broadcastEvent(Event& e) { broadcastTo(*this, e); }

namespace {
struct BroadcastScratch {
    std::vector<std::shared_ptr<EventDispatcher>> targets;
    std::vector<DisplayObject*> stack;
    std::vector<std::shared_ptr<Event>> copies;
    void clear() {
        targets.clear();
        stack.clear();
        copies.clear();
    }
};

/// The frame broadcast's last targets from one root, held weakly: the walk
/// is done again only when the reach changes (see frameReachVersion).
struct FrameReach {
    const DisplayObject* root = nullptr;
    uint64_t version = 0;
    std::vector<std::weak_ptr<EventDispatcher>> targets;
};
FrameReach& frameReach() {
    static FrameReach r;
    return r;
}
}  // namespace

void DisplayObjectContainer::broadcastTo(DisplayObject& o, Event& e) {
    // The frame event skips subtrees where nothing listens for it.
    const bool enterFrame = e.type() == EnterFrameEvent::ENTER_FRAME;
    if (enterFrame && o.m_enterFrameListeners == 0) return;
    // Collect first: listeners may change the tree. The lists are kept per
    // nesting level (a listener may add or remove objects, which broadcasts).
    const NestedScratch<BroadcastScratch> scratch;
    auto& targets = scratch->targets;
    auto& reach = frameReach();
    if (enterFrame && reach.root == &o && reach.version == frameReachVersion()) {
        // Targets that died since the walk no longer lock and are skipped.
        for (const auto& t : reach.targets)
            if (auto sp = t.lock()) targets.push_back(std::move(sp));
    } else {
        auto& stack = scratch->stack;
        stack.push_back(&o);
        while (!stack.empty()) {
            DisplayObject* cur = stack.back();
            stack.pop_back();
            if (enterFrame ? cur->m_ownEnterFrameListeners > 0 : cur->hasEventListener(e.type())) {
                if (auto sp = cur->weak_from_this().lock()) targets.push_back(sp);
            }
            // Children are pushed in reverse so the first is popped first, giving parents before
            // children: a root holding A (with child A1) and B yields root, A, A1, B.
            if (auto* c = cur->asContainer())
                for (auto it = c->m_children.rbegin(); it != c->m_children.rend(); ++it)
                    if (!enterFrame || (*it)->m_enterFrameListeners > 0) stack.push_back(it->get());
        }
        // Stored before any listener runs, so a change made by a listener raises the version and
        // voids this list.
        if (enterFrame) {
            reach.root = &o;
            reach.version = frameReachVersion();
            reach.targets.assign(targets.begin(), targets.end());
        }
    }
    if (targets.empty()) return;
    // Every target gets an event no listener before it touched: copies of
    // the untouched event for all but the first, which gets the event itself
    // (mostly the only one: the frame reaches one listener a frame).
    auto& copies = scratch->copies;
    // Cloned before the first dispatch, while the event is untouched; target i takes copy i - 1.
    // The strong references keep targets alive, so one removed by an earlier listener still gets
    // its event.
    for (size_t i = 1; i < targets.size(); ++i) copies.push_back(e.clone());
    targets[0]->dispatchEvent(e);
    for (size_t i = 1; i < targets.size(); ++i) targets[i]->dispatchEvent(*copies[i - 1]);
}

}  // namespace platform::gpu
