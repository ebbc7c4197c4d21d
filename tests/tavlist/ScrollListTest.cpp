// The scroll list: renderers follow the data provider by difference, taps
// select rows inside the window, and the vertical layout stacks the rows.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ListFixture.h"

namespace {

using tavlisttest::ListFixture;
using tavlisttest::rows;

struct Resize {
    std::vector<int> lengths;  // data providers set one frame apart
    int kept;                  // renderers of the first that survive into the last
};

class RendererCount : public ListFixture, public ::testing::WithParamInterface<Resize> {};

TEST_P(RendererCount, FollowsTheDataProviderByDifference) {
    const Resize r = GetParam();
    std::vector<tavlist::IScrollListItemRenderer*> first;
    for (size_t i = 0; i < r.lengths.size(); ++i) {
        list->setDataProvider(rows(r.lengths[i], "set" + std::to_string(i) + " "));
        driver.step(1);
        if (i == 0)
            for (auto& c : list->renderers()) first.push_back(c.get());
    }
    ASSERT_EQ(list->rendererAmount(), r.lengths.back());
    int kept = 0;
    for (int i = 0; i < list->rendererAmount(); ++i) {
        if (i < static_cast<int>(first.size()) && &list->getRendererAt(static_cast<uint32_t>(i)) == first[i]) ++kept;
        auto* row = dynamic_cast<tavlist::DefaultScrollListItemRenderer*>(&list->getRendererAt(i));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->labelDisplay()->text().value_or(""),
                  "set" + std::to_string(r.lengths.size() - 1) + " " + std::to_string(i));
    }
    EXPECT_EQ(kept, r.kept);
    EXPECT_EQ(list->listHolder()->numChildren(), r.lengths.back()) << "every row is placed";
}

INSTANTIATE_TEST_SUITE_P(Provider, RendererCount,
                         ::testing::Values(Resize{{10}, 10}, Resize{{10, 6}, 6}, Resize{{10, 6, 12}, 6},
                                           Resize{{10, 12}, 10}, Resize{{10, 0}, 0}));

TEST_F(ListFixture, TwoProvidersInOneFrameRunInOrderAndEndWithTheLast) {
    list->setDataProvider(rows(5));
    list->setDataProvider(rows(7));
    driver.step(1);
    EXPECT_EQ(list->rendererAmount(), 7);
    EXPECT_EQ(list->listHolder()->contentHeight(), 7 * 48 + 6 * 2);
}

TEST_F(ListFixture, SameArrayAfterItsContentsChangedDoesNothingUntilRefresh) {
    auto data = rows(3);
    list->setDataProvider(data);
    driver.step(1);
    data->push_back(tavlist::ListItem::withLabel("late"));
    list->setDataProvider(data);
    EXPECT_EQ(list->pendingRequests(), 0u);
    driver.step(1);
    EXPECT_EQ(list->rendererAmount(), 3);
    list->refresh();
    EXPECT_EQ(list->rendererAmount(), 4);
    driver.step(1);
    EXPECT_EQ(list->listHolder()->numChildren(), 4);
}

TEST_F(ListFixture, TapSelectsTheRowAndATapInTheGapClearsTheSelection) {
    list->setDataProvider(rows(5));
    driver.step(1);
    int changes = 0;
    platform::ScopedConnection c = list->selectionChange().add([&](const tavlist::ScrollListSignalEvent& e) {
        EXPECT_EQ(e.target, list.get());
        ++changes;
    });
    tap(100, 2 + 50 + 10);  // row 1 (50..98 in the holder)
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(list->getRendererAt(1).selected()) << "the row shows the change at the next frame";
    driver.step(1);
    EXPECT_TRUE(list->getRendererAt(1).selected());
    tap(100, 2 + 49);  // the 2-pixel gap between rows 0 and 1
    EXPECT_EQ(list->selectedIndex(), -1);
    driver.step(1);
    EXPECT_FALSE(list->getRendererAt(1).selected());
}

TEST(ScrollListWindow, UnsizedListHasNoTapWindowAndNeverScrollsSideways) {
    tavlisttest::ListBase f(false);
    f.list->setDataProvider(rows(10));
    f.driver.step(1);
    f.tap(20, 20);
    EXPECT_EQ(f.list->selectedIndex(), -1) << "the window is 0 by 0 until the size is set";
    f.driver.press(20, 20);
    for (int i = 1; i <= 5; ++i) {
        f.driver.step(1);
        f.driver.move(20 - 6 * i, 20);
    }
    EXPECT_EQ(f.list->listHolder()->x(), 0);
    EXPECT_FALSE(f.strategy().isScrollableX());
    f.driver.release(-10, 20);
}

struct LayoutCase {
    double itemHeight;
    int layoutTop, layoutBottom;
    std::vector<double> ys;
    double contentHeight;
};

class VerticalLayout : public ListFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(VerticalLayout, StacksRowsWithTheSeparator) {
    const LayoutCase c = GetParam();
    layout().setItemHeight(c.itemHeight);
    list->setDataProvider(rows(5));
    driver.step(1);
    layout().setPadding(tavlist::BoxPadding::make(0, c.layoutTop, 0, c.layoutBottom));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rowY(i), c.ys[static_cast<size_t>(i)]) << "row " << i;
    EXPECT_DOUBLE_EQ(layout().getContentHeight(), c.contentHeight);
    EXPECT_DOUBLE_EQ(list->listHolder()->contentHeight(), c.contentHeight);
}

INSTANTIATE_TEST_SUITE_P(Rows, VerticalLayout,
                         ::testing::Values(LayoutCase{64.5, 0, 0, {0, 66, 132, 198, 264}, 330.5},
                                           LayoutCase{64.5, 10, 5, {10, 76, 142, 208, 274}, 345.5},
                                           LayoutCase{50, 0, 0, {0, 52, 104, 156, 208}, 258}));

TEST_F(ListFixture, PositionSearchAndRowPositions) {
    tavlist::ScrollListVerticalLayout fresh;
    EXPECT_TRUE(std::isnan(fresh.getContentHeight())) << "unset before the first placement";
    EXPECT_EQ(fresh.getChildIndexAtPosition(0, 0), -1);
    layout().setItemHeight(64.5);
    list->setDataProvider(rows(3));
    driver.step(1);
    EXPECT_EQ(layout().getChildIndexAtPosition(0, 64.5), 0) << "the bottom edge belongs to the row";
    EXPECT_EQ(layout().getChildIndexAtPosition(0, 65), -1) << "the gap";
    EXPECT_EQ(layout().getChildIndexAtPosition(0, -1), -1);
    EXPECT_EQ(layout().getChildIndexAtPosition(0, 500), -1);
    EXPECT_EQ(layout().getChildIndexAtPosition(0, 140), 2);
    const auto p = layout().getPositionFromIndex(2);
    EXPECT_EQ(p, platform::Point(0, -134));
    EXPECT_EQ(layout().getPositionFromIndex(7), platform::Point(0, 0));
}

TEST_F(ListFixture, VariableHeightRowsTakeTheirLabelsHeight) {
    layout().setUseVariableHeight(true);
    auto data = rows(2);
    list->setDataProvider(data);
    driver.step(1);
    auto* row = dynamic_cast<tavlist::DefaultScrollListItemRenderer*>(&list->getRendererAt(0));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->rowHeight(), row->labelDisplay()->height() + 6);
    EXPECT_EQ(rowY(1), static_cast<int>(row->rowHeight()) + 2);
}

}  // namespace
