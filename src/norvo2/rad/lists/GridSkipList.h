#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "norvo2/rad/BaseUI.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/lists/ListItem.h"
#include "norvo2/rad/scrollbars/BaseScrollBar.h"
#include "platform/core/Connection.h"

namespace norvo2 {

/// One page of a long list as a grid of W columns x H rows; entries get
/// their display objects only when a page that shows them is laid out.
class GridSkipList : public BaseUI {
public:
    GridSkipList();

    std::shared_ptr<platform::DisplayObject> backing;
    /// All entries, in list order; callers may remove entries and call setSize to re-page.
    std::vector<std::shared_ptr<ListItem>> m_items;

    /// Takes the backing's size as the fixed sizes and detaches it.
    void init();
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int i);
    void seekToItemByListItem(const std::shared_ptr<ListItem>& item);
    /// The made display objects of all entries, in list order (one shared list).
    const std::vector<std::shared_ptr<platform::DisplayObject>>& items();
    /// The same for the shown page; the same list object as items().
    const std::vector<std::shared_ptr<platform::DisplayObject>>& displayedItems();
    void setSize(int columns, int rows);
    void setFixedWidth(double w) { m_fixedWidth = w; }
    void setFixedHeight(double h) { m_fixedHeight = h; }
    void setFirstLastButtons(std::shared_ptr<QButton> end, std::shared_ptr<QButton> start);
    void setPageButtons(std::shared_ptr<QButton> forward, std::shared_ptr<QButton> back);
    void setScrollButtons(std::shared_ptr<QButton> forward, std::shared_ptr<QButton> back);
    void setScrollBar(std::shared_ptr<BaseScrollBar> bar);
    void removeScrollButtons();
    /// Stores the index unchanged: no clamping, no layout.
    void forceStartAtIndex(int i) { m_currentIndex = i; }
    void clear(bool destroy = true);
    std::shared_ptr<ListItem> addItemLazy(ListItem::Factory factory, std::any data = {});
    void addListItem(const std::shared_ptr<ListItem>& item);
    void sort(const std::function<int(const ListItem&, const ListItem&)>& compare);
    std::shared_ptr<ListItem> gotoItemByFindFunction(const std::function<bool(const std::any&)>& test);
    void updateDisplay();
    void setEnabled(bool v) override;
    void displayHorizontally() { m_horizDisplay = true; }
    void displayVertically() { m_horizDisplay = false; }
    int elementsWidth() const { return m_width; }
    int elementsHeight() const { return m_height; }

private:
    struct Pair {
        std::shared_ptr<QButton> forward, back;
        platform::ScopedConnection forwardConn, backConn;
        bool bound() const { return forward && back; }
    };
    int unit(bool horiz, int w, int h) const { return horiz ? h : w; }
    int count() const { return static_cast<int>(m_items.size()); }
    void updateButtons();
    void bindPair(Pair& p, std::shared_ptr<QButton> forward, std::shared_ptr<QButton> back, std::function<int()> fwd,
                  std::function<int()> bwd);

    int m_width = 6, m_height = 2, m_currentIndex = 0;
    bool m_horizDisplay = true;
    double m_fixedWidth = 0, m_fixedHeight = 0;
    std::vector<std::shared_ptr<ListItem>> m_displayedItems;
    std::vector<std::shared_ptr<platform::DisplayObject>> m_externalItems;
    Pair m_scroll, m_page, m_ends;
    std::shared_ptr<BaseScrollBar> m_scrollBar;
    platform::ScopedConnection m_barConn;
};

}  // namespace norvo2
