#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"
#include "platform/signals/Signal.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"

namespace {

// A dispatcher with a parent, as display objects form a path.
class Node : public platform::EventDispatcher {
public:
    Node* parent = nullptr;

protected:
    platform::EventDispatcher* propagationParent() const override { return parent; }
};

}  // namespace

// One bubbling event through a 10-deep path with 100 listeners at the target
// and 10 on each ancestor.
static void BM_EventDispatchDeepPath(benchmark::State& state) {
    std::vector<std::unique_ptr<Node>> path;
    for (int i = 0; i < 10; ++i) {
        path.push_back(std::make_unique<Node>());
        if (i > 0) path[i]->parent = path[i - 1].get();
    }
    int64_t hits = 0;
    Node& target = *path.back();
    for (int i = 0; i < 100; ++i) target.addEventListener("tap", [&](platform::Event&) { ++hits; });
    for (int d = 0; d < 9; ++d) {
        for (int i = 0; i < 10; ++i) path[d]->addEventListener("tap", [&](platform::Event&) { ++hits; });
    }
    for (auto _ : state) {
        platform::Event e("tap", true);
        target.dispatchEvent(e);
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 190);
}
BENCHMARK(BM_EventDispatchDeepPath);

static void BM_SignalDispatch(benchmark::State& state) {
    platform::Signal<int, int> sig;
    int64_t sum = 0;
    for (int i = 0; i < 100; ++i) sig.add([&](int a, int b) { sum += a + b; });
    for (auto _ : state) sig.dispatch(1, 2);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SignalDispatch);

// 1,000 live tweens (two properties each) advanced by one 16 ms frame.
static void BM_TweenFrame1000(benchmark::State& state) {
    platform::ProcessState::resetAll();
    auto clock = platform::Scheduler::installVirtual();
    struct Obj {
        double x = 0;
        float alpha = 1;
    };
    std::vector<Obj> objs(1000);
    auto& engine = platform::TweenEngine::getInstance();
    for (auto& o : objs) {
        platform::Tween::to(&o, 1e9,
                            {{platform::TweenAccessor::of(&o.x), 100}, {platform::TweenAccessor::of(&o.alpha), 0}});
    }
    for (auto _ : state) {
        clock->advance(16);
        engine.tick();
    }
    benchmark::DoNotOptimize(objs.data());
    state.SetItemsProcessed(state.iterations() * 1000);
    platform::ProcessState::resetAll();
}
BENCHMARK(BM_TweenFrame1000);

// A frame's timers as the game keeps them: `range(0)` long timeouts pending,
// four frame-long intervals re-armed every frame, and one short timeout set,
// fired and one more set and cleared each frame.
static void BM_SchedulerFrame(benchmark::State& state) {
    platform::ProcessState::resetAll();
    auto clock = platform::Scheduler::installVirtual();
    auto& sched = platform::Scheduler::current();
    int64_t fired = 0;
    for (int64_t i = 0; i < state.range(0); ++i) sched.setTimeout([&] { ++fired; }, 1000000000 + i);
    for (int i = 0; i < 4; ++i) sched.setInterval([&] { ++fired; }, 16);
    for (auto _ : state) {
        sched.setTimeout([&] { ++fired; }, 8);
        sched.clearTimeout(sched.setTimeout([&] { ++fired; }, 500));
        sched.advance(16);
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations());
    platform::ProcessState::resetAll();
}
BENCHMARK(BM_SchedulerFrame)->Arg(12)->Arg(200);
