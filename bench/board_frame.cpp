// Board benchmarks: the group search and the minimum-match check on a full
// grid, a board frame with a full refill, the round start at a deep depth
// and a headless round of scripted taps (compare the frame to 16.7 ms).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "Game/Core/StageEvents.h"
#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBoxClasses.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/GemBox_Mobile.h"
#include "Game/GemBox/TilePool.h"
#include "Game/GemBox/component/MinMatchChecker.h"
#include "Game/GemBox/component/regenerator/DirtRegenerator.h"
#include "Game/GemBox/tile/Gem.h"
#include "config/ClassRegistry.h"
#include "config/GameClassFactory.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/Rndm.h"
#include "shell/GameClassFactory_Android.h"
#include "support/ProcessReset.h"

namespace {

using namespace qrx;

// Sets up a playable board from the fixture configuration and undoes the global settings at the
// end. Grid size, rules, tiles and state are static, so only one Board may exist at a time. reset
// is the first member and is therefore destroyed after the box.
struct Board {
    qrxtest::ProcessReset reset;
    std::shared_ptr<GemBox_Mobile> box;

    explicit Board(const char* rules = "Empty") {
        GameConfig::reset();
        Global::staticBoardFlag = true;
        // A fixed seed makes the random choices the same in every run, so timings can be compared.
        Rndm::instance().setSeed(777);
        // The factory, the class registry, the grid size and the rules are all in place before the
        // box is made and started below.
        GameClassFactory::resetInstance();
        GameClassFactory::setInstance<GameClassFactory_Android>();
        registerBoardClasses(ClassRegistry::instance());
        GemBoxModel::COLS = 8;
        GemBoxModel::ROWS = 11;
        GemBoxModel::DIRT_ROWS = 4;
        std::ifstream in(std::string(QRX_SOURCE_DIR) + "/tests/Game/GemBox/fixtures/board_config.xml");
        std::stringstream ss;
        ss << in.rdbuf();
        GameConfig reader;
        reader.loadConfigWithText(ss.str());
        GameConfig::setCurrentDirtGenerateRules(rules);
        box = std::make_shared<GemBox_Mobile>();
        box->start();
        GemBoxModel::setClickable(true);
        GemBoxState::inInitializing = false;
    }
    // The box is disposed of first, while the configuration and the class factory it was built
    // with still exist.
    ~Board() {
        box->dispose();
        GameConfig::reset();
        Global::staticBoardFlag = false;
        GameClassFactory::resetInstance();
    }
    // The clock moves before the frame event goes out, so the handlers see the new time. The
    // default of 17 ms is a sixtieth of a second, 16.7 ms, rounded up.
    void frame(int ms = 17) {
        reset.advance(ms);
        StageEvents::frame().dispatch();
    }
    void fillRandom() {
        static const char* colours[] = {"Yellow", "Purple", "Orange", "Darkblue", "Green"};
        for (int r = 0; r < GemBoxModel::ROWS; ++r)
            for (int c = 0; c < GemBoxModel::COLS; ++c) {
                // The colour depends on the cell alone, so each run gets the same grid. Column 3,
                // row 5 gives (21 + 15 + 15) % 5 = 1, which is Purple.
                auto g = TilePool::fetchGem(colours[(c * 7 + r * 3 + c * r) % 5]);
                g->moveTo(c, r, true);
                box->addGem(g);
            }
    }
};

void BM_FindNeighbors_FullGrid(benchmark::State& state) {
    Board b;
    b.fillRandom();
    TileList result;
    auto* start = static_cast<Gem*>(GemBoxModel::getTile(3, 5));
    for (auto _ : state) {
        // The list is reused between passes, so it is emptied first; otherwise a search would
        // begin with the tiles the last one found.
        result.tiles.clear();
        GemBoxModel::findNeighbors(start, false, result);
        benchmark::DoNotOptimize(result.tiles.data());
    }
}
BENCHMARK(BM_FindNeighbors_FullGrid);

void BM_MinMatchCheck_FullGrid(benchmark::State& state) {
    Board b;
    b.fillRandom();
    for (auto _ : state) benchmark::DoNotOptimize(MinMatchChecker::hasMinimalMatches(1000));
}
BENCHMARK(BM_MinMatchCheck_FullGrid);

void BM_BoardFrame_FullRefill(benchmark::State& state) {
    Board b;
    b.frame();  // first ready: the refill is on
    for (auto _ : state) {
        state.PauseTiming();
        // The loop walks a copy of the tile list, so recycling may take tiles out of the model's
        // own list without disturbing it. Empty cells are skipped. All this happens with the timer
        // paused, and only the refilling frame is measured.
        for (auto& t : std::vector<std::shared_ptr<Tile>>(GemBoxModel::tiles()))
            if (t) TilePool::recycle(t);
        b.reset.advance(200);  // pooled again
        state.ResumeTiming();
        b.frame();
    }
}
BENCHMARK(BM_BoardFrame_FullRefill)->Unit(benchmark::kMicrosecond);

void BM_RoundStart_DeepDepth(benchmark::State& state) {
    // The board is built once, outside the loop, so the time covers generating the names and not
    // making the box.
    Board b("Default");
    auto* gen = b.box->getCompByType<DirtRegenerator>();
    for (auto _ : state) {
        gen->generateDirtNamesToDepth(0);
        gen->generateDirtNamesToDepth(600);
        benchmark::DoNotOptimize(GemBoxModel::generatedDirtNamesByDepth.size());
    }
}
BENCHMARK(BM_RoundStart_DeepDepth)->Unit(benchmark::kMillisecond);

void BM_HeadlessRound_ScriptedTaps(benchmark::State& state) {
    // Reports the mean cost of one board frame of a round of taps.
    int64_t frames = 0;
    for (auto _ : state) {
        // Each pass builds a new board from the same seed, so every round starts alike. The 120
        // frames before the first tap advance the clock by 2040 ms.
        Board b("Default");
        for (int i = 0; i < 120; ++i) b.frame();
        for (int tap = 0; tap < 20; ++tap) {
            // The points are centres of 40 pixel cells. Columns run from 0 to 7 and rows go 6, 5,
            // 4, 3 and round again: tap 9 falls on column 1, row 5, at (60, 220).
            StageEvents::press().dispatch(20 + 40 * (tap % 8), 20 + 40 * (6 - tap % 4));
            for (int i = 0; i < 30; ++i) b.frame();
            frames += 30;
        }
        // Together with the 20 taps of 30 frames, one pass counts 720 frames.
        frames += 120;
    }
    // This is the plain total over all passes. The counter below divides by time, which includes
    // building and disposing of the boards: 720 frames in 7.2 ms give 0.00072 / 0.0072 = 0.1, and
    // inverted 10 microseconds a frame.
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames));
    // An inverted rate is seconds per unit: counting frames in millionths gives microseconds.
    state.counters["per_frame_us"] = benchmark::Counter(static_cast<double>(frames) / 1e6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeadlessRound_ScriptedTaps)->Unit(benchmark::kMillisecond);

}  // namespace
