// The engine's scene layer: the sharded update of many objects, the flat
// list's rebuild, and the allocations of vector and box operations.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Engine/Components/EngineObjectContainer.h"
#include "Engine/Components/PositionComponent.h"
#include "Engine/Components/RotateComponent.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Helpers/Boxes.h"
#include "Engine/Helpers/Vectors.h"
#include "mobile/ui/view/TextView.h"
#include "platform/core/Singleton.h"
#include "platform/time/Scheduler.h"
#include "support/alloc/AllocCounter.h"

namespace {

// An object that does a little work on each update: its listener moves its position along x by the
// update's delta. The rotate component is attached but not driven here.
class Walker : public engine::EngineObject {
protected:
    void addComponents() override {
        addComponent(std::make_shared<engine::PositionComponent>());
        auto rot = std::make_shared<engine::RotateComponent>();
        rot->disableTransactions();
        addComponent(rot);
    }
    void initializeComponents() override {
        EngineObject::initializeComponents();
        auto* pos = lookup<engine::PositionComponent>(engine::PositionComponent::NAME);
        // The listener keeps a plain pointer to a component this same object holds, so the
        // component must stay attached as long as the listener does.
        addEventListener(engine::UpdateEvent::UPDATE,
                         [pos](platform::Event& e) { pos->translate(e.as<engine::UpdateEvent>()->delta(), 0); });
    }
};

// A populated container on a fresh process state with a virtual clock. Groups are added before
// initialize, and objects only after the shard count is set. Objects are dealt to the groups in
// turn, so with two groups ids 1, 3, 5 go to the first and 2, 4, 6 to the second.
struct Scene {
    explicit Scene(int objects, int groups = 2) {
        platform::ProcessState::resetAll();
        clock = platform::Scheduler::installVirtual();
        for (int g = 0; g < groups; ++g)
            container.addGroup(
                std::make_shared<engine::EngineObjectGroup>(g == 0 ? "default" : "g" + std::to_string(g)));
        container.initialize();
        container.setNumShards(16);
        for (int i = 0; i < objects; ++i) {
            auto o = engine::EngineObject::create<Walker>();
            o->setId(i + 1);
            o->setOuter(&container);
            container.addObject(o, container.groups()[static_cast<size_t>(i % groups)]->name());
        }
    }
    // This body runs before the members are destroyed, so the container and its objects go after
    // the process state has been reset.
    ~Scene() { platform::ProcessState::resetAll(); }
    std::shared_ptr<platform::VirtualClock> clock;
    engine::EngineObjectContainer container;
};

void BM_Scene_update10kOver16Shards(benchmark::State& state) {
    Scene s(10000);
    int64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        platform::Scheduler::current().advance(16);
        engine::GlobalEngine::updateTimers();
        // The count is read right around update, so allocations made by the clock and the timers
        // stay out of the counter, though their time is in the iteration.
        const int64_t before = qrxCountedAllocations();
        s.container.update();
        allocations += qrxCountedAllocations() - before;
        ++frames;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / std::max<int64_t>(frames, 1));
}
BENCHMARK(BM_Scene_update10kOver16Shards)->Unit(benchmark::kMicrosecond);

void BM_Scene_getObjectsRebuild(benchmark::State& state) {
    Scene s(10000);
    for (auto _ : state) {
        s.container.setObjectsDirty();
        benchmark::DoNotOptimize(s.container.getObjects().data());
    }
}
BENCHMARK(BM_Scene_getObjectsRebuild)->Unit(benchmark::kMicrosecond);

void BM_Scene_vectorAndBoxOperations(benchmark::State& state) {
    engine::Vector3 a(1, 2, 3), b(4, 5, 6), out;
    const auto m = engine::Matrix3D::translation(1, 2, 3);
    const auto box = engine::BoundingBox3D::createFromPosSize(0, 0, 0, 10, 10, 10);
    const auto other = engine::BoundingBox3D::createFromPosSize(5, 5, 5, 10, 10, 10);
    engine::Box3DNoMem held(a, b);
    int64_t allocations = 0, rounds = 0;
    for (auto _ : state) {
        const int64_t before = qrxCountedAllocations();
        // By ordinary vector arithmetic a + b - a is b again, halved to (2, 2.5, 3). That is
        // parallel to b, so the cross product is zero and transform starts from (0, 0, 0).
        out = a.add(b).subtract(a).scale(0.5).cross(b);
        out.transform(m, out);
        benchmark::DoNotOptimize(out.normalize().length() + a.dot(b));
        benchmark::DoNotOptimize(engine::Vector3::lerp(a, b, 0.25).toIntVector2().add({1, 1}).x);
        // The boxes have side 10 and lie 5 apart on each axis, so they overlap and the second test
        // behind && runs too.
        benchmark::DoNotOptimize(box.isBoxIntersecting(other) && box.isPointInside(a));
        box.getMax(out);
        benchmark::DoNotOptimize(held.isPointInside(out) + held.max().x);
        allocations += qrxCountedAllocations() - before;
        ++rounds;
    }
    state.counters["allocs/round"] =
        benchmark::Counter(static_cast<double>(allocations) / std::max<int64_t>(rounds, 1));
}
BENCHMARK(BM_Scene_vectorAndBoxOperations)->Unit(benchmark::kNanosecond);

void BM_TextView_setTextLongTitle(benchmark::State& state) {
    platform::ProcessState::resetAll();
    mobile::ui::TextView t;
    platform::TextFormat f;
    f.size = 24;
    t.setDefaultTextFormat(f);
    t.setWidth(220);
    const std::string title = "Collect every gem of the deepest mine in one single timed round without a power-up";
    for (auto _ : state) t.setText(title);
    // Reports the font size the view ends with, to set against the 24 asked for; 0 means the
    // format holds no size.
    state.counters["size"] = t.getTextFormat().size.value_or(0);
    platform::ProcessState::resetAll();
}
BENCHMARK(BM_TextView_setTextLongTitle)->Unit(benchmark::kMicrosecond);

}  // namespace
