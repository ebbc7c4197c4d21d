// The launch a player waits for, timed from outside: the executable started
// as a new process (headless, on its own data folder on the build's disk, not
// a memory file system) until it says it has drawn the board. A returning
// player's launch finds the data of the run before; a fresh install starts
// on an empty folder. The iteration time is that wall time; the counters are
// the processor time the process reports at that frame, its storage syncs
// before it, and the wall time to its exit (its held writes included).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "process_launch.h"

namespace {

using qrxbench::DataFolder;
using qrxbench::launch;
using qrxbench::Launch;
namespace fs = std::filesystem;

void runLaunches(benchmark::State& state, bool fresh) {
    DataFolder folder;
    const fs::path data = folder.path / "data";
    if (!fresh) {
        // The first launch makes the player's data; the counted ones return.
        if (auto first = launch(data); !first.ok) {
            state.SkipWithError(first.error.c_str());
            return;
        }
    }
    double processor = 0, syncs = 0, toExit = 0;
    for (auto _ : state) {
        if (fresh) fs::remove_all(data);
        const Launch l = launch(data);
        if (!l.ok) {
            state.SkipWithError(l.error.c_str());
            return;
        }
        state.SetIterationTime(l.toBoardMs / 1000.0);
        processor += l.processorMs;
        syncs += static_cast<double>(l.syncs);
        toExit += l.toExitMs;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["processorMs"] = processor / n;
    state.counters["syncsBeforeBoard"] = syncs / n;
    state.counters["toExitMs"] = toExit / n;
}

void BM_ProcessToFirstBoardFrame_Returning(benchmark::State& state) { runLaunches(state, false); }
void BM_ProcessToFirstBoardFrame_Fresh(benchmark::State& state) { runLaunches(state, true); }
// Ten launches each, one a repetition: the median is the figure to quote.
BENCHMARK(BM_ProcessToFirstBoardFrame_Returning)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessToFirstBoardFrame_Fresh)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
