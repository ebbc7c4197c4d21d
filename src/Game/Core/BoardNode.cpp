#include "Game/Core/BoardNode.h"

#include <algorithm>

namespace qrx {

BoardNode* BoardNode::getChildByName(const std::string& n) const {
    for (auto& c : m_children)
        if (c->m_name == n) return c.get();
    return nullptr;
}

int BoardNode::getChildIndex(const BoardNode* c) const {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == c) return static_cast<int>(i);
    return -1;
}

void BoardNode::addChild(const Ptr& c) { addChildAt(c, m_children.size()); }

void BoardNode::addChildAt(const Ptr& c, size_t index) {
    if (!c || c.get() == this) return;
    Ptr keep = c;
    if (keep->m_parent) keep->m_parent->removeChild(keep.get());
    index = std::min(index, m_children.size());
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->m_parent = this;
    keep->m_listed = false;
    dropChangeList();
    markChanged();
}

void BoardNode::removeChild(BoardNode* c) {
    auto it = std::find_if(m_children.begin(), m_children.end(), [c](const Ptr& p) { return p.get() == c; });
    if (it == m_children.end()) return;
    Ptr keep = *it;  // the child may be owned only by us
    dropChangeList();
    m_children.erase(it);
    keep->m_parent = nullptr;
    markChanged();
}

void BoardNode::replaceChild(BoardNode* old, const Ptr& c) {
    if (!old || m_children.empty() || m_children.back().get() != old || !c || c.get() == this || c->m_parent) {
        removeChild(old);
        addChild(c);
        return;
    }
    const Ptr keep = std::move(m_children.back());  // the child may be owned only by us
    dropChangeList();
    m_children.back() = c;
    keep->m_parent = nullptr;
    c->m_parent = this;
    c->m_listed = false;
    markChanged();
}

void BoardNode::markChanged() {
    const uint64_t stamp = s_changeStamp;
    m_changedAt = stamp;
    // Stamped now already: listed and its ancestors stamped with it.
    if (m_subtreeChangedAt == stamp) return;
    m_subtreeChangedAt = stamp;
    markUpwards(stamp);
}

void BoardNode::markMoved() {
    const uint64_t stamp = s_changeStamp;
    m_changedAt = stamp;
    markUpwards(stamp);
}

void BoardNode::markUpwards(uint64_t stamp) {
    for (BoardNode* n = this; BoardNode* p = n->m_parent; n = p) {
        if (p->m_listKept && !n->m_listed) p->listChanged(n);
        // An ancestor already stamped now has had its own ancestors stamped
        // (and itself listed) too.
        if (p->m_subtreeChangedAt == stamp) return;
        p->m_subtreeChangedAt = stamp;
    }
}

// Called for a child not listed yet in a kept change list, for nearly every
// step of a falling tile: the full list and the growth are out of line.
void BoardNode::listChanged(BoardNode* child) {
    auto& list = m_changedChildren;
    if (list.size() >= MAX_LISTED_CHILDREN || list.size() == list.capacity()) [[unlikely]] {
        [](BoardNode & self, BoardNode * c) __attribute__((noinline)) {
            if (self.m_changedChildren.size() >= MAX_LISTED_CHILDREN) {
                self.dropChangeList();
                return;
            }
            c->m_listed = true;
            self.m_changedChildren.push_back(c);
        }
        (*this, child);
        return;
    }
    child->m_listed = true;
    list.push_back(child);
}

void BoardNode::dropChangeList() {
    for (BoardNode* c : m_changedChildren) c->m_listed = false;
    m_changedChildren.clear();
    m_listKept = false;
}

void BoardNode::restartChangeList(uint64_t since) const {
    for (BoardNode* c : m_changedChildren) c->m_listed = false;
    m_changedChildren.clear();
    m_listSince = since;
    m_listKept = m_children.size() >= MIN_LISTING_CHILDREN;
}

void BoardNode::removeFromParent() {
    if (m_parent) m_parent->removeChild(this);
}

void BoardNode::removeAndDisposeChildren() {
    while (!m_children.empty()) {
        Ptr c = m_children.front();
        removeChild(c.get());
        c->disposeNode();
    }
}

void BoardNode::disposeNode() {
    Ptr keep = shared_from_this();
    removeAndDisposeChildren();
    removeFromParent();
}

void BoardNode::localToGlobal(double lx, double ly, double& gx, double& gy) const {
    gx = lx;
    gy = ly;
    for (const BoardNode* n = this; n; n = n->m_parent) {
        gx = gx * n->m_scaleX + n->m_x - n->m_pivotX * n->m_scaleX;
        gy = gy * n->m_scaleY + n->m_y - n->m_pivotY * n->m_scaleY;
    }
}

void BoardNode::globalToLocal(double gx, double gy, double& lx, double& ly) const {
    // Into the parent's space first, down from the root: no list of the chain.
    if (m_parent) m_parent->globalToLocal(gx, gy, gx, gy);
    lx = (gx - m_x + m_pivotX * m_scaleX) / (m_scaleX == 0 ? 1 : m_scaleX);
    ly = (gy - m_y + m_pivotY * m_scaleY) / (m_scaleY == 0 ? 1 : m_scaleY);
}

}  // namespace qrx
