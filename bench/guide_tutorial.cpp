// Tutorial benchmarks: the director's frame with the shipped script, the
// board helpers' worst case on a full board (goal: under 0.5 ms) and the
// mask's redraw and hit test with 20 holes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "Game/GemBox/BoardServices.h"
#include "Game/GemBox/GemBoxClasses.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/GemBox_Mobile.h"
#include "Game/GemBox/TilePool.h"
#include "Game/GemBox/tile/Gem.h"
#include "Game/Guide/FTUEUtil.h"
#include "Game/Guide/Guide.h"
#include "Game/Guide/GuideMask.h"
#include "config/ClassRegistry.h"
#include "config/GameClassFactory.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/Rndm.h"
#include "platform/display/Stage.h"
#include "shell/GameClassFactory_Android.h"
#include "support/ProcessReset.h"

namespace {

using namespace qrx;

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void BM_GuideUpdate_ShippedScript(benchmark::State& state) {
    qrxtest::ProcessReset reset;
    GameConfig::reset();
    GameConfig reader;
    reader.loadConfigWithText(readFile(std::string(QRX_ASSETS_DIR) + "/configs/Config.xml"));
    Guide_iOS_iPhone guide;
    // The guided round waits on its first predicate every frame.
    guide.notify("GuidedRound");
    // The first update after the notice is left out of the timing, so the loop measures later
    // frames, each 17 ms on from the last.
    guide.update();
    for (auto _ : state) {
        reset.advance(17);
        guide.update();
    }
    GameConfig::reset();
}
BENCHMARK(BM_GuideUpdate_ShippedScript)->Unit(benchmark::kMicrosecond);

/// A full 10 x 12 board on which no group of three exists: every search
/// walks the whole grid.
struct FullBoard {
    // Declared first, so it is set up before the board and torn down after it.
    qrxtest::ProcessReset reset;
    std::shared_ptr<GemBox_Mobile> box;
    FullBoard() {
        GameConfig::reset();
        Global::staticBoardFlag = true;
        Rndm::instance().setSeed(777);
        GameClassFactory::resetInstance();
        GameClassFactory::setInstance<GameClassFactory_Android>();
        registerBoardClasses(ClassRegistry::instance());
        // The sizes, the factory and the registered classes are process-wide, and are put in place
        // before the board is created and started.
        GemBoxModel::COLS = 10;
        GemBoxModel::ROWS = 12;
        GemBoxModel::DIRT_ROWS = 4;
        GameConfig r;
        r.loadConfigWithText(readFile(std::string(QRX_SOURCE_DIR) + "/tests/Game/GemBox/fixtures/board_config.xml"));
        GameConfig::setCurrentDirtGenerateRules("Empty");
        box = std::make_shared<GemBox_Mobile>();
        box->start();
        GemBoxState::inInitializing = false;
        // Both locks go on before the gems are placed, since the searches find no group only as
        // long as the pattern below stays as laid out.
        GemBoxModel::dropdownLocked = GemBoxModel::regenerateLocked = true;
        static const char* colours[] = {"Yellow", "Purple", "Orange", "Darkblue", "Green"};
        for (int row = 0; row < GemBoxModel::ROWS; ++row)
            for (int c = 0; c < GemBoxModel::COLS; ++c) {
                // A step across changes the colour index by 1 and a step down by 2, modulo 5, so
                // no two neighbours match, not even diagonally (3 or 1). Row 0 starts Yellow,
                // Purple, Orange; row 1 starts Orange, Darkblue, Green.
                auto g = TilePool::fetchGem(colours[(c + 2 * row) % 5]);
                g->moveTo(c, row, true);
                box->addGem(g);
            }
    }
    ~FullBoard() {
        // The board is disposed of while its configuration and factory are still in place.
        box->dispose();
        GameConfig::reset();
        Global::staticBoardFlag = false;
        GameClassFactory::resetInstance();
    }
};

void BM_FTUEUtil_HintClicks_NoGroupOnAFullBoard(benchmark::State& state) {
    FullBoard b;
    // Purple is on 24 of the 120 cells, two in each row, so there are many gems to try though none
    // has a matching neighbour.
    for (auto _ : state) benchmark::DoNotOptimize(FTUEUtil::hintClicks(0, 0, 0, 0, false, true, "Purple", true));
}
BENCHMARK(BM_FTUEUtil_HintClicks_NoGroupOnAFullBoard)->Unit(benchmark::kMicrosecond);

void BM_FTUEUtil_AroundTile_NoTargetOnAFullBoard(benchmark::State& state) {
    FullBoard b;
    for (auto _ : state) benchmark::DoNotOptimize(FTUEUtil::hintClicksAroundTile(0, 0, 0, 0, true, "Yellow").get());
}
BENCHMARK(BM_FTUEUtil_AroundTile_NoTargetOnAFullBoard)->Unit(benchmark::kMicrosecond);

struct Masked {
    qrxtest::ProcessReset reset;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(480, 800);
    std::shared_ptr<GuideMask> mask = std::make_shared<GuideMask>();
    Masked() {
        Global::stage = stage.get();
        std::vector<platform::Point> centres, sizes;
        for (int i = 0; i < 20; ++i) {
            // Centres are 45 apart and holes 40 wide, which leaves a gap of 5 between them; hole
            // 13 is centred at (155, 345).
            centres.push_back({20.0 + 45 * (i % 10), 300.0 + 45 * (i / 10)});
            sizes.push_back({40, 40});
        }
        mask->displaySpotLight(stage.get(), centres, sizes, GuideConstants::MASK_STYLE_RECTANGLE,
                               GuideConstants::MASK_GAME, 0.7);
    }
    // Global::stage is a plain pointer to the stage held here, so it is cleared before that stage
    // is released.
    ~Masked() { Global::stage = nullptr; }
};

void BM_GuideMask_Redraw_20Holes(benchmark::State& state) {
    Masked m;
    for (auto _ : state) m.mask->resize();
}
BENCHMARK(BM_GuideMask_Redraw_20Holes)->Unit(benchmark::kMicrosecond);

void BM_GuideMask_HitTest_20Holes(benchmark::State& state) {
    Masked m;
    double x = 0;
    for (auto _ : state) {
        // x climbs in steps of 7 to 476 and then returns to 0, so the probes sweep past the ten
        // columns of holes and beyond the last, which ends at 445.
        x = x > 470 ? 0 : x + 7;
        benchmark::DoNotOptimize(m.mask->graphics().hitTest(x, 320));
    }
}
BENCHMARK(BM_GuideMask_HitTest_20Holes);

}  // namespace
