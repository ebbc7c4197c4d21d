/*
 * Shows one page of a longer list as a grid, creating an entry's display object only when it first
 * reaches the page. m_items holds all entries and m_displayedItems the current page. Navigation by
 * buttons, scroll bar or search goes through setCurrentIndex to setSize, which rebuilds the page
 * and then refreshes the controls and positions. m_currentIndex counts steps of unit() entries,
 * not single entries.
 */
#include "norvo2/rad/lists/GridSkipList.h"

#include <algorithm>
#include <cmath>

namespace norvo2 {

using platform::DisplayObject;

GridSkipList::GridSkipList() {
    declareMember("backing", backing);
    backing = getChildByName("backing");
}

void GridSkipList::init() {
    // Only a direct child serves as backing. Its size becomes the fixed grid area and it is then
    // removed, so a second call returns here.
    if (!backing || backing->parent() != this) return;
    m_fixedWidth = backing->width();
    m_fixedHeight = backing->height();
    removeChild(backing.get());
    backing.reset();
}

void GridSkipList::setCurrentIndex(int i) {
    // A list shorter than a page makes the limit negative; setSize raises that to 0.
    m_currentIndex = std::min(i, count() - m_width * m_height);
    setSize(m_width, m_height);
}

void GridSkipList::seekToItemByListItem(const std::shared_ptr<ListItem>& item) {
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end()) return;
    setCurrentIndex(static_cast<int>(it - m_items.begin()) / m_height);
}

const std::vector<std::shared_ptr<DisplayObject>>& GridSkipList::items() {
    // The returned vector is shared with displayedItems(), so the next call of either overwrites
    // it. Entries whose object has not been generated are missing.
    m_externalItems.clear();
    for (auto& e : m_items)
        if (e->item) m_externalItems.push_back(e->item);
    return m_externalItems;
}

const std::vector<std::shared_ptr<DisplayObject>>& GridSkipList::displayedItems() {
    m_externalItems.clear();
    for (auto& e : m_displayedItems)
        if (e->item) m_externalItems.push_back(e->item);
    return m_externalItems;
}

void GridSkipList::setSize(int columns, int rows) {
    for (auto& e : m_displayedItems)
        if (e->item && e->item->parent() == this) removeChild(e->item.get());
    m_displayedItems.clear();
    const int u = unit(m_horizDisplay, columns, rows), P = columns * rows, N = count();
    // Pulls the index back when the page would run past the end. With 20 entries in a 3 by 3 grid
    // and u at 3, index 5 needs 15 + 9 = 24; steps rounds up to 7, the index becomes 4, and
    // entries 12 to 19 are shown.
    if (m_currentIndex * u + P > N && u > 0) {
        int steps = (N + u - 1) / u;
        m_currentIndex = steps - (m_horizDisplay ? columns : rows);
    }
    // A list with fewer steps than the grid has lines gives a negative index above.
    if (m_currentIndex < 0) m_currentIndex = 0;
    const int first = m_currentIndex * u;
    for (int k = first; k < std::min(first + P, N); ++k) {
        auto& e = m_items[k];
        // Generation happens here and not on adding, so entries that never reach a page never run
        // their factory.
        e->generateItem();
        if (e->item) addChild(e->item);
        m_displayedItems.push_back(e);
    }
    // The new size must be stored before the two updates, which read it from these fields.
    m_width = columns;
    m_height = rows;
    updateButtons();
    updateDisplay();
}

void GridSkipList::updateButtons() {
    const int N = count(), u = unit(m_horizDisplay, m_width, m_height);
    const bool back = m_currentIndex > 0 && m_enabled;
    // Forward stays on while more than a page remains from the first shown entry. With 20 entries,
    // steps of 3 and 9 cells, index 3 leaves 11 and enables it; index 4 leaves 8 and disables it.
    const bool forward = N - m_currentIndex * u > m_width * m_height && m_enabled;
    for (Pair* p : {&m_scroll, &m_page, &m_ends})
        if (p->bound()) {
            p->back->setEnabled(back);
            p->forward->setEnabled(forward);
        }
    if (m_scrollBar) {
        const int divisor = N - (m_horizDisplay ? m_width : m_height);
        // The test avoids dividing by zero and keeps the bar at 0 when there is nothing to scroll.
        m_scrollBar->setPosition(divisor > 0 ? static_cast<double>(m_currentIndex) / divisor : 0);
    }
}

void GridSkipList::bindPair(Pair& p, std::shared_ptr<QButton> forward, std::shared_ptr<QButton> back,
                            std::function<int()> fwd, std::function<int()> bwd) {
    p.forward = std::move(forward);
    p.back = std::move(back);
    // The target functions run at release, not at binding, so they see the index and size of that
    // moment. They may return an index out of range, since setCurrentIndex and setSize limit it.
    if (p.forward)
        p.forwardConn = p.forward->addEventListener(QButtonEvent::RELEASE,
                                                    [this, fwd](platform::Event&) { setCurrentIndex(fwd()); });
    if (p.back)
        p.backConn =
            p.back->addEventListener(QButtonEvent::RELEASE, [this, bwd](platform::Event&) { setCurrentIndex(bwd()); });
    updateButtons();
}

void GridSkipList::setFirstLastButtons(std::shared_ptr<QButton> end, std::shared_ptr<QButton> start) {
    // The end target lies past the last page on purpose: with 20 entries in a 3 by 3 grid and
    // steps of 3, 19 is cut to 11 and then to 4.
    bindPair(
        m_ends, std::move(end), std::move(start), [this] { return count() - 1; }, [] { return 0; });
}

void GridSkipList::setPageButtons(std::shared_ptr<QButton> forward, std::shared_ptr<QButton> back) {
    bindPair(
        m_page, std::move(forward), std::move(back), [this] { return m_currentIndex + m_width; },
        [this] { return m_currentIndex - m_width; });
}

void GridSkipList::setScrollButtons(std::shared_ptr<QButton> forward, std::shared_ptr<QButton> back) {
    bindPair(
        m_scroll, std::move(forward), std::move(back),
        [this] { return m_currentIndex + unit(m_horizDisplay, m_width, m_height); },
        [this] { return m_currentIndex - unit(m_horizDisplay, m_width, m_height); });
}

void GridSkipList::setScrollBar(std::shared_ptr<BaseScrollBar> bar) {
    m_scrollBar = std::move(bar);
    if (!m_scrollBar) return;
    m_barConn = m_scrollBar->addEventListener(platform::Event::CHANGE, [this](platform::Event&) {
        const int span = count() - (m_horizDisplay ? m_width : m_height);
        // Rounds to the nearest index: over a span of 6, position 0.4 gives 2 and 0.45 gives 3.
        setCurrentIndex(static_cast<int>(std::floor(m_scrollBar->position() * span + 0.5)));
    });
}

void GridSkipList::removeScrollButtons() {
    for (Pair* p : {&m_scroll, &m_page, &m_ends}) {
        if (!p->bound()) continue;
        // Disabled before release, because updateButtons can no longer reach the buttons once the
        // pair is empty.
        p->forward->setEnabled(false);
        p->back->setEnabled(false);
        p->forwardConn.disconnect();
        p->backConn.disconnect();
        p->forward.reset();
        p->back.reset();
    }
}

void GridSkipList::clear(bool destroy) {
    // Objects are detached while the page list still names them. The grid size is kept, so entries
    // added later fill a page of the same shape.
    for (auto& e : m_displayedItems)
        if (e->item && e->item->parent() == this) removeChild(e->item.get());
    if (destroy)
        for (auto& e : m_displayedItems) e->destroy();
    m_items.clear();
    m_displayedItems.clear();
    m_currentIndex = 0;
    updateButtons();
}

std::shared_ptr<ListItem> GridSkipList::addItemLazy(ListItem::Factory factory, std::any data) {
    auto e = std::make_shared<ListItem>(std::move(factory), std::move(data));
    addListItem(e);
    return e;
}

void GridSkipList::addListItem(const std::shared_ptr<ListItem>& item) {
    // Tested before the entry is stored: in a 3 by 3 grid the first nine entries appear at once,
    // while the tenth is only stored and generated when a page reaches it.
    if (count() < m_width * m_height) {
        item->generateItem();
        if (item->item) addChild(item->item);
        m_displayedItems.push_back(item);
    }
    m_items.push_back(item);
    updateButtons();
    updateDisplay();
}

void GridSkipList::sort(const std::function<int(const ListItem&, const ListItem&)>& compare) {
    if (m_displayedItems.empty()) return;
    // Remembered before sorting, because its position is about to change.
    auto first = m_displayedItems.front();
    // Entries that compare equal keep their present order.
    std::stable_sort(m_items.begin(), m_items.end(), [&](const auto& a, const auto& b) { return compare(*a, *b) < 0; });
    auto it = std::find(m_items.begin(), m_items.end(), first);
    setCurrentIndex(static_cast<int>(it - m_items.begin()));
}

std::shared_ptr<ListItem> GridSkipList::gotoItemByFindFunction(const std::function<bool(const std::any&)>& test) {
    // The test sees each entry's data, so entries not yet generated are found too. The first match
    // wins, and without one the page stays as it is.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (test(m_items[i]->data)) {
            auto e = m_items[i];
            setCurrentIndex(static_cast<int>(i));
            return e;
        }
    return nullptr;
}

void GridSkipList::updateDisplay() {
    double x = 0, y = 0;
    int k = 0;
    for (auto& e : m_displayedItems) {
        // k counts from 1, so a remainder of 0 marks the last cell of a line. Across, with 3
        // columns, the third entry sends x back to 0 and y down.
        ++k;
        if (!e->item) continue;
        auto& o = *e->item;
        o.setX(x);
        o.setY(y);
        if (m_horizDisplay) {
            if (k % m_width == 0) {
                x = 0;
                y += m_fixedWidth > 0 ? m_fixedHeight / m_height : o.height();
            } else {
                // With a fixed area 300 wide and 3 columns, the cells start at 0, 100 and 200;
                // without a backing, each object's own width sets the next x.
                x += m_fixedWidth > 0 ? m_fixedWidth / m_width : o.width();
            }
        } else {
            // Filling downwards, a column ends after m_height entries and the next begins at the
            // top.
            if (k % m_height == 0) {
                y = 0;
                x += m_fixedWidth > 0 ? m_fixedWidth / m_width : o.width();
            } else {
                y += m_fixedHeight > 0 ? m_fixedHeight / m_height : o.height();
            }
        }
    }
}

void GridSkipList::setEnabled(bool v) {
    // Set first, because updateButtons combines the flag with the scroll position: enabling the
    // list still leaves the back buttons off at index 0.
    m_enabled = v;
    updateButtons();
    // Reaches just the entries on the current page, and of those the ones that are BaseUI.
    for (auto& e : m_displayedItems)
        if (auto* b = dynamic_cast<BaseUI*>(e->item.get())) b->setEnabled(v);
}

}  // namespace norvo2
