/*
 * Shows data items as touchable rows inside a clipped viewport and keeps track of which one is
 * selected. setDataProvider() turns items into renderers on the content layer, and changes to
 * children, size, layout or style go through invalidate(), which leaves the work to one later
 * render(). That render draws the background and mask, lays out and measures the content, and
 * passes the sizes to the scroll bar. The controller moves the content and reports back through
 * scroll events; these set mIsScrolling, which the delayed row selection checks before it acts.
 */
#include "mobile/ui/view/ScrollView.h"

#include <algorithm>

#include "mobile/ui/controller/ScrollController.h"
#include "mobile/ui/events/ScrollEvent.h"
#include "mobile/ui/view/ScrollBar.h"
#include "platform/core/ProgrammingError.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/time/Scheduler.h"

namespace mobile::ui {

ScrollView::ScrollView(ItemRendererClass rendererClass, std::shared_ptr<platform::DisplayObject> background)
    : mItemRenderer(std::move(rendererClass)),
      mBackground(std::move(background)),
      mContentView(std::make_shared<platform::Sprite>()),
      mScrollBar(std::make_shared<ScrollBar>()),
      mMask(std::make_shared<platform::Sprite>()) {
    mMask->setMouseEnabled(false);
    // The base class addChild is named explicitly because this class's own version puts children
    // into mContentView. The order of the calls is the drawing order: background at the back,
    // scroll bar in front.
    if (mBackground) platform::Sprite::addChild(mBackground);
    platform::Sprite::addChild(mContentView);
    platform::Sprite::addChild(mMask);
    mContentView->setMask(mMask);
    platform::Sprite::addChild(mScrollBar);
    mStyle["bgColor"] = 16777215;
    mStyle["bgAlpha"] = 1;
    mScrollController = std::make_shared<ScrollController>(*this, mContentView, mScrollBar);
    mScrollStartConn =
        mScrollController->addEventListener(ScrollEvent::SCROLL_START, [this](platform::Event& e) { onScroll(e); });
    mScrollEndConn =
        mScrollController->addEventListener(ScrollEvent::SCROLL_END, [this](platform::Event& e) { onScroll(e); });
    mAddedConn = addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) {
        // Changes made before the view had a stage could not be rendered, so arriving on one
        // renders at once. The target check ignores events that belong to another object.
        if (e.target() == this) render();
    });
}

ScrollView::~ScrollView() = default;

void ScrollView::setUp() {}

std::shared_ptr<platform::DisplayObject> ScrollView::addChild(std::shared_ptr<platform::DisplayObject> child) {
    auto c = mContentView->addChild(std::move(child));
    invalidate();
    return c;
}
std::shared_ptr<platform::DisplayObject> ScrollView::addChildAt(std::shared_ptr<platform::DisplayObject> child,
                                                                int index) {
    auto c = mContentView->addChildAt(std::move(child), index);
    invalidate();
    return c;
}
std::shared_ptr<platform::DisplayObject> ScrollView::removeChild(const platform::DisplayObject* child) {
    auto c = mContentView->removeChild(child);
    invalidate();
    return c;
}
std::shared_ptr<platform::DisplayObject> ScrollView::removeChildAt(int index) {
    auto c = mContentView->removeChildAt(index);
    invalidate();
    return c;
}
void ScrollView::setChildIndex(const platform::DisplayObject* child, int index) {
    mContentView->setChildIndex(child, index);
}
std::shared_ptr<platform::DisplayObject> ScrollView::getChildAt(int index) const {
    return mContentView->getChildAt(index);
}
std::shared_ptr<platform::DisplayObject> ScrollView::getChildByName(const std::string& name) const {
    return mContentView->getChildByName(name);
}
int ScrollView::getChildIndex(const platform::DisplayObject* child) const { return mContentView->getChildIndex(child); }
int ScrollView::numChildren() const { return mContentView->numChildren(); }

void ScrollView::setWidth(double) { throw platform::ProgrammingError("You should set viewport!"); }
void ScrollView::setHeight(double) { throw platform::ProgrammingError("You should set viewport!"); }

void ScrollView::setViewPort(double width, double height) {
    // An unchanged size must not schedule a render, because a render moves the content back to 0,
    // 0.
    if (width == mContainerWidth && height == mContainerHeight) return;
    mContainerWidth = width;
    mContainerHeight = height;
    invalidate();
}

void ScrollView::setHorizontalScrollEnabled(bool on) {
    mHorizontalScrollEnabled = on;
    mScrollBar->setHorizontalScrollEnabled(on);
}
void ScrollView::setVerticalScrollEnabled(bool on) {
    mVerticalScrollEnabled = on;
    mScrollBar->setVerticalScrollEnabled(on);
}

void ScrollView::setLayout(std::shared_ptr<ILayout> layout) {
    // Layouts are compared by pointer, so editing the fields of the layout already set does not
    // schedule a render.
    if (layout == mLayout) return;
    mLayout = std::move(layout);
    invalidate();
}

// Filters the content layer's children, skipping those that are not item renderers, so an index
// into the result can differ from a getChildAt() index. The result is a separate list of shared
// pointers, which lets a caller remove rows while looping over it.
std::vector<std::shared_ptr<IItemRenderer>> ScrollView::renderers() const {
    std::vector<std::shared_ptr<IItemRenderer>> out;
    for (const auto& c : mContentView->children())
        if (auto r = std::dynamic_pointer_cast<IItemRenderer>(c)) out.push_back(std::move(r));
    return out;
}

void ScrollView::setDataProvider(std::vector<DataItem> items) {
    mDataProvider = std::move(items);
    // With a pool only the renderers leave the content layer and other children stay; without one
    // the layer is emptied completely.
    if (mItemRenderer.recycle) {
        for (auto& r : renderers()) {
            mContentView->removeChild(r.get());
            mItemRenderer.recycle(r);
        }
    } else {
        // Without a pool the old rows would stay in front of the new ones.
        mContentView->removeChildren();
    }
    // The old touch connections go before any row is obtained, so a renderer that comes straight
    // back from the pool does not keep its earlier listener beside the new one.
    mItemConns.clear();
    for (const auto& item : mDataProvider) {
        auto r = mItemRenderer.obtain ? mItemRenderer.obtain() : mItemRenderer.construct();
        // An item without a renderer is skipped, so later rows then have a lower index than their
        // items in mDataProvider.
        if (!r) continue;
        r->setData(item);
        // The listener is stored on the renderer itself; a shared pointer in it would make the
        // renderer keep itself alive.
        std::weak_ptr<IItemRenderer> weak = r;
        mItemConns.push_back(r->addEventListener(platform::TouchEvent::TOUCH_BEGIN, [this, weak](platform::Event&) {
            if (auto held = weak.lock()) onItemTouch(held);
        }));
        addChild(r);
    }
}

// Selects a row through a timer instead of at the touch, which gives a drag time to start: if the
// view is scrolling when the 200 ms are over, nothing is selected. The weak pointers let the view
// or the row be destroyed while the timer is pending.
void ScrollView::onItemTouch(const std::shared_ptr<IItemRenderer>& renderer) {
    std::weak_ptr<ScrollView> view = std::static_pointer_cast<ScrollView>(shared_from_this());
    std::weak_ptr<IItemRenderer> row = renderer;
    platform::setTimeout(
        [view, row] {
            auto v = view.lock();
            auto r = row.lock();
            if (!v || !r || v->mIsScrolling) return;
            if (r->data() == v->mSelectedItem) return;
            // The item is read when the timer fires, not at the touch. The event goes out before
            // the selection is stored, so listeners still find the previous item in
            // selectedItem().
            DataChangeEvent e(DataChangeEvent::ITEM_SELECTED);
            e.selectedItem = r->data();
            v->dispatchEvent(e);
            v->setSelectedItem(r->data());
        },
        VALIDATE_CLICK_TIME);
}

void ScrollView::setSelectedItem(DataItem item) {
    if (item == mSelectedItem) return;
    mSelectedItem = std::move(item);
    // The second test matters when the selection is set to null: a row whose data is null would
    // otherwise match and be marked.
    for (auto& r : renderers()) r->setSelected(r->data() == mSelectedItem && mSelectedItem);
}

void ScrollView::clearSelected() {
    for (auto& r : renderers()) r->setSelected(false);
    mSelectedItem = nullptr;
}

void ScrollView::enableItemSelected(bool on) {
    // Reaches only the rows that exist now; rows created by a later setDataProvider() are not
    // touched by this call.
    for (auto& r : renderers()) r->setMouseEnabled(on);
}

void ScrollView::setStyle(const std::string& name, double value) {
    auto it = mStyle.find(name);
    if (it != mStyle.end() && it->second == value) return;
    mStyle[name] = value;
    invalidate();
}

void ScrollView::invalidate() {
    if (!mRenderConn.connected())
        // The frame's last notice, before the frame is drawn: one render for any number of changes.
        mRenderConn = addEventListener(platform::Event::EXIT_FRAME, [this](platform::Event&) { render(); });
}

void ScrollView::render() {
    // Returning here leaves mRenderConn connected, so a pending request is kept until the view has
    // a stage and a positive size.
    if (!stage() || mContainerWidth <= 0 || mContainerHeight <= 0) return;
    drawBackground();
    drawMask();
    // Measuring comes before the scroll bar is updated, since the bar needs the new content size
    // to work out its thumb.
    measure();
    mContentView->setX(0);
    mContentView->setY(0);
    mScrollBar->setContentWidth(mContentWidth);
    mScrollBar->setContentHeight(mContentHeight);
    mScrollBar->setContainerWidth(mContainerWidth);
    mScrollBar->setContainerHeight(mContainerHeight);
    mRenderConn.disconnect();
    ++mRenderCount;
}

void ScrollView::drawBackground() {
    // A background object given to the constructor replaces the drawn one, so the style colours
    // have no effect then.
    if (mBackground) return;
    auto& g = graphics();
    g.clear();
    // The border is optional: the constructor sets no borderColor, and no line style is applied
    // until setStyle() supplies one.
    if (auto b = mStyle.find("borderColor"); b != mStyle.end()) g.lineStyle(1, static_cast<uint32_t>(b->second), 1);
    g.beginFill(static_cast<uint32_t>(mStyle["bgColor"]), mStyle["bgAlpha"]);
    g.drawRect(0, 0, mContainerWidth, mContainerHeight);
    g.endFill();
}

void ScrollView::drawMask() {
    auto& g = mMask->graphics();
    g.clear();
    g.beginFill(0x000000, 1);
    // The mask is one unit smaller on each side, which keeps the content off the border: a 200 by
    // 100 viewport shows content from 1, 1 to 199, 99.
    g.drawRect(1, 1, mContainerWidth - 2, mContainerHeight - 2);
    g.endFill();
}

void ScrollView::measure() {
    // The layout runs first because the extents below are read from the positions it assigns.
    if (mLayout) mLayout->layout(*mContentView, mContainerWidth, mContainerHeight);
    mContentWidth = 0;
    mContentHeight = 0;
    for (const auto& c : mContentView->children()) {
        mContentWidth = std::max(mContentWidth, c->x() + c->width());
        // The furthest edge counts, not the sum of heights: rows of 40 and 30 with a gap of 5 end
        // at 75, with no gap after the last. Starting from 0, an empty layer measures 0 by 0.
        mContentHeight = std::max(mContentHeight, c->y() + c->height());
    }
}

void ScrollView::onScroll(platform::Event& e) {
    if (e.type() == ScrollEvent::SCROLL_START) {
        mIsScrolling = true;
    } else if (e.type() == ScrollEvent::SCROLL_END) {
        mIsScrolling = false;
        // The selection lasts only until a scroll ends; after that the same item can be selected
        // and announced again.
        clearSelected();
    }
}

void ScrollView::refreshAll() {
    for (auto& r : renderers()) r->refresh();
    // Forgetting the item lets a touch on the same row raise ITEM_SELECTED again, which
    // onItemTouch() would otherwise suppress.
    mSelectedItem = nullptr;
}

void ScrollView::refreshItem(int index) {
    // The index counts renderers only. A negative one becomes a huge size_t, so at() throws
    // std::out_of_range for it just as for one past the end.
    renderers().at(static_cast<size_t>(index))->refresh();
    mSelectedItem = nullptr;
}

void ScrollView::enableScroll(bool on) { mScrollController->enableScroll(on); }
void ScrollView::showScrollBar() { mScrollController->setScrollBarStatus(ScrollController::SCROLL_BAR_SHOW); }
void ScrollView::hideScrollBar() { mScrollController->setScrollBarStatus(ScrollController::SCROLL_BAR_HIDE); }

ListView::ListView(ItemRendererClass rendererClass, std::shared_ptr<platform::DisplayObject> background, double spacing)
    : ScrollView(std::move(rendererClass), std::move(background)) {
    // This also switches the flag on the scroll bar, so no horizontal track is drawn even if a row
    // is wider than the list.
    setHorizontalScrollEnabled(false);
    setLayout(std::make_shared<VerticalLayout>(true, spacing));
}

void ListView::scrollToItem(int index, std::function<void()> callback) {
    auto r = renderers().at(static_cast<size_t>(index));
    // The target is the y given by the last layout, so rows added since the last render have not
    // been placed by it yet.
    mScrollController->scrollToY(r->y(), std::move(callback));
}

}  // namespace mobile::ui
