#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mobile/ui/layout/VerticalLayout.h"
#include "mobile/ui/renderer/IItemRenderer.h"
#include "platform/core/Connection.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace mobile::ui {

class ScrollBar;
class ScrollController;

/// A clipped content layer filled with one renderer per data item, scrolled
/// by touch. Child operations go to the content layer, so the renderers are
/// the view's children as far as its users see. Every change before a
/// frame is folded into one render, which also brings the content back to
/// its first position.
class ScrollView : public platform::Sprite {
public:
    static constexpr int VALIDATE_CLICK_TIME = 200;

    /// Build with `create`: the view wires itself to its controller.
    template <class V, class... A>
    static std::shared_ptr<V> create(A&&... args) {
        auto v = std::make_shared<V>(std::forward<A>(args)...);
        v->setUp();
        return v;
    }
    ScrollView(ItemRendererClass rendererClass, std::shared_ptr<platform::DisplayObject> background = nullptr);
    ~ScrollView() override;

    std::shared_ptr<platform::DisplayObject> addChild(std::shared_ptr<platform::DisplayObject> child);
    std::shared_ptr<platform::DisplayObject> addChildAt(std::shared_ptr<platform::DisplayObject> child, int index);
    std::shared_ptr<platform::DisplayObject> removeChild(const platform::DisplayObject* child);
    std::shared_ptr<platform::DisplayObject> removeChildAt(int index);
    void setChildIndex(const platform::DisplayObject* child, int index);
    std::shared_ptr<platform::DisplayObject> getChildAt(int index) const;
    std::shared_ptr<platform::DisplayObject> getChildByName(const std::string& name) const;
    int getChildIndex(const platform::DisplayObject* child) const;
    int numChildren() const;

    /// The viewport size.
    double width() const { return mContainerWidth; }
    double height() const { return mContainerHeight; }
    /// Refused: the size is the viewport's (setViewPort).
    void setWidth(double v) override;
    void setHeight(double v) override;
    void setViewPort(double width, double height);
    double contentWidth() const { return mContentWidth; }
    double contentHeight() const { return mContentHeight; }
    bool horizontalScrollEnabled() const { return mHorizontalScrollEnabled; }
    void setHorizontalScrollEnabled(bool on);
    bool verticalScrollEnabled() const { return mVerticalScrollEnabled; }
    void setVerticalScrollEnabled(bool on);
    const std::shared_ptr<ILayout>& layout() const { return mLayout; }
    void setLayout(std::shared_ptr<ILayout> layout);
    const std::vector<DataItem>& dataProvider() const { return mDataProvider; }
    void setDataProvider(std::vector<DataItem> items);
    const DataItem& selectedItem() const { return mSelectedItem; }
    void setSelectedItem(DataItem item);
    void clearSelected();
    void enableItemSelected(bool on);
    void setStyle(const std::string& name, double value);
    void invalidate();
    void refreshAll();
    void refreshItem(int index);
    void enableScroll(bool on);
    void showScrollBar();
    void hideScrollBar();
    bool isScrolling() const { return mIsScrolling; }
    /// How many renders ran (one per frame at most).
    int renderCount() const { return mRenderCount; }

    const std::shared_ptr<platform::Sprite>& contentView() const { return mContentView; }
    const std::shared_ptr<ScrollController>& scrollController() const { return mScrollController; }
    const std::shared_ptr<ScrollBar>& scrollBar() const { return mScrollBar; }
    /// The renderers, in data order.
    std::vector<std::shared_ptr<IItemRenderer>> renderers() const;

protected:
    virtual void setUp();
    virtual void onScroll(platform::Event& e);
    virtual void drawBackground();
    virtual void drawMask();
    void render();

    ItemRendererClass mItemRenderer;
    std::shared_ptr<platform::DisplayObject> mBackground;
    std::shared_ptr<platform::Sprite> mContentView;
    std::shared_ptr<ScrollBar> mScrollBar;
    /// Takes no input of its own, so touches reach the rows under it.
    std::shared_ptr<platform::Sprite> mMask;
    double mContainerWidth = 0, mContainerHeight = 0;
    double mContentWidth = 0, mContentHeight = 0;
    bool mHorizontalScrollEnabled = true, mVerticalScrollEnabled = true;
    std::map<std::string, double> mStyle;
    DataItem mSelectedItem;
    std::shared_ptr<ScrollController> mScrollController;
    std::shared_ptr<ILayout> mLayout;
    bool mIsScrolling = false;
    std::vector<DataItem> mDataProvider;

private:
    void measure();
    void onItemTouch(const std::shared_ptr<IItemRenderer>& renderer);
    platform::ScopedConnection mRenderConn, mAddedConn, mScrollStartConn, mScrollEndConn;
    std::vector<platform::ScopedConnection> mItemConns;
    int mRenderCount = 0;
};

/// A vertical list: no horizontal scrolling, rows at the list's full width.
class ListView : public ScrollView {
public:
    ListView(ItemRendererClass rendererClass, std::shared_ptr<platform::DisplayObject> background = nullptr,
             double spacing = 0);
    /// Brings the renderer at `index` to the top of the viewport in 1 s.
    void scrollToItem(int index, std::function<void()> callback = nullptr);
};

}  // namespace mobile::ui
