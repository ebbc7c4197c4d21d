/*
 * Declares a list that owns its rows in m_cells and leaves their placement to a layout. The layout
 * works through the container interface: it reads rows, data, bounds and separator from the list,
 * hands each row back through addRendererToDisplay() on a full pass, and ends with
 * commitContentChange(), when the layout's new content size is ready to read. Default scroll
 * context, tap mediator and layout come from virtual functions, so a subclass can replace them.
 * Viewport signals carry a point, while the list's own signals carry an event with a pointer to a
 * list.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/signals/Signal.h"
#include "tavlist/controls/core/TavlistComponent.h"
#include "tavlist/controls/list/IScrollListContainer.h"
#include "tavlist/controls/list/ScrollListHolder.h"
#include "tavlist/controls/list/layout/IScrollListLayout.h"
#include "tavlist/controls/viewport/ScrollViewport.h"
#include "tavlist/helper/ITapMediator.h"

namespace tavlist {

class ScrollList;

/// The one event object a list passes with its signals.
struct ScrollListSignalEvent {
    // Not an owner: a handler that keeps this pointer must not use it after the list is destroyed.
    ScrollList* target = nullptr;
};
using ListSignal = platform::Signal<const ScrollListSignalEvent&>;

/// A touch-scrolled vertical list: one row renderer per row object, all
/// placed by the layout in a holder that the viewport shows and the user
/// drags and flicks; a tap selects a row.
class ScrollList : public TavlistComponent, public IScrollListContainer {
public:
    ScrollList();
    ~ScrollList() override;

    static std::shared_ptr<ScrollList> initWithScrollRect(const platform::Rectangle& r);

    // at() checks the index and throws std::out_of_range past the end. selectedIndex() can be -1,
    // which would turn into 4294967295 here, so test it first.
    IScrollListItemRenderer& getRendererAt(uint32_t index) override { return *m_cells.at(index); }
    void scrollPositionToIndex(uint32_t index, bool select = false) override;
    // A full layout pass calls this for each row, including rows that an earlier pass already
    // handed over, so it has to accept a row that is on display.
    void addRendererToDisplay(IScrollListItemRenderer& renderer) override;
    void removeRendererFromDisplay(IScrollListItemRenderer& renderer) override;
    // Called by the vertical layout as the last step of a pass, once its content size is stored.
    // Starting another pass from here each time would recurse without end.
    void commitContentChange() override;
    void refresh() override;
    const Renderers& renderers() const override { return m_cells; }
    int32_t rendererAmount() const override { return static_cast<int32_t>(m_cells.size()); }
    // Returned by reference: copy the point to keep a value while the list goes on scrolling.
    const platform::Point& scrollPosition() const override { return m_currentScrollPosition; }
    const platform::Rectangle& scrollBounds() const override { return m_bounds; }
    // Padding of the list itself, separate from the layout's; the vertical layout subtracts it
    // when it turns a row index into a scroll position.
    int32_t listTopPadding() const override { return m_padding->top; }
    platform::Graphics& backgroundDisplay() { return graphics(); }
    const std::shared_ptr<ScrollListHolder>& listHolder() const { return m_listHolder; }
    const std::shared_ptr<ScrollViewport>& viewportControl() const { return m_viewport; }
    void dispose() override;

    int32_t seperatorLength() const override { return m_seperatorLength; }
    void setSeperatorLength(int32_t v);
    const std::shared_ptr<IScrollListLayout>& layout() const { return m_layout; }
    void setLayout(std::shared_ptr<IScrollListLayout> l);
    const std::shared_ptr<IScrollViewportContext>& scrollContext() const { return m_scrollContext; }
    void setScrollContext(std::shared_ptr<IScrollViewportContext> c);
    const std::string& itemRenderer() const { return m_itemRenderer; }
    void setItemRenderer(std::string name);
    bool selectionEnabled() const { return m_selectionEnabled; }
    void setSelectionEnabled(bool v);
    int32_t selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int32_t i);
    std::shared_ptr<IListItem> selectedItem() const;
    void setSelectedItem(const std::shared_ptr<IListItem>& item);
    const std::string& labelField() const { return m_labelField; }
    void setLabelField(std::string f);
    const DataProvider& dataProvider() const override { return m_dataProvider; }
    void setDataProvider(DataProvider d);

    // The signal accessors dereference their pointers untested, so these must not be reset while
    // anyone can still call them.
    ListSignal& scrollStart() { return *m_scrollStart; }
    ListSignal& scrollEnd() { return *m_scrollEnd; }
    ListSignal& scrollChange() { return *m_scrollChange; }
    ListSignal& selectionChange() { return *m_selectionChange; }

protected:
    // A call from the ScrollList constructor would run this class's own version, so overrides only
    // take effect once construction is over.
    virtual std::shared_ptr<IScrollViewportContext> getDefaultScrollContext();
    virtual std::unique_ptr<ITapMediator> getDefaultTapMediator(platform::DisplayObject* target,
                                                                ITapMediator::Handler handler);
    virtual std::shared_ptr<IScrollListLayout> getDefaultLayout();
    virtual std::shared_ptr<IScrollListItemRenderer> createItemRenderer();
    virtual void createListHolderIfNotExist();

    void initialize() override;
    void createChildren() override;
    void invalidateSize() override;
    void invalidateEnablement(bool inForce, bool requested) override;
    void addDisplayHandlers() override;
    void removeDisplayHandlers() override;
    void invalidateDataProvider(const DataProvider& oldData, const DataProvider& newData);
    void cleanRefill();
    void resetToOriginalState();
    void invalidateDisplay();
    void invalidateItemRenderer();
    void invalidateLabelField();
    void invalidateScrollContext();
    void invalidateLayout();
    void invalidateSelection();
    void invalidateSelectionEnablement();
    void handleListTap(platform::MouseEvent& e);
    void scrollViewDidStart(const platform::Point& p);
    void scrollViewDidAnimate(const platform::Point& p);
    void scrollViewDidEnd(const platform::Point& p);
    void showCells();
    /// The holder's width: a vertical list's content is never wider than its
    /// window, so it cannot be dragged sideways.
    double holderWidthFor(double contentWidth) const;

    std::shared_ptr<ScrollListHolder> m_listHolder;
    // The layout derives the row width from it: 100 less side padding of 3 and 3 gives rows of 94.
    platform::Rectangle m_bounds{0, 0, 100, 100};
    std::shared_ptr<ScrollViewport> m_viewport;
    std::string m_itemRenderer = "tavlist.controls.list.renderer.DefaultScrollListItemRenderer";
    std::unique_ptr<ITapMediator> m_tapMediator;
    std::shared_ptr<IScrollListLayout> m_layout;
    // Shared owners of the rows, in stacking order; the layout pairs row i with item i of the data
    // provider.
    Renderers m_cells;
    // With 2, a row of height 48 at y 0 puts the next row at y 50.
    int32_t m_seperatorLength = 2;
    platform::Point m_currentScrollPosition;
    bool m_selectionEnabled = true;
    // Does not keep the row alive, so it must be cleared or replaced before the row it points to
    // is released.
    IScrollListItemRenderer* m_selectedRenderer = nullptr;
    int32_t m_selectedIndex = -1;
    std::string m_labelField = "label";
    // May be null, which the layout tests before it indexes; rows then get null data.
    DataProvider m_dataProvider;
    std::unique_ptr<ListSignal> m_scrollStart = std::make_unique<ListSignal>();
    std::unique_ptr<ListSignal> m_scrollEnd = std::make_unique<ListSignal>();
    std::unique_ptr<ListSignal> m_scrollChange = std::make_unique<ListSignal>();
    std::unique_ptr<ListSignal> m_selectionChange = std::make_unique<ListSignal>();
    ScrollListSignalEvent m_signalEvent;
    std::shared_ptr<IScrollViewportContext> m_scrollContext;

private:
    // Declared after m_viewport, so they are destroyed before it, as members go in reverse order.
    platform::ScopedConnection m_vpStart, m_vpChange, m_vpEnd;
};

}  // namespace tavlist
