/*
 * Shows a data provider as rows inside a scrolling viewport. The list creates one row renderer per
 * item, the layout places the rows and asks the list to show or hide them, and the viewport moves
 * the holder they sit in. Viewport signals update the stored scroll position, are passed on as the
 * list's own signals and, while scrolling, make the layout update the visible rows. Taps are
 * turned into an index by the layout and become the selection. Most setters queue their effect
 * through the component's request queue, so rows and layout catch up when it drains.
 */
#include "tavlist/controls/list/ScrollList.h"

#include <algorithm>

#include "tavlist/controls/list/layout/ScrollListVerticalLayout.h"
#include "tavlist/controls/viewport/context/BaseScrollViewportStrategy.h"
#include "tavlist/controls/viewport/context/ScrollViewportMouseContext.h"
#include "tavlist/helper/MouseTapMediator.h"
#include "tavlist/skin/ScrollListSkin.h"
#include "tavlist/util/RendererClasses.h"

namespace tavlist {

ScrollList::ScrollList() : m_scrollContext(getDefaultScrollContext()) { m_signalEvent.target = this; }

ScrollList::~ScrollList() = default;

// Takes just the size from the rectangle; the position is left to the caller. The setters queue,
// so the new size is laid out when the queue is drained.
std::shared_ptr<ScrollList> ScrollList::initWithScrollRect(const platform::Rectangle& r) {
    auto l = create<ScrollList>();
    l->setWidth(r.width);
    l->setHeight(r.height);
    return l;
}

std::shared_ptr<IScrollViewportContext> ScrollList::getDefaultScrollContext() {
    return std::make_shared<ScrollViewportMouseContext>(std::make_shared<BaseScrollViewportStrategy>());
}

// The default needs neither argument, because the holder and handler are handed over in
// addDisplayHandlers.
std::unique_ptr<ITapMediator> ScrollList::getDefaultTapMediator(platform::DisplayObject*, ITapMediator::Handler) {
    return std::make_unique<MouseTapMediator>();
}

std::shared_ptr<IScrollListLayout> ScrollList::getDefaultLayout() {
    auto l = std::make_shared<ScrollListVerticalLayout>();
    l->setTarget(this);
    return l;
}

std::shared_ptr<IScrollListItemRenderer> ScrollList::createItemRenderer() {
    return RendererClasses::create(m_itemRenderer);
}

void ScrollList::createListHolderIfNotExist() {
    if (!m_listHolder) m_listHolder = std::make_shared<ScrollListHolder>();
}

void ScrollList::initialize() {
    TavlistComponent::initialize();
    m_width = 100;
    m_height = 100;
    updatePadding(2, 2, 2, 2);
    m_layout = getDefaultLayout();
    // Assigned directly instead of through setSkin, which would queue; construct() calls
    // initializeDisplay soon after and needs the skin in place.
    m_skin = std::make_shared<ScrollListSkin>();
    m_skin->setTarget(this);
}

void ScrollList::createChildren() {
    createListHolderIfNotExist();
    m_viewport = create<ScrollViewport>();
    m_vpStart = m_viewport->scrollStart().add([this](const platform::Point& p) { scrollViewDidStart(p); });
    m_vpChange = m_viewport->scrollChange().add([this](const platform::Point& p) { scrollViewDidAnimate(p); });
    m_vpEnd = m_viewport->scrollEnd().add([this](const platform::Point& p) { scrollViewDidEnd(p); });
    m_viewport->setContext(m_scrollContext);
    m_viewport->setContent(m_listHolder);
    const auto& p = *m_padding;
    // A list 100 wide with padding 2 on both sides gets a viewport 96 wide at x = 2.
    m_viewport->setWidth(m_width - p.left - p.right);
    m_viewport->setHeight(m_height - p.top - p.bottom);
    m_viewport->setX(p.left);
    m_viewport->setY(p.top);
    // Rows are laid out across the window, not across the list's padding.
    m_bounds = platform::Rectangle(0, 0, m_width - p.left - p.right, m_height - p.top - p.bottom);
    addChild(m_viewport);
    m_tapMediator = getDefaultTapMediator(m_listHolder.get(), [this](platform::MouseEvent& e) { handleListTap(e); });
}

// In a vertical layout, content 300 wide in a viewport of 96 gives 96, so the holder is not wider
// than the window. Other layouts keep the 300.
double ScrollList::holderWidthFor(double contentWidth) const {
    if (m_viewport && dynamic_cast<IScrollListVerticalLayout*>(m_layout.get()))
        return std::min(contentWidth, m_viewport->width());
    return contentWidth;
}

void ScrollList::scrollPositionToIndex(uint32_t index, bool select) {
    const platform::Point p = m_layout->getPositionFromIndex(index);
    m_viewport->scrollToPosition(p);
    if (select) setSelectedIndex(static_cast<int32_t>(index));
}

void ScrollList::addRendererToDisplay(IScrollListItemRenderer& renderer) {
    auto& d = renderer.rowDisplay();
    // A row scrolled out earlier is still a child, so making it visible again is enough.
    if (d.parent() == m_listHolder.get())
        d.setVisible(true);
    else
        m_listHolder->addChild(renderer.rowDisplayPtr());
}

void ScrollList::removeRendererFromDisplay(IScrollListItemRenderer& renderer) {
    auto& d = renderer.rowDisplay();
    if (d.parent() == m_listHolder.get()) d.setVisible(false);
}

// Does what invalidateDisplay does except for asking the layout to lay out again. The holder must
// have its new size before the viewport refreshes.
void ScrollList::commitContentChange() {
    m_listHolder->setContentHeight(m_layout->getContentHeight());
    m_listHolder->setContentWidth(holderWidthFor(m_layout->getContentWidth()));
    updateDisplay();
    m_viewport->refresh();
    showCells();
}

// Works at once and rebuilds the rows. Use it after changing the provider's contents in place,
// since setDataProvider ignores a provider equal to the current one.
void ScrollList::refresh() {
    cleanRefill();
    resetToOriginalState();
    m_viewport->reset();
}

void ScrollList::setSeperatorLength(int32_t v) {
    v = std::max(0, v);
    if (v == m_seperatorLength) return;
    m_seperatorLength = v;
    invalidate([this] { invalidateDisplay(); });
}

void ScrollList::setLayout(std::shared_ptr<IScrollListLayout> l) {
    if (!l || l == m_layout) return;
    if (m_layout) m_layout->dispose();
    m_layout = std::move(l);
    // Goes to the head of the queue: requests already waiting use m_layout, which is the new one
    // from now on and needs its target first.
    invalidateAt([this] { invalidateLayout(); }, 0);
}

void ScrollList::setScrollContext(std::shared_ptr<IScrollViewportContext> c) {
    if (c == m_scrollContext) return;
    m_scrollContext = std::move(c);
    invalidate([this] { invalidateScrollContext(); });
}

void ScrollList::setItemRenderer(std::string name) {
    if (name == m_itemRenderer) return;
    m_itemRenderer = std::move(name);
    invalidate([this] { invalidateItemRenderer(); });
}

void ScrollList::setSelectionEnabled(bool v) {
    if (v == m_selectionEnabled) return;
    m_selectionEnabled = v;
    invalidate([this] { invalidateSelectionEnablement(); });
}

// The index is stored and the signal sent immediately, while the row's highlight waits for the
// queue. The index is not checked: one outside the data is kept, but selects no row and makes
// selectedItem() null.
void ScrollList::setSelectedIndex(int32_t i) {
    if (i == m_selectedIndex) return;
    m_selectedIndex = i;
    invalidate([this] { invalidateSelection(); });
    m_selectionChange->dispatch(m_signalEvent);
}

std::shared_ptr<IListItem> ScrollList::selectedItem() const {
    if (!m_dataProvider || m_selectedIndex < 0 || static_cast<size_t>(m_selectedIndex) >= m_dataProvider->size())
        return nullptr;
    return (*m_dataProvider)[static_cast<size_t>(m_selectedIndex)];
}

void ScrollList::setSelectedItem(const std::shared_ptr<IListItem>& item) {
    if (!m_dataProvider) return;
    // Picks the first match if an item occurs twice; an item that is not found leaves the
    // selection alone.
    auto it = std::find(m_dataProvider->begin(), m_dataProvider->end(), item);
    if (it == m_dataProvider->end()) return;
    const auto index = static_cast<int32_t>(it - m_dataProvider->begin());
    if (index != m_selectedIndex) setSelectedIndex(index);
}

void ScrollList::setLabelField(std::string f) {
    if (f == m_labelField) return;
    m_labelField = std::move(f);
    invalidate([this] { invalidateLabelField(); });
}

void ScrollList::setDataProvider(DataProvider d) {
    if (d == m_dataProvider) return;
    DataProvider old = m_dataProvider;
    m_dataProvider = d;
    // The old provider is captured now, so requests queued in one frame replay each step: going
    // from none to 5 items and then to 3 appends five rows, then drops two.
    invalidate([this, old, d] { invalidateDataProvider(old, d); });
}

// Keeps existing rows and adjusts their number by the difference in size: 5 to 8 items appends
// three, 8 to 5 drops the last three.
void ScrollList::invalidateDataProvider(const DataProvider& oldData, const DataProvider& newData) {
    // Written directly, so no selection signal is sent. The selection must be cleared before rows
    // are dropped, because m_selectedRenderer is a raw pointer into m_cells.
    m_selectedIndex = -1;
    invalidateSelection();
    m_listHolder->removeChildren();
    auto append = [this](size_t n) {
        for (size_t i = 0; i < n; ++i) {
            auto r = createItemRenderer();
            r->setLabelField(m_labelField);
            m_cells.push_back(std::move(r));
        }
    };
    // Capped at the rows present, so the unsigned subtraction cannot wrap.
    auto drop = [this](size_t n) { m_cells.resize(m_cells.size() - std::min(n, m_cells.size())); };
    if (!oldData) {
        if (newData) append(newData->size());
    } else if (!newData) {
        drop(oldData->size());
    } else if (oldData->size() < newData->size()) {
        append(newData->size() - oldData->size());
    } else if (oldData->size() > newData->size()) {
        drop(oldData->size() - newData->size());
    }
    resetToOriginalState();
    m_viewport->reset();
}

// Unlike invalidateDataProvider, this discards the old rows, which a change of renderer class
// requires. The caller must lay out the new ones afterwards.
void ScrollList::cleanRefill() {
    m_selectedIndex = -1;
    invalidateSelection();
    m_listHolder->removeChildren();
    m_cells.clear();
    if (!m_dataProvider) return;
    for (size_t i = 0; i < m_dataProvider->size(); ++i) {
        auto r = createItemRenderer();
        r->setLabelField(m_labelField);
        m_cells.push_back(std::move(r));
    }
}

void ScrollList::resetToOriginalState() {
    m_currentScrollPosition = platform::Point(0, 0);
    m_listHolder->setX(0);
    m_listHolder->setY(0);
    if (m_selectedIndex >= 0 && static_cast<size_t>(m_selectedIndex) < m_cells.size())
        m_cells[static_cast<size_t>(m_selectedIndex)]->setSelected(false);
    invalidateDisplay();
}

// The order matters: the layout runs first, its content size goes to the holder, the viewport
// refreshes against that size, and the visible rows are chosen last.
void ScrollList::invalidateDisplay() {
    m_layout->updateDisplay();
    m_listHolder->setContentHeight(m_layout->getContentHeight());
    m_listHolder->setContentWidth(holderWidthFor(m_layout->getContentWidth()));
    updateDisplay();
    m_viewport->refresh();
    showCells();
}

void ScrollList::invalidateSize() {
    TavlistComponent::invalidateSize();
    const auto& p = *m_padding;
    const double w = m_width - p.left - p.right, h = m_height - p.top - p.bottom;
    // The bounds are what the list offers its layout as the window, so they must be current before
    // invalidateDisplay lays out the rows.
    m_bounds.width = w;
    m_bounds.height = h;
    m_viewport->setWidth(w);
    m_viewport->setHeight(h);
    m_listHolder->setVisibleWidth(w);
    m_listHolder->setVisibleHeight(h);
    m_viewport->setX(p.left);
    m_viewport->setY(p.top);
    invalidateDisplay();
}

void ScrollList::invalidateEnablement(bool inForce, bool requested) {
    TavlistComponent::invalidateEnablement(inForce, requested);
    // Passes on m_enabled rather than the requested value, after the base has brought it into
    // force.
    m_viewport->setEnabled(m_enabled);
}

void ScrollList::invalidateItemRenderer() {
    cleanRefill();
    invalidateDisplay();
}

void ScrollList::invalidateLabelField() {
    for (auto it = m_cells.rbegin(); it != m_cells.rend(); ++it) (*it)->setLabelField(m_labelField);
}

void ScrollList::invalidateScrollContext() {
    if (m_viewport) m_viewport->setContext(m_scrollContext);
}

void ScrollList::invalidateLayout() {
    m_layout->setTarget(this);
    resetToOriginalState();
}

// The old row is deselected before the new one is looked up. Index -1 or one past the rows leaves
// nothing highlighted.
void ScrollList::invalidateSelection() {
    if (m_selectedRenderer) {
        m_selectedRenderer->setSelected(false);
        m_selectedRenderer = nullptr;
    }
    if (m_selectedIndex >= 0 && static_cast<size_t>(m_selectedIndex) < m_cells.size()) {
        m_selectedRenderer = m_cells[static_cast<size_t>(m_selectedIndex)].get();
        m_selectedRenderer->setSelected(true);
    }
}

// Reached both on being added to the stage and on being enabled, so the conditions are checked
// here rather than by the callers.
void ScrollList::addDisplayHandlers() {
    TavlistComponent::addDisplayHandlers();
    if (m_enabled && m_selectionEnabled && m_tapMediator)
        m_tapMediator->mediateTapGesture(m_listHolder.get(), [this](platform::MouseEvent& e) { handleListTap(e); });
}

void ScrollList::removeDisplayHandlers() {
    TavlistComponent::removeDisplayHandlers();
    if (m_tapMediator && m_tapMediator->isMediating(m_listHolder.get()))
        m_tapMediator->unmediateTapGesture(m_listHolder.get());
}

void ScrollList::invalidateSelectionEnablement() {
    if (!m_tapMediator) return;
    // Turning selection on while the list is disabled does nothing here; addDisplayHandlers starts
    // the mediation once the list is enabled.
    if (m_selectionEnabled && m_enabled)
        m_tapMediator->mediateTapGesture(m_listHolder.get(), [this](platform::MouseEvent& e) { handleListTap(e); });
    else if (!m_selectionEnabled && m_tapMediator->isMediating(m_listHolder.get()))
        m_tapMediator->unmediateTapGesture(m_listHolder.get());
}

void ScrollList::handleListTap(platform::MouseEvent& e) {
    // Converting to the holder's coordinates accounts for scrolling: with the holder at y = -200
    // and no scaling, a tap 50 below the window's top gives 250.
    const auto local = m_listHolder->globalToLocal({e.stageX, e.stageY});
    setSelectedIndex(m_layout->getChildIndexAtPosition(local.x, local.y));
}

void ScrollList::scrollViewDidStart(const platform::Point& p) {
    m_currentScrollPosition = p;
    m_scrollStart->dispatch(m_signalEvent);
}

void ScrollList::scrollViewDidAnimate(const platform::Point& p) {
    // Stored before the signal goes out, so listeners that read the scroll position get the new
    // one.
    m_currentScrollPosition = p;
    m_scrollChange->dispatch(m_signalEvent);
    showCells();
}

void ScrollList::scrollViewDidEnd(const platform::Point& p) {
    m_currentScrollPosition = p;
    m_scrollEnd->dispatch(m_signalEvent);
}

void ScrollList::showCells() {
    // The layout is gone after dispose().
    if (m_layout) m_layout->updateScrollPosition();
}

void ScrollList::dispose() {
    // Runs first because the base calls this class's removeDisplayHandlers, which still needs the
    // tap mediator and the holder.
    TavlistComponent::dispose();
    m_cells.clear();
    if (m_listHolder) m_listHolder->removeChildren();
    if (m_tapMediator && m_tapMediator->isMediating(m_listHolder.get()))
        m_tapMediator->unmediateTapGesture(m_listHolder.get());
    m_tapMediator.reset();
    if (m_layout) m_layout->dispose();
    m_layout.reset();
    if (m_viewport) m_viewport->dispose();
    m_viewport.reset();
    m_selectedRenderer = nullptr;
    m_vpStart.disconnect();
    m_vpChange.disconnect();
    m_vpEnd.disconnect();
    for (auto* s : {m_scrollStart.get(), m_scrollEnd.get(), m_scrollChange.get(), m_selectionChange.get()})
        s->removeAll();
}

}  // namespace tavlist
