// The phone leaderboard in a window over 60 friends (three pages of 20, score
// rows in the fresh Game.db of the real start-up): the board with the log-in
// prompt, a page dragged to its middle and pushed into its bottom margin,
// and the second page after a flick, at both screen classes.
//
// With QRX_LEADERBOARD_WINDOW=1 (and a display) it opens a visible window on
// the same board for a person to drag and page it, until the window closes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Engine/LocalDB/LocalDataManager.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/HomeScreen_iOS_iPhone.h"
#include "Game/Display/LeaderBoard/LeaderBoardAnonymousAddOn.h"
#include "Game/Display/LeaderBoard/LeaderBoardBoardButtons.h"
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "Game/Display/LeaderBoard/LeaderBoardMobileBaseBoardWrapper.h"
#include "Game/Display/LeaderBoard/LeaderBoardMobileTileWrapper.h"
#include "Game/Display/LeaderBoard/LeaderBoardMsgCenter.h"
#include "Game/Display/LeaderBoard/LeaderBoardScrollList.h"
#include "Game/Display/LeaderBoard/LeaderBoardScrollListRender.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/LoadingViewManager.h"
#include "Game/Managers/PlayerManager.h"
#include "config/Global.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/WindowShot.h"

namespace {

struct Size {
    int w, h;
    const char* locale = "en_US";
};

qrx::McHome_iOS_iPhone* home() {
    return qrx::Global::ui ? dynamic_cast<qrx::McHome_iOS_iPhone*>(qrx::Global::ui->homePage().get()) : nullptr;
}

void frame(qrxtest::GameChain& chain, int n = 1) {
    for (int i = 0; i < n; ++i) chain.frame();
}

void seedFriends(int n) {
    auto& local = engine::LocalDataManager::getInstance();
    auto& fb = qrx::FacebookManager::getInstance();
    fb.friendQids.clear();
    for (int i = 0; i < n; ++i) {
        const std::string q = "friend" + std::to_string(i);
        local.receiveFacebookUserInfo(q, "uid" + std::to_string(i), "Friend " + std::to_string(i + 1));
        local.saveScoreByQid(12000 - 180 * i, q);
        fb.friendQids.push_back(q);
    }
    qrx::LeaderBoardManager::getInstance().refreshScore();
}

/// The social login succeeding for "me_qid", the sync after it answered, and
/// the friends who play (with their rows stored for that user) announced.
void logIn(qrxtest::GameChain& chain) {
    auto& fb = qrx::FacebookManager::getInstance();
    fb.loginHandler = [](qrx::FacebookManager& m) { m.loginSucceeded("me_qid", "Me"); };
    fb.login();
    frame(chain, 3);
    engine::LocalDataManager::getInstance().switchUser("me_qid");
    qrx::PlayerManager::send(qrx::PlayerEvent::SYNC_SUCCESS);
    seedFriends(36);
    platform::Event friends(qrx::FacebookManager::IN_APP_FRIENDS_DATA_COMPLETED);
    fb.dispatchEvent(friends);
    frame(chain, 3);
}

/// The same colour give or take the shading of the art behind.
bool near(uint32_t a, uint32_t b) {
    for (int s = 0; s < 24; s += 8)
        if (std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)) > 8) return false;
    return true;
}

bool isBlueish(uint32_t c) { return (c & 0xFF) > ((c >> 16) & 0xFF) + 40; }
/// Bright pixels (glyphs) in a stage rectangle of the picture.
int brightPixels(const qrxtest::Shot& shot, const platform::Rectangle& r) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.bottom()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.right()); ++x) {
            const uint32_t c = shot.at(x, y);
            if (((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200 && (c & 0xFF) > 200) ++n;
        }
    return n;
}

class LeaderBoardWindow : public ::testing::TestWithParam<Size> {};

TEST_P(LeaderBoardWindow, ScrollsPagesAndShowsTheLoginParts) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    qrxtest::ReturningPlayer returning;  // past the tutorial: the first screen leads to the leaderboard
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    const Size size = GetParam();
    const std::string tag = std::to_string(size.w) + "x" + std::to_string(size.h) + "-" + size.locale;
    qrxtest::GameChain chain(size.w, size.h, std::string(size.locale));
    ASSERT_TRUE(chain) << chain.error;
    auto first = [] {
        auto& f = qrx::HomeParts::get().homeScreen;
        return f ? f() : nullptr;
    };
    ASSERT_TRUE(chain.runUntil([&] { return qrx::Global::initComplete && first(); }, 900));
    if (auto screen = first(); screen && screen->stage() && screen->laterBtn) {
        const auto at = screen->laterBtn->localToGlobal({20, 20});
        chain.stage->injectPointer(platform::Stage::Pointer::Move, at.x, at.y);
        chain.stage->injectPointer(platform::Stage::Pointer::Down, at.x, at.y);
        chain.stage->injectPointer(platform::Stage::Pointer::Up, at.x, at.y);
    }
    ASSERT_TRUE(chain.runUntil([] { return home() && home()->leaderboardShown() && home()->leaderBoard(); }, 300));
    frame(chain, 60);
    auto board = home()->leaderBoard();
    ASSERT_TRUE(board->list() && board->anonymousAddOn() && board->msgCenter() && board->btnPlay);
    const auto listBox = board->list()->getBounds(chain.stage.get());
    EXPECT_LT(listBox.bottom(), board->btnPlay->getBounds(chain.stage.get()).y) << "Play stays clear of the list";
    seedFriends(36);
    board->refresh();
    board->doScheduledRefresh();
    frame(chain, 3);
    auto& list = *board->list();
    ASSERT_EQ(list.rendererAmount(), 20);

    auto window = qrxtest::hiddenWindow(chain.stage);
    ASSERT_TRUE(window->ok()) << window->error();
    if (const char* interactive = std::getenv("QRX_LEADERBOARD_WINDOW"); interactive && *interactive == '1') {
        logIn(chain);
        platform::SdlBackend shown(chain.stage, platform::SdlBackend::Options{"Quarrix leaderboard", false, 0});
        while (shown.pollInput()) {
            frame(chain);
            shown.render();
            shown.pace(17);
        }
        return;
    }

    // The device's own user: the prompt to log in over the list, its blue button drawn.
    ASSERT_TRUE(board->anonymousAddOn()->visible());
    EXPECT_FALSE(board->msgCenter()->visible());
    auto shot = qrxtest::takeShot(*window, "leaderboard-addon-" + tag + ".png");
    ASSERT_TRUE(shot);
    const auto addOn = board->anonymousAddOn()->getBounds(chain.stage.get());
    const auto btn = board->anonymousAddOn()->btn_txt->getBounds(chain.stage.get());
    EXPECT_TRUE(isBlueish(shot->at(btn.x + 4, btn.bottom() - 3))) << std::hex << shot->at(btn.x + 4, btn.bottom() - 3);
    EXPECT_GT(brightPixels(*shot, btn), 20) << "the button's text is drawn";
    EXPECT_GT(addOn.width, 300);

    // Logged on: the prompt goes, the message-centre button comes.
    logIn(chain);
    ASSERT_FALSE(qrx::LoadingViewManager::getInstance().showing());
    ASSERT_FALSE(board->anonymousAddOn()->visible());
    ASSERT_TRUE(board->msgCenter()->visible());
    ASSERT_EQ(list.rendererAmount(), 20);
    const auto win = list.viewportControl()->getBounds(chain.stage.get());
    const double x = win.x + win.width * 0.6;
    // Dragged up to the page's middle and held there.
    auto drag = [&](double fromY, double dy, int moves) {
        chain.stage->injectPointer(platform::Stage::Pointer::Move, x, fromY);
        chain.stage->injectPointer(platform::Stage::Pointer::Down, x, fromY);
        double y = fromY;
        for (int i = 0; i < moves; ++i) {
            frame(chain);
            y += dy;
            chain.stage->injectPointer(platform::Stage::Pointer::Move, x, y);
        }
        frame(chain, 8);
        return y;
    };
    const double holder = list.listHolder()->contentHeight();
    double y = drag(win.bottom() - 10, -win.height / 10, 6);
    chain.stage->injectPointer(platform::Stage::Pointer::Up, x, y);
    frame(chain, 2);
    const double mid = list.listHolder()->y();
    EXPECT_LT(mid, -win.height * 0.5);
    EXPECT_GT(mid, -(holder - win.height));
    shot = qrxtest::takeShot(*window, "leaderboard-mid-scroll-" + tag + ".png");
    ASSERT_TRUE(shot);
    // A row's tile shows through the window, its rank's glyphs drawn.
    const int visibleRow = list.layout()->getChildIndexAtPosition(0, -mid + win.height / 2);
    ASSERT_GE(visibleRow, 0);
    auto* row = dynamic_cast<qrx::LeaderBoardScrollListRender*>(&list.getRendererAt(static_cast<uint32_t>(visibleRow)));
    ASSERT_TRUE(row);
    auto tileBox = row->tile()->getBounds(chain.stage.get());
    const platform::Rectangle rankBox{tileBox.x, tileBox.y, tileBox.width * 0.11, tileBox.height};
    EXPECT_GT(brightPixels(*shot, rankBox.intersection(win)), 5) << "rank " << visibleRow + 1;

    // Pushed past the page's end and held inside the bottom margin.
    y = drag(win.bottom() - 10, -win.height / 2, 10);
    const double pushed = list.listHolder()->y();
    EXPECT_LT(pushed, -(holder - win.height) - 20);
    shot = qrxtest::takeShot(*window, "leaderboard-bottom-margin-" + tag + ".png");
    ASSERT_TRUE(shot);
    // Below the last row the board's own panel shows through the list.
    const auto last = list.getRendererAt(19).rowDisplay().getBounds(chain.stage.get());
    ASSERT_LT(last.bottom() + 12, win.bottom());
    const uint32_t below = shot->at(win.x + win.width / 2, (last.bottom() + win.bottom()) / 2);
    EXPECT_TRUE(near(below, shot->at(win.x + win.width / 2, win.bottom() + 6))) << std::hex << below;
    chain.stage->injectPointer(platform::Stage::Pointer::Up, x, y);
    frame(chain, 40);
    EXPECT_NEAR(list.listHolder()->y(), -(holder - win.height), 1) << "sprung back to the page's end";

    // A flick past the end turns to the second page, shown from its top.
    chain.stage->injectPointer(platform::Stage::Pointer::Move, x, win.bottom() - 10);
    chain.stage->injectPointer(platform::Stage::Pointer::Down, x, win.bottom() - 10);
    y = win.bottom() - 10;
    for (int i = 0; i < 4; ++i) {
        frame(chain);
        y -= win.height / 5;
        chain.stage->injectPointer(platform::Stage::Pointer::Move, x, y);
    }
    chain.stage->injectPointer(platform::Stage::Pointer::Up, x, y);
    // The second's tick, at once (the unattended player presses Play after 2 s still).
    board->doScheduledRefresh();
    frame(chain, 30);
    // 37 on the board: the second page is the last 20.
    ASSERT_EQ(list.dataProvider()->front()->fieldText("rank"), "18");
    EXPECT_EQ(list.listHolder()->y(), 0);
    shot = qrxtest::takeShot(*window, "leaderboard-second-page-" + tag + ".png");
    ASSERT_TRUE(shot);
    auto* top = dynamic_cast<qrx::LeaderBoardScrollListRender*>(&list.getRendererAt(0));
    ASSERT_TRUE(top);
    tileBox = top->tile()->getBounds(chain.stage.get());
    const platform::Rectangle nameBox{tileBox.x + tileBox.width * 0.27, tileBox.y, tileBox.width * 0.45,
                                      tileBox.height * 0.45};
    int dark = 0;  // the name's glyphs, dark on the row's parchment
    for (int py = static_cast<int>(nameBox.y); py < static_cast<int>(nameBox.bottom()); ++py)
        for (int px = static_cast<int>(nameBox.x); px < static_cast<int>(nameBox.right()); ++px)
            if (((shot->at(px, py) >> 16) & 0xFF) < 110 && ((shot->at(px, py) >> 8) & 0xFF) < 90) ++dark;
    EXPECT_GT(dark, 20) << "the name's glyphs";

    // Flipped to the achievement points: the picture at the flip's midpoint, then the other page.
    const auto flipBtn = board->baseBoard()->btnScorePage()->getBounds(chain.stage.get());
    const double fx = flipBtn.x + flipBtn.width / 2, fy = flipBtn.y + flipBtn.height / 2;
    chain.stage->injectPointer(platform::Stage::Pointer::Move, fx, fy);
    chain.stage->injectPointer(platform::Stage::Pointer::Down, fx, fy);
    chain.stage->injectPointer(platform::Stage::Pointer::Up, fx, fy);
    ASSERT_TRUE(board->flipping());
    frame(chain, 50);
    shot = qrxtest::takeShot(*window, "leaderboard-flip-midpoint-" + tag + ".png");
    ASSERT_TRUE(shot);
    frame(chain, 80);
    ASSERT_FALSE(board->flipping());
    ASSERT_EQ(board->currentPage(), qrx::LeaderBoardDialogMobile::ACHIEVEMENT);
    shot = qrxtest::takeShot(*window, "leaderboard-achievement-page-" + tag + ".png");
    ASSERT_TRUE(shot);
    EXPECT_FALSE(board->msgCenter()->visible());
}

std::string sizeName(const testing::TestParamInfo<Size>& p) {
    return std::to_string(p.param.w) + "x" + std::to_string(p.param.h) + "_" + p.param.locale;
}

INSTANTIATE_TEST_SUITE_P(BothScreenClasses, LeaderBoardWindow,
                         ::testing::Values(Size{480, 800}, Size{720, 1280}, Size{480, 800, "ja_JP"},
                                           Size{720, 1280, "ja_JP"}),
                         sizeName);

}  // namespace
