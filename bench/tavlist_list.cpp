// The touch list's hot paths: the scroll strategy per pointer event and per
// frame (goal: no allocation, well under 1 us an event), truncating a row's
// name on the real glyphs, and placing 245 rows (goal: well inside a
// 16.7 ms frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/display/Stage.h"
#include "support/FreshStorage.h"
#include "support/alloc/AllocCounter.h"
#include "tavlist/controls/label/Label.h"
#include "tavlist/controls/list/ScrollList.h"
#include "tavlist/controls/list/ScrollListHolder.h"
#include "tavlist/controls/viewport/ScrollViewport.h"
#include "tavlist/controls/viewport/context/BaseScrollViewportStrategy.h"
#include "tavlist/model/ListItem.h"

namespace {

using tavlist::TavlistComponent;

/// A mediated strategy over a 344 px window and a 3000 px content on a stage.
struct Scroller {
    // The sizes are set before the viewport joins the stage, and one stage frame then runs before
    // the strategy is fetched. With 3000 px of content in a 344 px window, 2656 px are left to
    // scroll.
    Scroller() {
        viewport = TavlistComponent::create<tavlist::ScrollViewport>();
        viewport->setWidth(300);
        viewport->setHeight(344);
        content = std::make_shared<tavlist::ScrollListHolder>();
        content->setContentWidth(300);
        content->setContentHeight(3000);
        viewport->setContent(content);
        stage->addChild(viewport);
        stage->frame();
        strategy = dynamic_cast<tavlist::BaseScrollViewportStrategy*>(viewport->context()->strategy().get());
    }
    // Declared first, so it is set up before the stage and the components, and destroyed after
    // them.
    qrxtest::FreshStorage fresh;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(480, 800);
    std::shared_ptr<tavlist::ScrollViewport> viewport;
    std::shared_ptr<tavlist::ScrollListHolder> content;
    // Borrowed from the viewport's context and not owned here; it is good only while the viewport
    // keeps that strategy.
    tavlist::BaseScrollViewportStrategy* strategy = nullptr;
};

void BM_Strategy_pointerEvent(benchmark::State& state) {
    Scroller s;
    platform::Point p(150, 400);
    // One press opens the drag and no release follows, so the timed events are all moves within a
    // single gesture.
    s.strategy->start(p);
    int64_t allocations = 0, events = 0;
    for (auto _ : state) {
        const int64_t before = qrxCountedAllocations();
        // Bit 64 flips the direction after 64 events: y falls from 400 to 208 in steps of 3, then
        // climbs back to 400. The drag can thus run for any number of iterations without wandering
        // off.
        p.y += (events & 64) ? 3 : -3;
        s.strategy->move(p);
        allocations += qrxCountedAllocations() - before;
        ++events;
    }
    state.counters["allocs/event"] =
        benchmark::Counter(static_cast<double>(allocations) / std::max<int64_t>(events, 1));
}
BENCHMARK(BM_Strategy_pointerEvent)->Unit(benchmark::kNanosecond);

void BM_Strategy_throwFrame(benchmark::State& state) {
    Scroller s;
    // Both events are built once and dispatched again and again, so making them adds nothing to
    // the allocation count.
    platform::Event enter(platform::Event::ENTER_FRAME), exitFrame(platform::Event::EXIT_FRAME);
    int64_t allocations = 0, frames = 0;
    platform::Point p(150, 400);
    for (auto _ : state) {
        // A throw dies out after some frames. A new one is then started with the clock paused, and
        // before the allocation count is read, so the flick enters neither figure.
        if (!s.strategy->throwing()) {
            state.PauseTiming();
            // A fresh flick: three fast moves and a release.
            s.strategy->reset();
            s.strategy->start(p);
            // From y 400 the moves go to 360, 320 and 280, and the release comes at 280. The point
            // p itself stays unchanged, so each flick is the same.
            for (int i = 1; i <= 3; ++i) s.strategy->move({p.x, p.y - 40.0 * i});
            s.strategy->end({p.x, p.y - 120});
            state.ResumeTiming();
        }
        const int64_t before = qrxCountedAllocations();
        // The frame events go straight to the content holder instead of through a stage frame,
        // which keeps the rest of the stage out of the measurement.
        s.content->dispatchEvent(enter);
        s.content->dispatchEvent(exitFrame);
        allocations += qrxCountedAllocations() - before;
        ++frames;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / std::max<int64_t>(frames, 1));
}
BENCHMARK(BM_Strategy_throwFrame)->Unit(benchmark::kNanosecond);

void BM_Label_truncateRowName(benchmark::State& state) {
    qrxtest::FreshStorage fresh;
    auto label = TavlistComponent::create<tavlist::Label>();
    label->setWidth(180);
    const std::string names[2] = {"Alexandrina Featherstonehaugh-Smythe", "Bartholomew Wolfeschlegelsteinhausen"};
    int i = 0;
    for (auto _ : state) {
        // Two names take turns, so each pass sets a text different from the last one and the label
        // cannot keep its earlier result.
        label->setText(names[i++ & 1]);
        label->draw();
        benchmark::DoNotOptimize(label->numChildren());
    }
}
BENCHMARK(BM_Label_truncateRowName)->Unit(benchmark::kMicrosecond);

void BM_List_place245Rows(benchmark::State& state) {
    qrxtest::FreshStorage fresh;
    auto list = TavlistComponent::create<tavlist::ScrollList>();
    list->setWidth(420);
    list->setHeight(264);
    auto rows = std::make_shared<tavlist::DataArray>();
    for (int i = 0; i < 245; ++i) rows->push_back(tavlist::ListItem::withLabel("Friend " + std::to_string(i)));
    // The first fill and draw happen before the loop, so creating the row renderers is not part of
    // the time.
    list->setDataProvider(rows);
    list->draw();
    int round = 0;
    for (auto _ : state) {
        // A new page of 245 new row objects: every renderer is reused, filled and placed again.
        state.PauseTiming();
        auto again = std::make_shared<tavlist::DataArray>();
        ++round;
        for (int i = 0; i < 245; ++i)
            again->push_back(tavlist::ListItem::withLabel("Friend " + std::to_string(i + round)));
        state.ResumeTiming();
        // Only the hand-over of the prepared rows and the draw are timed; drawing at once avoids
        // waiting for a stage frame.
        list->setDataProvider(again);
        list->draw();
        benchmark::DoNotOptimize(list->listHolder()->contentHeight());
    }
}
BENCHMARK(BM_List_place245Rows)->Unit(benchmark::kMillisecond);

}  // namespace
