/*
 * Plays scripted touches and frames against a forty-row list and checks where the content ends up
 * and which events it fires. The fixture puts the list on a driver's stage, and its listeners
 * append scroll starts, scroll ends and selections to one log in the order they happen. Time is
 * moved by stepped frames and explicit advances, so expected positions and frame numbers can be
 * worked out by hand. A last test sizes text in a view on its own, without a list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mobile/ui/controller/ScrollController.h"
#include "mobile/ui/events/ScrollEvent.h"
#include "mobile/ui/view/ScrollBar.h"
#include "mobile/ui/view/ScrollView.h"
#include "mobile/ui/view/TextView.h"
#include "support/ProcessReset.h"
#include "support/StageDriver.h"

using mobile::ui::DataItem;
using mobile::ui::ListView;
using mobile::ui::ScrollEvent;
using mobile::ui::ScrollView;

namespace {

/// A 50 px row that takes touches.
class Row : public mobile::ui::IItemRenderer {
public:
    const DataItem& data() const override { return m_data; }
    void setData(DataItem item) override {
        m_data = std::move(item);
        refresh();
    }
    bool isSelected() const override { return m_selected; }
    void setSelected(bool on) override { m_selected = on; }
    void refresh() override {
        // Clears first, because drawing adds to what the graphics already hold and setData
        // refreshes again for each new item. The rectangle is 100 px wide, yet the layout test
        // expects a row 300 wide: the final width comes from the list's view port.
        graphics().clear();
        graphics().beginFill(0x808080);
        graphics().drawRect(0, 0, 100, 50);
        graphics().endFill();
        ++refreshes;
    }
    void clear() override { m_data = nullptr; }
    int refreshes = 0;

private:
    DataItem m_data;
    bool m_selected = false;
};

class TouchKitTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    TouchKitTest() : driver(480, 800, 60) {
        mobile::ui::ItemRendererClass rows;
        rows.construct = [] { return std::make_shared<Row>(); };
        list = ScrollView::create<ListView>(rows);
        list->setViewPort(300, 400);
        std::vector<DataItem> items;
        // Each item holds its own index, so a selected item can be checked against its row number.
        // Forty rows of 50 px make 2000 px of content in a 400 px view port, which leaves room to
        // scroll.
        for (int i = 0; i < 40; ++i) items.push_back(std::make_shared<int>(i));
        list->setDataProvider(items);
        driver.stage().addChild(list);
        // The listener takes t by value, since the loop variable is gone when it runs, but reads
        // frame as the event fires, which stamps the entry with the current frame.
        for (const char* t : {ScrollEvent::SCROLL_START, ScrollEvent::SCROLL_END})
            conns.push_back(list->scrollController()->addEventListener(
                t, [this, t](platform::Event&) { events.push_back(std::string(t) + "@" + std::to_string(frame)); }));
        conns.push_back(list->addEventListener(mobile::ui::DataChangeEvent::ITEM_SELECTED,
                                               [this](platform::Event&) { events.push_back("selected"); }));
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Counts before the driver steps, so an event fired during a frame carries that
            // frame's number, and one fired by a touch between frames carries the number of the
            // frame before.
            ++frame;
            driver.step();
        }
    }
    double contentY() const { return list->contentView()->y(); }
    /// Drags from y0 to y1 with one frame of following and releases
    /// `elapsedMs` after the drag began.
    void fling(double y0, double y1, int64_t elapsedMs) {
        driver.touchBegin(150, y0);
        driver.touchMove(150, y0);  // the drag starts here
        driver.touchMove(150, y1);
        step();
        // step() has already used one frame of the time. With 17 ms frames and elapsedMs 20, 3 ms
        // remain; elapsedMs must not be shorter than a frame.
        advance(elapsedMs - driver.frameMs());
        driver.touchEnd(150, y1);
    }
    qrxtest::StageDriver driver;
    std::shared_ptr<ListView> list;
    std::vector<platform::ScopedConnection> conns;
    std::vector<std::string> events;
    int frame = 0;
};

}  // namespace

TEST_F(TouchKitTest, ARowsListIsLaidOutOnceAtItsFullWidth) {
    step();
    EXPECT_EQ(list->contentHeight(), 2000);
    EXPECT_EQ(list->renderers().at(3)->y(), 150);
    EXPECT_EQ(list->renderers().at(3)->width(), 300);
    const int renders = list->renderCount();
    list->setViewPort(300, 401);
    list->setStyle("bgColor", 0x112233);
    list->setStyle("bgAlpha", 1);  // unchanged: no render of its own
    list->addChild(std::make_shared<Row>());
    step();
    EXPECT_EQ(list->renderCount(), renders + 1);  // any number of changes, one render
    step();
    EXPECT_EQ(list->renderCount(), renders + 1);
    EXPECT_THROW(list->setWidth(10), std::exception);
}

TEST_F(TouchKitTest, AReleaseSpeedGlidesWithFrictionAndSmallOnesDoNot) {
    step();
    fling(350, 320, 20);  // 30 px in 20 ms: 30 px a frame
    const int releasedAt = frame;
    EXPECT_EQ(list->scrollController()->speedY(), -30);
    const double released = contentY();
    EXPECT_EQ(released, -30);
    // The glide loses 1 px of speed a frame: 30 + 29 + ... + 4 = 459 over 27 frames. A speed of 3
    // no longer moves the content, so the 28th frame only reports the end.
    step(27);
    EXPECT_EQ(contentY(), released - 459);
    // The drag began inside fling() before its step, so the start carries the number before
    // releasedAt.
    EXPECT_EQ(events.back(), "scrollStart@" + std::to_string(releasedAt - 1));
    step();
    EXPECT_EQ(events.back(), "scrollEnd@" + std::to_string(releasedAt + 28));  // the frame after the last move
    EXPECT_EQ(contentY(), released - 459);

    events.clear();
    fling(300, 297, 20);  // 3 px a frame: no glide
    const double at = contentY();
    step();
    EXPECT_EQ(events.back(), "scrollEnd@" + std::to_string(frame));
    EXPECT_EQ(contentY(), at);
}

TEST_F(TouchKitTest, ContentPulledPastItsStartSpringsBackInHalfASecond) {
    step();
    fling(100, 200, 100);
    EXPECT_EQ(contentY(), 100);
    step();
    EXPECT_EQ(events.back(), "scrollEnd@" + std::to_string(frame));  // while the spring-back runs
    EXPECT_GT(contentY(), 0);
    step(30);  // 510 ms
    EXPECT_EQ(contentY(), 0);
}

TEST_F(TouchKitTest, ATapDuringAGlideStopsItAndFlingsNothing) {
    step();
    fling(350, 320, 20);
    step(3);
    const double held = contentY();
    // A tap far from where the last drag began: its end must not fling the list.
    driver.touchBegin(150, 50);
    driver.touchEnd(150, 50);
    step();
    EXPECT_EQ(events.back(), "scrollEnd@" + std::to_string(frame));
    step(10);
    EXPECT_EQ(contentY(), held);
    EXPECT_FALSE(list->isScrolling());
}

TEST_F(TouchKitTest, AHeldRowIsSelectedAfter200MsUnlessADragStarted) {
    step();
    driver.touchBegin(150, 125);  // row 2
    step(12);                     // 204 ms with the finger still down
    EXPECT_EQ(events, std::vector<std::string>{"selected"});
    EXPECT_EQ(*static_cast<int*>(list->selectedItem().get()), 2);
    EXPECT_TRUE(list->renderers()[2]->isSelected());
    driver.touchEnd(150, 125);

    events.clear();
    driver.touchBegin(150, 225);
    driver.touchMove(150, 230);  // a drag within the 200 ms
    step(12);
    // The log is compared whole, so a selection or a scroll end would fail here too. The start
    // came with the move, 12 frames before this check.
    EXPECT_EQ(events, std::vector<std::string>{"scrollStart@" + std::to_string(frame - 12)});
    driver.touchEnd(150, 230);
}

TEST_F(TouchKitTest, ScrollToItemBringsTheRowToTheTop) {
    step();
    bool done = false;
    list->scrollToItem(4, [&] { done = true; });
    step(62);
    EXPECT_TRUE(done);
    EXPECT_EQ(contentY(), -200);
    bool now = false;
    // The controller takes the scroll position as a positive offset, while the content's y is its
    // negative: 200 here means y -200, where the list already stands. The callback therefore runs
    // before scrollToY returns.
    list->scrollController()->scrollToY(200, [&] { now = true; });
    EXPECT_TRUE(now);  // already there: at once
}

TEST_F(TouchKitTest, TheBarIsDrawnOnlyWhileShownAndOnlyForContentThatOverflows) {
    step();
    list->hideScrollBar();
    driver.touchBegin(150, 300);
    driver.touchMove(150, 300);
    driver.touchMove(150, 250);
    step();
    EXPECT_TRUE(list->scrollBar()->graphics().bounds(true).isEmpty());
    // The finger is still down from the same drag, so the difference between the two checks comes
    // from showing the bar.
    list->showScrollBar();
    step();
    EXPECT_FALSE(list->scrollBar()->graphics().bounds(true).isEmpty());
    driver.touchEnd(150, 250);
}

TEST(TextViewTest, ALongTextShrinksToTheFloorAndAFittingOneKeepsItsSize) {
    qrxtest::ProcessReset reset;
    mobile::ui::TextView t;
    platform::TextFormat f;
    f.size = 20;
    t.setDefaultTextFormat(f);
    t.setWidth(60);
    t.setText(std::string(200, 'W'));
    EXPECT_EQ(t.getTextFormat().size.value_or(0), mobile::ui::TextView::MIN_FONT_SIZE);

    mobile::ui::TextView fits;
    fits.setDefaultTextFormat(f);
    fits.setWidth(400);
    fits.setText("Hi");
    EXPECT_EQ(fits.getTextFormat().size.value_or(0), 20);
    EXPECT_EQ(fits.boxHeight(), fits.textHeight() + 3);
}
