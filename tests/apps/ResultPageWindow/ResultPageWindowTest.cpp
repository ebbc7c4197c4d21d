// Last week's result page in a window over the home page of the real
// start-up, at both screen classes: the home page offers it when its
// leaderboard slides in, with the top three, the player's own row and the
// two buttons, over the darkened screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "Engine/LocalDB/DbInfoCore.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/HomeScreen_iOS_iPhone.h"
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "Game/Display/LeaderBoard/ResultPageDialogMobile.h"
#include "Game/Display/LeaderBoard/ResultPageParts.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/WeeklyTournament/ResultPageManager.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/gpu/GpuLayer.h"
#include "support/GameChain.h"
#include "support/HomeBoard.h"
#include "support/ProcessReset.h"
#include "support/WindowShot.h"

namespace {

struct Size {
    int w, h;
};

using qrxtest::homePage;

void frame(qrxtest::GameChain& chain, int n = 1) {
    for (int i = 0; i < n; ++i) {
        platform::Scheduler::current().advance(17);
        if (auto* layer = platform::gpu::GpuLayer::current()) layer->nextFrame();
        chain.stage->frame();
    }
}

void setKey(const char* key, const std::string& value) {
    auto row = engine::LocalDataManager::getInstance().getCoreDataCurUser(key);
    row->updateStrValue(value);
    row->saveToDB();
}

class ResultPageWindow : public ::testing::TestWithParam<Size> {};

TEST_P(ResultPageWindow, TheHomePageOffersLastWeeksPageOverItsLeaderboard) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    const Size size = GetParam();
    qrxtest::ReturningPlayer returning;  // past the tutorial: the first screen leads to the leaderboard
    qrxtest::GameChain chain(size.w, size.h, std::string("en_US"));
    ASSERT_TRUE(chain) << chain.error;
    ASSERT_TRUE(qrxtest::pastFirstScreenToBoard(chain));
    frame(chain, 30);
    ASSERT_NE(qrx::ResultPageDialogMobile::getSharedInstance(), nullptr) << "the page's art is in";

    // Last week's result, as the manager stored it: fifth of six.
    auto& fb = qrx::FacebookManager::getInstance();
    fb.namesByQid["f1"] = "Ada";
    fb.namesByQid["f2"] = "Ben";
    fb.namesByQid["f3"] = "Cem";
    using M = qrx::ResultPageManager;
    const std::string metric = M::getLatestWeeklyTournamentScoreMetric();
    setKey(M::KEY_LATEST_BUFFERED_METRIC, metric);
    setKey(
        M::KEY_LATEST_BUFFERED_DATA,
        nlohmann::json{
            {"metric", metric},
            {"my_rank", 5},
            {"my_score", 12345},
            {"num", 6},
            {"top_3",
             {{{"qid", "f1"}, {"score", 30100}}, {{"qid", "f2"}, {"score", 25000}}, {{"qid", "f3"}, {"score", 19990}}}}}
            .dump());
    // The leaderboard slides in again: the page comes up over it.
    homePage()->setUIState(qrx::McHome_iOS_iPhone::UI_STATE_POWERUPSELECTION, true);
    frame(chain, 5);
    homePage()->setUIState(qrx::McHome_iOS_iPhone::UI_STATE_LEADERBOARD, true);
    frame(chain, 20);
    auto page = qrx::ResultPageDialogMobile::getSharedInstance();
    ASSERT_TRUE(page->stage()) << "shown on the dialog layer";
    EXPECT_FALSE(homePage()->leaderBoard()->visible());
    EXPECT_EQ(page->baseBoard()->my_rank->text(), "5");
    EXPECT_EQ(page->baseBoard()->my_score->text(), "12,345");

    auto window = qrxtest::hiddenWindow(chain.stage);
    ASSERT_TRUE(window->ok()) << window->error();
    frame(chain, 3);
    auto shot =
        qrxtest::takeShot(*window, "result-page-" + std::to_string(size.w) + "x" + std::to_string(size.h) + ".png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), size.w);
    // Design units of the page to the window's pixels.
    const double r = qrx::Defines::Offset_Ratio;
    auto at = [&](double x, double y) {
        const auto p = page->localToGlobal({x * r, y * r});
        return shot->at(p.x, p.y);
    };
    // The board's face inside its border, the Share button's blue, the darkened screen above the board.
    auto near = [](uint32_t a, uint32_t b) {
        for (int s = 0; s < 24; s += 8)
            if (std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)) > 8) return false;
        return true;
    };
    const uint32_t face = at(40, 45 + 200);
    EXPECT_TRUE(near(face, 0x46311Fu)) << std::hex << face;
    const uint32_t share =
        at(qrx::ResultPageDialogMobile::BTN_SHARE_X + 8, qrx::ResultPageDialogMobile::BTN_SHARE_Y + 18);
    EXPECT_GT(share & 0xFF, ((share >> 16) & 0xFF) + 60) << std::hex << share;
    // The player's photo sits in the rows' frame, fitted to it: its stroke
    // just outside the photo's left and bottom edges.
    using Page = qrx::ResultPageDialogMobile;
    const double side = Page::PHOTO_SIZE, frameMid = 4.0 / 3;
    for (const auto& [x, y] : {std::pair{Page::MY_PHOTO_X - frameMid, Page::MY_PHOTO_Y + side / 2},
                               std::pair{Page::MY_PHOTO_X + side / 2, Page::MY_PHOTO_Y + side + frameMid}}) {
        const uint32_t stroke = at(x, y);
        EXPECT_TRUE(near(stroke, 0xFFE9A8u)) << std::hex << stroke << " at " << std::dec << x << "," << y;
    }
    // The class's own art, as it is: Later and Share side by side on the screen, below the player's row.
    const auto laterBox = page->laterButton()->getBounds(chain.stage.get());
    const auto shareBox = page->shareButton()->getBounds(chain.stage.get());
    EXPECT_LE(laterBox.right(), shareBox.x + 1);
    EXPECT_LE(shareBox.right(), size.w);
    EXPECT_GT(laterBox.y, (Page::MY_PHOTO_Y + side) * r);
    // Beside the board (left of it, below the top bar) the screen is darkened.
    const uint32_t beside = at(2, 400);
    // Later takes it away and brings the board back.
    const auto later = page->laterButton()->getBounds(chain.stage.get());
    chain.stage->injectPointer(platform::Stage::Pointer::Move, later.x + later.width / 2, later.y + later.height / 2);
    chain.stage->injectPointer(platform::Stage::Pointer::Down, later.x + later.width / 2, later.y + later.height / 2);
    chain.stage->injectPointer(platform::Stage::Pointer::Up, later.x + later.width / 2, later.y + later.height / 2);
    frame(chain, 3);
    EXPECT_FALSE(page->stage());
    EXPECT_TRUE(homePage()->leaderBoard()->visible());
    auto after = qrxtest::takeShot(*window, "after-later.png");
    ASSERT_TRUE(after);
    const auto p = page->localToGlobal({2 * r, 400 * r});
    const uint32_t plain = after->at(p.x, p.y);
    auto lum = [](uint32_t c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF); };
    EXPECT_LT(lum(beside), lum(plain)) << std::hex << beside << " " << plain;
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, ResultPageWindow, ::testing::Values(Size{480, 800}, Size{720, 1280}),
                         [](const ::testing::TestParamInfo<Size>& p) {
                             return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
                         });

}  // namespace
