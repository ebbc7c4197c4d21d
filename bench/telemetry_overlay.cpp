// The developer overlay's per-frame cost: a spinner recolours its 150 slices
// every frame (two spinners make 300 polygon redraws).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Singleton.h"
#include "telvik/FunkySpinner.h"

namespace {

void FunkySpinner_frame(benchmark::State& state) {
    platform::ProcessState::resetAll();
    auto spinner = std::make_shared<telvik::FunkySpinner>(545, 55, 50);
    double ms = 16;
    for (auto _ : state) {
        ms = ms > 40 ? 16 : ms + 1.5;
        spinner->sample(ms);
        spinner->colorSlices();
    }
    platform::ProcessState::resetAll();
}
BENCHMARK(FunkySpinner_frame)->Name("FunkySpinner.sampleAndColour");

}  // namespace
