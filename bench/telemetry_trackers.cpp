// Per-frame cost of the frame-rate trackers and the samplers, with the heap
// allocations counted: the steady state must make none.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "Engine/GlobalEngine.h"
#include "Game/Classes/GameFpsTracker.h"
#include "Game/Managers/NativeServices.h"
#include "Game/Managers/TrackManager.h"
#include "config/Defines.h"
#include "platform/core/Singleton.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/time/Scheduler.h"
#include "support/TestWiring.h"
#include "support/alloc/AllocCounter.h"
#include "telvik/BloomFilter.h"
#include "telvik/Samplers.h"
#include "telvik/TelvikTrackers.h"
#include "vek/AirVek.h"
#include "vek/SimulatedDeviceSide.h"

namespace {

// Counts the heap allocations made during its own lifetime: it notes the total when built and
// reports the difference when destroyed, averaged over the iterations. Place it in a block around
// the timed loop, after the warm-up, so that set-up and teardown stay out.
struct AllocationCount {
    explicit AllocationCount(benchmark::State& s) : state(s), start(qrxCountedAllocations()) {}
    ~AllocationCount() {
        state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(qrxCountedAllocations() - start),
                                                           benchmark::Counter::kAvgIterations);
    }
    // A reference, so the benchmark state must outlive the counter.
    benchmark::State& state;
    int64_t start;
};

void GameFpsTracker_track(benchmark::State& state) {
    platform::ProcessState::resetAll();
    auto clock = platform::Scheduler::installVirtual();
    qrx::GameFpsTracker::start();
    {
        AllocationCount count(state);
        int64_t frame = 0;
        for (auto _ : state) {
            // A frame of 17 ms with a press every few frames: windows close and
            // the heap fills and turns over.
            platform::Scheduler::current().advance(17);
            // The clock is moved first, then the engine's timers are refreshed, and only then does
            // the tracker run, so it works with the new frame's time.
            engine::GlobalEngine::updateTimers();
            // A press on frames 7, 14, 21 and so on, which is one every 119 ms of virtual time.
            if (++frame % 7 == 0) qrx::GameFpsTracker::clickCounter += 1;
            qrx::GameFpsTracker::track();
        }
    }
    qrx::GameFpsTracker::stop();
    platform::ProcessState::resetAll();
}
BENCHMARK(GameFpsTracker_track)->Name("GameFpsTracker.track");

void TelvikTrackerBase_sample(benchmark::State& state) {
    platform::ProcessState::resetAll();
    // Fixed readings replace the real memory query and the real clock, so the cost measured is the
    // tracker's own. The memory value is 64 times 1,048,576, or 67,108,864.
    telvik::TelvikTrackerBase::memoryReader() = [] { return int64_t{64} << 20; };
    telvik::TelvikTrackerBase::clock().install(qrxtest::wiringKey(), [] { return 1000.0; });
    telvik::TelvikTrackerBase t("bench", 5000);
    // The benchmark is registered with arguments 0 and 1, so it runs once without detail tracking
    // and once with it.
    if (state.range(0)) t.activateDetailTracking();
    for (int i = 0; i < 2000; ++i) t.sample(16.7, 4);  // the windows reach their steady size
    {
        AllocationCount count(state);
        double dt = 16.0;
        for (auto _ : state) {
            // The frame time climbs from 16 to just above 18 in steps of 0.1 and then starts over,
            // so the samples are not all equal.
            dt = dt > 18 ? 16.0 : dt + 0.1;
            t.sample(dt, 4.2);
        }
    }
    benchmark::DoNotOptimize(t.f2f());
    platform::ProcessState::resetAll();
}
BENCHMARK(TelvikTrackerBase_sample)->Name("TelvikTrackerBase.sample")->ArgName("detail")->Arg(0)->Arg(1);

void SumSampler_steady(benchmark::State& state) {
    telvik::SumSampler s(5000);
    double v = 15;
    // The values run from 15 to 18.25 in steps of 0.25, 14 in a cycle, since 18 itself is not
    // above the limit. The warm-up and the timed loop share this generator, so the stream
    // continues without a break.
    auto next = [&v] { return v = v > 18 ? 15 : v + 0.25; };
    for (int i = 0; i < 2000; ++i) s.sample(next());  // the ring reaches its size for this stream
    {
        AllocationCount count(state);
        for (auto _ : state) s.sample(next());
    }
    benchmark::DoNotOptimize(s.value());
    // The number of samples held at the end, which shows the window size that the timing belongs
    // to.
    state.counters["held"] = s.length();
}
BENCHMARK(SumSampler_steady)->Name("SumSampler.sample/steady");

void BloomFilter_add(benchmark::State& state) {
    telvik::BloomFilter f({telvik::BloomFilter::JS, telvik::BloomFilter::PJW, telvik::BloomFilter::ELF,
                           telvik::BloomFilter::DJB, telvik::BloomFilter::DEK},
                          20);
    const std::string text = "0f343b0931126a20f133d67c2b018a3b";  // a wait's MD5 text
    // The same text is added on each pass, so after the first one the filter's bits for it are
    // already set; the cost is that of the five hashes and the bit updates.
    for (auto _ : state) f.BloomAdd(text);
    benchmark::DoNotOptimize(f.checkString());
}
BENCHMARK(BloomFilter_add)->Name("BloomFilter.BloomAdd");

void TrackManager_count(benchmark::State& state) {
    platform::ProcessState::resetAll();
    platform::Scheduler::installVirtual();
    // Off a device (the desktop run): the call returns at once.
    auto& t = qrx::TrackManager::getInstance();
    // The arguments are the same as in the device benchmark below, so the two results can be
    // compared directly.
    for (auto _ : state) t.count("round_end", "level3", "60", "12", "2", "1", 12345);
    platform::ProcessState::resetAll();
}
BENCHMARK(TrackManager_count)->Name("TrackManager.count/offDevice");

void TrackManager_countOnDevice(benchmark::State& state) {
    platform::ProcessState::resetAll();
    platform::Scheduler::installVirtual();
    qrx::Defines::IsRunOnDevice = true;
    // The simulated phone is installed under the extension's id before the kit starts, so the kit
    // has a device side to talk to.
    platform::ExtensionRegistry::getInstance().install(vek::AirVek::EXTENSION_ID,
                                                       std::make_shared<vek::SimulatedDeviceSide>());
    qrx::NativeServices::startKit();
    auto& t = qrx::TrackManager::getInstance();
    t.init("24");
    // The whole road to the simulated phone, which records every call.
    for (auto _ : state) t.count("round_end", "level3", "60", "12", "2", "1", 12345);
    // The device flag is a static, so it has to be put back or the benchmarks that run later would
    // count as being on a device.
    qrx::Defines::resetAll();
    platform::ProcessState::resetAll();
}
// The simulated phone's record grows with each call, so a fixed number of iterations keeps its
// size bounded and equal from run to run.
BENCHMARK(TrackManager_countOnDevice)->Name("TrackManager.count/device")->Iterations(100000);

}  // namespace
