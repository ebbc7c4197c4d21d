/*
 * Places entries one after another along one axis, starting at 0. The vector m_listItems sets the
 * order, not the child list. Adding, removing and sorting end in restack, which works out the
 * positions again from the entries' current sizes.
 */
#include "norvo2/rad/lists/StackList.h"

#include <algorithm>

namespace norvo2 {

StackList::StackList(bool vertical) : m_vertical(vertical) {
    declareMember("backing", backing);
    backing = getChildByName("backing");
}

void StackList::addItem(const std::shared_ptr<BaseUI>& item) {
    if (!item || std::find(m_listItems.begin(), m_listItems.end(), item) != m_listItems.end()) return;
    m_listItems.push_back(item);
    addChild(item);
    if (m_sortFunction) sort();
    restack();
}

void StackList::removeItem(const std::shared_ptr<BaseUI>& item, bool destroy) {
    auto it = std::find(m_listItems.begin(), m_listItems.end(), item);
    if (it == m_listItems.end()) return;
    m_listItems.erase(it);
    if (item->parent() == this) removeChild(item.get());
    if (destroy) item->destroy();
    restack();
}

void StackList::clear() {
    // Walks a copy, so an entry's destroy may change m_listItems without breaking the loop.
    auto items = m_listItems;
    for (auto& i : items) {
        i->destroy();
        if (i->parent() == this) removeChild(i.get());
    }
    m_listItems.clear();
}

void StackList::sort() {
    if (!m_sortFunction) return;
    // Stable: entries that compare equal keep their present order.
    std::stable_sort(m_listItems.begin(), m_listItems.end(),
                     [this](const auto& a, const auto& b) { return m_sortFunction(*a, *b) < 0; });
    restack();
}

void StackList::doLayout() {
    if (backing && backing->parent()) backing->parent()->removeChild(backing.get());
}

void StackList::restack() {
    // Heights 20, 30 and 10 with padding 5 give y 0, 25 and 60.
    double extent = 0;
    for (auto& i : m_listItems) {
        if (m_vertical) {
            i->setY(extent);
            extent += i->height() + m_padding;
        } else {
            i->setX(extent);
            extent += i->width() + m_padding;
        }
    }
}

}  // namespace norvo2
