#pragma once
// A scroll list on a headless stage with plain rows.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/ProcessReset.h"
#include "support/StageDriver.h"
#include "tavlist/controls/list/ScrollList.h"
#include "tavlist/controls/list/layout/ScrollListVerticalLayout.h"
#include "tavlist/controls/list/renderer/DefaultScrollListItemRenderer.h"
#include "tavlist/controls/viewport/context/BaseScrollViewportStrategy.h"
#include "tavlist/controls/viewport/context/ScrollViewportMouseContext.h"
#include "tavlist/model/ListItem.h"

namespace tavlisttest {

inline tavlist::DataProvider rows(int n, const std::string& prefix = "row ") {
    auto d = std::make_shared<tavlist::DataArray>();
    for (int i = 0; i < n; ++i) d->push_back(tavlist::ListItem::withLabel(prefix + std::to_string(i)));
    return d;
}

struct ListBase : qrxtest::ProcessReset {
    /// A 300 x 400 list at the stage's origin (its window at 2, 2), unless `sized` is false.
    explicit ListBase(bool sized = true) {
        list = tavlist::TavlistComponent::create<tavlist::ScrollList>();
        if (sized) {
            list->setWidth(300);
            list->setHeight(400);
        }
        driver.stage().addChild(list);
        driver.step(1);
    }
    tavlist::ScrollListVerticalLayout& layout() {
        return dynamic_cast<tavlist::ScrollListVerticalLayout&>(*list->layout());
    }
    tavlist::BaseScrollViewportStrategy& strategy() {
        return dynamic_cast<tavlist::BaseScrollViewportStrategy&>(*list->scrollContext()->strategy());
    }
    double rowY(int i) { return list->getRendererAt(static_cast<uint32_t>(i)).rowDisplay().y(); }
    /// A press and release at once at stage (x, y).
    void tap(double x, double y) {
        driver.move(x, y);
        driver.press(x, y);
        driver.release(x, y);
    }

    qrxtest::StageDriver driver{480, 800};
    std::shared_ptr<tavlist::ScrollList> list;
};

struct ListFixture : ListBase, ::testing::Test {};

}  // namespace tavlisttest
