#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/tile/Tile.h"
#include "SceneFixture.h"

namespace qrxtest {
namespace {

using namespace qrx;

struct Pacing {
    int frameMs;  // the frame's length on the clock
    int leadMs;   // one odd first frame, to move the intro's end to another tick phase
};
void PrintTo(const Pacing& p, std::ostream* os) { *os << p.frameMs << " ms frames after " << p.leadMs << " ms"; }

class FirstFillTest : public SceneTest, public ::testing::WithParamInterface<Pacing> {
protected:
    /// The row the next wave fills: the deepest free cell over all columns
    /// (-1 when every column is full to the top).
    static int deepestFreeRow() {
        int m = -1;
        for (int c = 0; c < GemBoxModel::COLS; ++c) {
            int value = GemBoxModel::ROWS - 1;
            for (int r = 0; r < GemBoxModel::ROWS; ++r)
                if (GemBoxModel::getTile(c, r)) {
                    value = r - 1;
                    break;
                }
            m = std::max(m, value);
        }
        return m;
    }
    static std::vector<const Tile*> grid() {
        std::vector<const Tile*> out;
        for (int r = 0; r < GemBoxModel::ROWS; ++r)
            for (int c = 0; c < GemBoxModel::COLS; ++c) out.push_back(GemBoxModel::getTile(c, r));
        return out;
    }
};

// The round's first board rises from the dirt surface one row per wave,
// without Green, and the board is first ready only once it is full, however
// the frames fall around the end of the intro.
TEST_P(FirstFillTest, TheFirstBoardRisesInWavesAndIsReadyOnlyWhenFull) {
    const Pacing p = GetParam();
    makeScene();
    scene->setGameState("started");
    scene->startGame();
    ASSERT_TRUE(GemBoxState::inInitializing);
    if (p.leadMs > 0) frames(1, p.leadMs);
    int waves = 0;
    int lastRow = -1;
    bool introOver = false;
    for (int f = 0; f < 20000 / p.frameMs && GemBoxState::readyCount() == 0; ++f) {
        const auto before = grid();
        const int due = deepestFreeRow();
        frames(1, p.frameMs);
        introOver = introOver || !GemBoxState::inInitializing;
        std::vector<int> rows;
        const auto after = grid();
        for (size_t i = 0; i < after.size(); ++i) {
            if (before[i] || !after[i] || !after[i]->isGem()) continue;
            const int row = static_cast<int>(i) / GemBoxModel::COLS;
            rows.push_back(row);
            EXPECT_NE(after[i]->type(), "Green") << "frame " << f << " row " << row;
        }
        if (rows.empty()) continue;
        ++waves;
        // Waves are six ticks apart and a frame runs at most five: one row a frame.
        for (int row : rows) ASSERT_EQ(row, due) << "frame " << f << ": only the deepest free row fills";
        if (lastRow >= 0) {
            ASSERT_EQ(due, lastRow - 1) << "frame " << f << ": rows fill bottom up, one per wave";
        }
        lastRow = due;
    }
    ASSERT_TRUE(introOver);
    ASSERT_EQ(GemBoxState::readyCount(), 1);
    EXPECT_EQ(deepestFreeRow(), -1) << "first ready on a full board";
    EXPECT_EQ(lastRow, 0);
    EXPECT_GT(waves, 1);
}

INSTANTIATE_TEST_SUITE_P(Pacings, FirstFillTest,
                         ::testing::Values(Pacing{17, 0}, Pacing{17, 7}, Pacing{16, 0}, Pacing{33, 0}, Pacing{33, 21},
                                           Pacing{50, 0}, Pacing{50, 35}, Pacing{83, 0}, Pacing{83, 49}, Pacing{8, 0},
                                           Pacing{8, 3}, Pacing{11, 5}),
                         [](const ::testing::TestParamInfo<Pacing>& pacing) {
                             return std::to_string(pacing.param.frameMs) + "ms_lead" +
                                    std::to_string(pacing.param.leadMs);
                         });

}  // namespace
}  // namespace qrxtest
