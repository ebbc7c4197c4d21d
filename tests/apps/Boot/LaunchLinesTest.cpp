// The lines the program prints as a player meets the home and the first
// board of a round: each once, in the order the edition shows them, and the
// board line at the frame that first draws the board's gems.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "Game/Achievement/AchievementController.h"
#include "Game/Display/Dialogs/Shop/ShopDialog_iOS_iPhone.h"
#include "Game/Display/UIManager_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/tile/Tile.h"
#include "config/Defines.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/RenderSink.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/RunQuarrix.h"
#include "support/TempDir.h"
#include "support/WebChain.h"

namespace {

struct Printed {
    std::string line;
    long long frame = 0;
    size_t at = 0;
};

/// Every match of `re` (its first group a frame) in the output, in order.
std::vector<Printed> printed(const std::string& out, const std::string& re) {
    std::vector<Printed> found;
    const std::regex r(re);
    for (auto it = std::sregex_iterator(out.begin(), out.end(), r); it != std::sregex_iterator(); ++it)
        found.push_back({it->str(), std::stoll((*it)[1].str()), static_cast<size_t>(it->position())});
    return found;
}

struct Edition {
    const char* name;
    const char* args;
    /// Launches at most before the one checked: a returning player's comes
    /// to the home first; a new player's guided round comes before any home.
    int playIn;
    bool homeFirst;
};

class LaunchLines : public ::testing::TestWithParam<Edition> {};

TEST_P(LaunchLines, TheHomeAndTheBoardArePrintedOnceEachInTheOrderShown) {
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    const Edition& e = GetParam();
    qrxtest::TempDir data;
    // Played in until a launch has started a round after the tutorial's two:
    // on a loaded machine a long launch can end inside the second guided
    // round, whose end is what records the tutorial as done.
    for (int i = 0, rounds = 0; i < e.playIn && rounds < 3; ++i) {
        const auto in = qrxtest::runQuarrix("--headless --frames 12000", data.path());
        ASSERT_EQ(in.status, 0) << in.out;
        std::smatch m;
        if (std::regex_search(in.out, m, std::regex("(\\d+) round\\(s\\) started"))) rounds = std::stoi(m[1].str());
    }
    const auto r = qrxtest::runQuarrix(e.args, data.path());
    ASSERT_EQ(r.status, 0) << r.out;
    const auto homes = printed(r.out, "quarrix: (?:phone|web) home shown at frame (\\d+)\n");
    const auto boards =
        printed(r.out, "quarrix: board drawn at frame (\\d+): [0-9.]+ ms processor, \\d+ storage syncs");
    ASSERT_EQ(boards.size(), 1u) << r.out;
    if (e.homeFirst) {
        ASSERT_EQ(homes.size(), 1u) << r.out;
        EXPECT_NE(homes[0].line.find(e.name), std::string::npos) << r.out;
        EXPECT_LT(homes[0].at, boards[0].at) << r.out;
        EXPECT_LT(homes[0].frame, boards[0].frame);
    } else {
        // The guided round is no home: no home line before its board.
        EXPECT_TRUE(homes.empty() || homes[0].at > boards[0].at) << r.out;
    }
    // The summary counts the same frame as the first board's.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex("first board frame (\\d+),"))) << r.out;
    EXPECT_EQ(std::stoll(m[1].str()), boards[0].frame);
}

INSTANTIATE_TEST_SUITE_P(Editions, LaunchLines,
                         ::testing::Values(Edition{"phone", "--headless --frames 460", 3, true},
                                           Edition{"web", "--edition web --headless --frames 600", 0, false}),
                         [](const ::testing::TestParamInfo<Edition>& p) { return std::string(p.param.name); });

/// Counts the quads a frame draws.
class QuadSink : public platform::gpu::RenderSink {
public:
    void drawQuad(const platform::gpu::DrawQuad&) override { ++quads; }
    void setClip(const std::optional<platform::gpu::Rectangle>&) override {}
    size_t quads = 0;
};

/// The board's gems in its tree with nothing above them hidden.
size_t gemsShowing() {
    size_t n = 0;
    for (const auto& t : qrx::GemBoxModel::tiles()) {
        if (!t || !t->isGem() || !t->parent()) continue;
        bool shown = true;
        for (const qrx::BoardNode* o = t.get(); o && shown; o = o->parent()) shown = o->visible();
        n += shown ? 1 : 0;
    }
    return n;
}

/// Runs the chain to the first frame its launcher counts as the board (the
/// frame the program's line names) and checks what that frame draws.
template <class Chain>
void expectTheBoardDrawnAtItsFrame(Chain& chain) {
    ASSERT_TRUE(chain.app) << chain.error;
    ASSERT_TRUE(chain.runUntil([&] { return chain.app->boardShown(); }, 6000));
    // The program checks before the frame's draw: draw it as the loop does.
    chain.frame();
    QuadSink sink;
    platform::gpu::GpuLayer::current()->render(sink);
    const size_t gems = gemsShowing();
    EXPECT_GE(gems, static_cast<size_t>(qrx::GemBoxModel::COLS)) << "at least a row of gems is in";
    EXPECT_GE(sink.quads, gems);
}

TEST(LaunchLinesFrame, ThePhonesBoardLineComesAtAFrameThatDrawsTheGems) {
    qrxtest::ProcessReset reset;
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    qrxtest::GameChain chain(480, 800);
    expectTheBoardDrawnAtItsFrame(chain);
}

TEST(LaunchLinesFrame, TheBrowsersBoardLineComesAtAFrameThatDrawsTheGems) {
    qrxtest::ProcessReset reset;
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    qrxtest::WebChain chain(nlohmann::ordered_json::object());
    expectTheBoardDrawnAtItsFrame(chain);
}

// A returning player's launch builds the dialogs kept off the game root after
// the first board frame, one a frame, or at once when one is asked for first,
// with the same steps its package's arrival gives it.
TEST(LaunchLinesFrame, DialogsTheBoardDoesNotShowAreBuiltAfterItOrWhenAskedFor) {
    qrxtest::ProcessReset reset;
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    qrxtest::ReturningPlayer returning;
    qrxtest::GameChain chain(480, 800);
    ASSERT_TRUE(chain.app) << chain.error;
    ASSERT_TRUE(chain.runUntil([&] { return chain.app->boardShown(); }, 3000));
    auto* ui = dynamic_cast<qrx::UIManager_iOS_iPhone*>(&qrx::UIManager::getInstance());
    ASSERT_TRUE(ui);
    const size_t waiting = ui->pendingBuilds();
    ASSERT_GT(waiting, 1u);
    auto score = ui->getSingleDialogAs<norvo2::QBaseDialog>("ScoreDialog");
    ASSERT_TRUE(score);
    EXPECT_EQ(ui->pendingBuilds(), waiting - 1);
    ASSERT_TRUE(score->destinationPoint);
    EXPECT_EQ(score->destinationPoint->x, 21 * qrx::Defines::Offset_Ratio);
    EXPECT_EQ(score->destinationPoint->y, 70 * qrx::Defines::Offset_Ratio);
    EXPECT_EQ(score->scaleX(), qrx::Defines::scaleXY);
    EXPECT_EQ(ui->getSingleDialogAs<norvo2::QBaseDialog>("ScoreDialog"), score) << "built once";
    // Asked for by the class it is served as, a waiting popup is built as well.
    auto superKalith = ui->getSingleDialog("BuyTimeToCollectSuperKalith_iOS_iPhone");
    ASSERT_TRUE(superKalith);
    EXPECT_EQ(ui->pendingBuilds(), waiting - 2);
    EXPECT_EQ(superKalith->scaleX(), qrx::Defines::scaleXY);
    EXPECT_EQ(ui->getSingleDialog("BuyTimeToCollectSuperKalith"), superKalith) << "built once";
    ASSERT_TRUE(chain.runUntil([&] { return ui->pendingBuilds() == 0; }, static_cast<int>(waiting) + 5));
    auto pause = ui->getSingleDialog("PauseGameDialog");
    ASSERT_TRUE(pause);
    EXPECT_EQ(pause->scaleX(), qrx::Defines::scaleXY);
}

// The achievement panel, whose rows load their pictures as they are staged,
// is put on the stage hidden after the first board frame, not on the way to it.
TEST(LaunchLinesFrame, TheAchievementPanelIsStagedAfterTheFirstBoardFrame) {
    qrxtest::ProcessReset reset;
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    qrxtest::ReturningPlayer returning;
    qrxtest::GameChain chain(480, 800);
    ASSERT_TRUE(chain.app) << chain.error;
    auto& controller = qrx::AchievementController::getInstance();
    auto staged = [&] { return controller.hasView() && controller.view()->stage(); };
    ASSERT_TRUE(chain.runUntil([&] { return chain.app->homeShown(); }, 3000));
    ASSERT_TRUE(chain.runUntil([&] { return chain.app->boardShown() || staged(); }, 3000));
    EXPECT_TRUE(chain.app->boardShown());
    EXPECT_FALSE(staged()) << "staged before the board";
    ASSERT_TRUE(chain.runUntil(staged, 5));
    EXPECT_FALSE(controller.view()->visible());
}

// The store, built hidden at start-up, makes its tabs' cells (art and icons)
// after the first board frame, one a frame; a tab opened before that makes
// its own at once (the store's window tests open it so).
TEST(LaunchLinesFrame, TheStoresCellsAreMadeAfterTheFirstBoardFrame) {
    qrxtest::ProcessReset reset;
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    qrxtest::ReturningPlayer returning;
    qrxtest::GameChain chain(480, 800);
    ASSERT_TRUE(chain.app) << chain.error;
    ASSERT_TRUE(chain.runUntil([&] { return chain.app->boardShown(); }, 3000));
    auto shop = qrx::UIManager::getInstance().getSingleDialogAs<qrx::ShopDialog_iOS_iPhone>("ShopDialog");
    ASSERT_TRUE(shop);
    const size_t unmade = shop->unmadeGrids();
    EXPECT_GT(unmade, 1u) << "made on the way to the board";
    ASSERT_TRUE(chain.runUntil([&] { return shop->unmadeGrids() == 0; }, static_cast<int>(unmade) + 3));
    for (const char* tab : {qrx::ShopDialog_iOS_iPhone::BUY_ENERGY, qrx::ShopDialog_iOS_iPhone::BUY_GREEN,
                            qrx::ShopDialog_iOS_iPhone::BUY_BLUE}) {
        auto grid = shop->grid(tab);
        ASSERT_TRUE(grid) << tab;
        EXPECT_FALSE(grid->items().empty()) << tab;
    }
}

}  // namespace
