#pragma once
// A viewport over a sized content on a headless stage, and pointer gestures
// on it frame by frame on the virtual clock.
#include <memory>
#include <string>
#include <vector>

#include "support/ProcessReset.h"
#include "support/StageDriver.h"
#include "support/alloc/AllocCounter.h"
#include "tavlist/controls/list/ScrollListHolder.h"
#include "tavlist/controls/viewport/ScrollViewport.h"
#include "tavlist/controls/viewport/context/BaseScrollViewportStrategy.h"
#include "tavlist/events/ScrollPagingEvent.h"

namespace tavlisttest {

using tavlist::BaseScrollViewportStrategy;
using tavlist::ScrollListHolder;
using tavlist::ScrollViewport;
using tavlist::TavlistComponent;

/// The viewport's window on the stage: x 0..300, y 100..(100 + area).
struct ScrollBoard : qrxtest::ProcessReset {
    static constexpr double TOP = 100;
    explicit ScrollBoard(double contentHeight, double area = 344, double contentWidth = 300) {
        viewport = TavlistComponent::create<ScrollViewport>();
        viewport->setWidth(300);
        viewport->setHeight(area);
        viewport->setY(TOP);
        content = std::make_shared<ScrollListHolder>();
        content->setContentWidth(contentWidth);
        content->setContentHeight(contentHeight);
        viewport->setContent(content);
        pages.push_back(content->addEventListener(tavlist::ScrollPagingEvent::SCORE_PAGE_UP,
                                                  [this](platform::Event& e) { events.push_back(e.type()); }));
        pages.push_back(content->addEventListener(tavlist::ScrollPagingEvent::SCORE_PAGE_DOWN,
                                                  [this](platform::Event& e) { events.push_back(e.type()); }));
        driver.stage().addChild(viewport);
        driver.step(1);
    }
    BaseScrollViewportStrategy& strategy() {
        return dynamic_cast<BaseScrollViewportStrategy&>(*viewport->context()->strategy());
    }
    double y() const { return content->y(); }

    /// Press at stage y, then one move a frame by `dy` each, `moves` times.
    void drag(double fromY, double dy, int moves, double x = 150) {
        driver.press(x, fromY);
        lastX = x;
        lastY = fromY;
        for (int i = 0; i < moves; ++i) {
            driver.step(1);
            lastY += dy;
            driver.move(x, lastY);
        }
    }
    /// Release at once (a flick when the last moves were fast).
    void flick() { driver.release(lastX, lastY); }
    /// Hold still for `frames`, then release (no throw).
    void holdAndRelease(int frames = 8) {
        driver.step(frames);
        driver.release(lastX, lastY);
    }
    /// Content y after each of `n` frames.
    std::vector<double> frames(int n) {
        std::vector<double> ys;
        for (int i = 0; i < n; ++i) {
            driver.step(1);
            ys.push_back(y());
        }
        return ys;
    }

    qrxtest::StageDriver driver{480, 800};
    std::shared_ptr<ScrollViewport> viewport;
    std::shared_ptr<ScrollListHolder> content;
    std::vector<std::string> events;
    std::vector<platform::ScopedConnection> pages;
    double lastX = 0, lastY = 0;
};

}  // namespace tavlisttest
