// The launch a player waits for, timed from outside: the executable started
// as a new process (headless, on its own data folder on the build's disk, not
// a memory file system) until it says it has drawn a round's board. A
// returning player's launch finds a played-in folder (tutorial over), copied
// afresh before each launch; a fresh install starts on an empty folder. The iteration time is that wall time; the
// counters are the processor time the process reports at that frame, its storage syncs before it (the files' and the
// database's), the frame it came at, the wall time to its exit (its held writes included) and the
// process's peak memory. The browser edition's launch is timed to its home.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "process_launch.h"

namespace {

using qrxbench::DataFolder;
using qrxbench::launch;
using qrxbench::Launch;
namespace fs = std::filesystem;

void runLaunches(benchmark::State& state, bool fresh) {
    DataFolder folder;
    const fs::path data = folder.path / "data";
    const fs::path played = folder.path / "played";
    if (!fresh) {
        std::string error;
        if (!qrxbench::playIn(played, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    double processor = 0, syncs = 0, toExit = 0, frame = 0, peak = 0;
    for (auto _ : state) {
        // Each launch finds the same folder: fresh an empty one, returning
        // the played-in one as it was (not the one the last launch left).
        fs::remove_all(data);
        if (!fresh) fs::copy(played, data, fs::copy_options::recursive);
        const Launch l = launch(data);
        if (!l.ok) {
            state.SkipWithError(l.error.c_str());
            return;
        }
        state.SetIterationTime(l.toBoardMs / 1000.0);
        processor += l.processorMs;
        syncs += static_cast<double>(l.syncs);
        toExit += l.toExitMs;
        frame += static_cast<double>(l.boardFrame);
        peak = std::max(peak, l.peakMb);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["processorMs"] = processor / n;
    state.counters["syncsBeforeBoard"] = syncs / n;
    state.counters["toExitMs"] = toExit / n;
    state.counters["boardFrame"] = frame / n;
    state.counters["peakMB"] = peak;
}

/// The browser edition from its start to its home on an empty folder, as a
/// visitor past the tutorial (the simulated host page says so) waits for it.
void BM_ProcessToHome_Web(benchmark::State& state) {
    DataFolder folder;
    const fs::path data = folder.path / "data";
    const fs::path page = folder.path / "page.json";
    std::ofstream(page) << R"({"launchParameters": {"skipFtue": true}})";
    qrxbench::LaunchPlan plan;
    plan.edition = "web";
    plan.toBoard = false;
    plan.frames = 120;
    plan.env.push_back("QRX_HOST_PAGE_SETTINGS=" + page.string());
    double frame = 0, peak = 0, exitProcessor = 0;
    for (auto _ : state) {
        fs::remove_all(data);
        const Launch l = launch(data, plan);
        if (!l.ok) {
            state.SkipWithError(l.error.c_str());
            return;
        }
        state.SetIterationTime(l.toHomeMs / 1000.0);
        frame += static_cast<double>(l.homeFrame);
        exitProcessor += l.exitProcessorMs;
        peak = std::max(peak, l.peakMb);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["homeFrame"] = frame / n;
    state.counters["processorMsToExit"] = exitProcessor / n;
    state.counters["peakMB"] = peak;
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
BENCHMARK(BM_ProcessToHome_Web)->UseManualTime()->Iterations(1)->Repetitions(10)->Unit(benchmark::kMillisecond);

}  // namespace
