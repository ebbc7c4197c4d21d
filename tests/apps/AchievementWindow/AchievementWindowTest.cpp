// The real game at both screen classes: a tier finishing shows the
// "unlocked" toast at the top; the panel then slides in, stops on the
// waiting award, and Collect flies the coins to the resource bar and pays
// them, after which Close hands back to the leaderboard. Pictures of the
// toast and of the panel with the award in flight are taken on the way.
#include <gtest/gtest.h>

#include "Game/Achievement/AchievementController.h"
#include "Game/Achievement/AchievementNotificationManager.h"
#include "Game/Achievement/manager/AchievementManager.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/FlyToHUDAnimationUtil.h"
#include "Game/Display/Dialogs/hud/HUD_iOS_iPhone.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/HomeScreen_iOS_iPhone.h"
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/FBConnectionIncentiveManager.h"
#include "Game/Managers/GameModelManager.h"
#include "config/Global.h"
#include "platform/io/File.h"
#include "support/GameChain.h"
#include "support/HomeBoard.h"
#include "support/ProcessReset.h"
#include "support/StagePress.h"
#include "support/TempDir.h"
#include "support/WindowShot.h"

namespace {

using qrx::AchievementController;
using qrx::AchievementView;

struct Size {
    int w, h;
};

class AchievementWindow : public ::testing::TestWithParam<Size> {};

qrx::McHome_iOS_iPhone* home() { return qrxtest::homePage(); }

/// The picture differs from `before` somewhere inside `o`'s bounds.
bool drawnOver(const qrxtest::Shot& before, const qrxtest::Shot& after, const platform::DisplayObject& o) {
    const auto b = o.getBounds(o.stage());
    int differing = 0;
    for (double y = std::max(0.0, b.y); y < std::min<double>(after.height(), b.y + b.height); y += 4)
        for (double x = std::max(0.0, b.x); x < std::min<double>(after.width(), b.x + b.width); x += 4)
            differing += before.at(x, y) != after.at(x, y);
    return differing > 20;
}

TEST_P(AchievementWindow, ToastThenPanelPaysTheAwardWithAFlightToTheBar) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    const Size size = GetParam();
    qrxtest::ReturningPlayer returning;  // past the tutorial: the first screen leads to the leaderboard
    qrxtest::GameChain chain(size.w, size.h);
    ASSERT_TRUE(chain) << chain.error;
    ASSERT_TRUE(qrxtest::pastFirstScreenToBoard(chain)) << "the home page never came in";
    for (int i = 0; i < 30; ++i) chain.frame();
    auto window = qrxtest::hiddenWindow(chain.stage);
    ASSERT_TRUE(window->ok()) << window->error();
    const std::string tag = std::to_string(size.w) + "x" + std::to_string(size.h);
    for (int i = 0; i < 3; ++i) chain.frame();
    auto plain = qrxtest::takeShot(*window, "achievement-before-" + tag + ".png");
    ASSERT_TRUE(plain);

    // The friends group's bronze (goal 10, 777 coins) finishes in play.
    auto& controller = AchievementController::getInstance();
    auto& model = *controller.model();
    auto slot = qrx::AchievementManager::getInstance().slot(9);
    ASSERT_TRUE(slot);
    model.update(slot->first, slot->second, 10);
    auto toast = qrx::AchievementNotificationManager::getInstance().notification();
    ASSERT_TRUE(toast->showing());
    for (int i = 0; i < 3; ++i) chain.frame();
    auto toastShot = qrxtest::takeShot(*window, "achievement-toast-" + tag + ".png");
    ASSERT_TRUE(toastShot);
    EXPECT_TRUE(drawnOver(*plain, *toastShot, *toast));
    ASSERT_TRUE(chain.runUntil([&] { return !toast->showing(); }, 240)) << "the toast stays";

    // Back on the leaderboard state with an award waiting, the panel comes instead.
    const double gold = qrx::Global::player->gold();
    controller.skipDisplay = false;
    home()->setUIState(qrx::McHome_iOS_iPhone::UI_STATE_LEADERBOARD, true);
    auto view = controller.view();
    ASSERT_TRUE(chain.runUntil(
        [&] { return view->buttonStatus() == AchievementView::BUTTON_COLLECT && !controller.busy(); }, 150));
    ASSERT_TRUE(chain.runUntil([&] { return view->x() == 0; }, 60)) << "the panel never slid in";
    EXPECT_GT(view->list()->row(3)->y(), 0) << "the rows are laid out one under the other";
    for (int i = 0; i < 5; ++i) chain.frame();
    ASSERT_TRUE(qrxtest::pressOn(*view->collectButton()));
    for (int i = 0; i < 16; ++i) chain.frame();
    EXPECT_GT(qrx::FlyToHUDAnimationUtil::getInstance().flightsInAir(), 0u);
    auto flight = qrxtest::takeShot(*window, "achievement-award-in-flight-" + tag + ".png");
    ASSERT_TRUE(flight);
    EXPECT_TRUE(drawnOver(*plain, *flight, *view->list()));
    ASSERT_TRUE(chain.runUntil([&] { return view->buttonStatus() == AchievementView::BUTTON_CLOSE; }, 240));
    EXPECT_EQ(qrx::Global::player->gold(), gold + 777);
    for (int i = 0; i < 5; ++i) chain.frame();
    ASSERT_TRUE(qrxtest::pressOn(*view->closeButton()));
    EXPECT_FALSE(view->visible());
    ASSERT_TRUE(chain.runUntil([] { return home()->leaderboardShown(); }, 120)) << "the leaderboard comes back";

    // The leaderboard's achievement button opens the list with nothing to collect: Close is up.
    home()->leaderBoard()->dispatchEvent(platform::Event(qrx::LeaderBoardDialogMobile::ACHIEVEMENT_LIST_BTN_CLICKED));
    ASSERT_TRUE(chain.runUntil([&] { return view->x() == 0 && !controller.busy(); }, 90));
    EXPECT_EQ(view->buttonStatus(), AchievementView::BUTTON_CLOSE);
    // The panel reads touch points: a held mouse is one, and the list follows it.
    EXPECT_TRUE(chain.stage->mouseTouchPoints());
    auto content = view->list()->contentView();
    const double before = content->y();
    const auto from = view->list()->localToGlobal({view->list()->width() / 2, view->list()->height() * 0.2});
    chain.stage->injectPointer(platform::Stage::Pointer::Move, from.x, from.y);
    chain.stage->injectPointer(platform::Stage::Pointer::Down, from.x, from.y);
    for (int i = 1; i <= 6; ++i) {
        chain.stage->injectPointer(platform::Stage::Pointer::Move, from.x, from.y + 30 * i);
        chain.frame();
        chain.stage->frame();  // the display objects' own frame, as the run loop gives it
    }
    EXPECT_GT(content->y(), before + 60) << "the list follows the finger";
    chain.stage->injectPointer(platform::Stage::Pointer::Up, from.x, from.y + 180);
    for (int i = 0; i < 60; ++i) chain.frame();
    ASSERT_TRUE(qrxtest::pressOn(*view->closeButton()));
    EXPECT_FALSE(view->visible());
}

// A returning player's start-up opens no panel by itself, with an award
// waiting, whether the first screen (the login promotion) comes or not; the
// award still waits, and a tier finished afterwards still shows its toast.
TEST(AchievementStartUp, AReturningPlayersStartOpensNoPanelAndALaterTierStillShowsItsToast) {
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    for (const bool promotion : {true, false}) {
        SCOPED_TRACE(promotion ? "behind the login promotion" : "straight to the leaderboard");
        // One device for both starts, given back whatever happens.
        struct Device {
            qrxtest::TempDir dir;
            Device() { platform::File::setStorageRoot(dir.path()); }
            ~Device() { platform::File::setStorageRoot({}); }
        } device;
        auto tierOf = [](int slot) {
            auto s = qrx::AchievementManager::getInstance().slot(slot);
            EXPECT_TRUE(s);
            return s.value_or(std::pair<std::string, std::string>{});
        };
        auto finish = [](const std::pair<std::string, std::string>& t) {
            auto& model = *AchievementController::getInstance().model();
            model.update(t.first, t.second, model.group(t.first).tier(t.second).goal());
        };
        {
            qrxtest::ProcessReset reset;
            qrxtest::ReturningPlayer returning;  // made after the reset, which forgets it
            qrxtest::GameChain chain(480, 800, std::nullopt, 0, qrxtest::packageDir(), false);
            ASSERT_TRUE(chain) << chain.error;
            ASSERT_TRUE(qrxtest::pastFirstScreenToBoard(chain));
            // The friends group's bronze finishes and is left uncollected.
            finish(tierOf(9));
            ASSERT_TRUE(AchievementController::getInstance().needCollect());
            if (promotion) qrx::Global::player->setStringOption(qrx::FBConnectionIncentiveManager::PROMO_TIME_KEY, "0");
            qrx::Global::player->saveAchievementData();
            qrx::GameModelManager::forceSaveUserBlob();
            for (int i = 0; i < 30; ++i) chain.frame();
            platform::Event away(platform::Event::DEACTIVATE);
            chain.stage->dispatchEvent(away);
        }
        qrxtest::ProcessReset reset;
        qrxtest::ReturningPlayer returning;
        qrxtest::GameChain chain(480, 800, std::nullopt, 0, qrxtest::packageDir(), false);
        ASSERT_TRUE(chain) << chain.error;
        // (The controller is asked for once the start-up has read the configuration.)
        ASSERT_TRUE(chain.runUntil([] { return qrx::Global::initComplete; }, 900));
        auto& controller = AchievementController::getInstance();
        auto panelUp = [&controller] {
            return controller.hasView() && controller.view()->visible() && controller.view()->stage();
        };
        for (int i = 0; i < 60; ++i) chain.frame();
        auto first = qrxtest::firstScreen();
        if (promotion) {
            ASSERT_TRUE(first && first->stage()) << "the promotion is due";
            EXPECT_FALSE(panelUp()) << "the panel under the first screen";
            ASSERT_TRUE(first->laterBtn && qrxtest::pressOn(*first->laterBtn));
        } else {
            EXPECT_FALSE(first && first->stage() && first->visible()) << "no promotion is due";
        }
        ASSERT_TRUE(chain.runUntil(qrxtest::boardIn, 300)) << "the leaderboard is the first screen";
        for (int i = 0; i < 60; ++i) chain.frame();
        EXPECT_FALSE(panelUp());
        EXPECT_TRUE(qrxtest::boardIn());
        EXPECT_TRUE(controller.needCollect()) << "the award still waits";
        // A tier of another group, not finished yet, finishes: its toast comes.
        auto& model = *controller.model();
        std::pair<std::string, std::string> next;
        for (int k = 0; k < 57 && next.first.empty(); ++k)
            if (auto s = qrx::AchievementManager::getInstance().slot(k);
                s && s->first != tierOf(9).first && !model.hasFinished(s->first, s->second))
                next = *s;
        ASSERT_FALSE(next.first.empty());
        finish(next);
        EXPECT_TRUE(qrx::AchievementNotificationManager::getInstance().notification()->showing());
    }
}

std::string sizeName(const testing::TestParamInfo<Size>& p) {
    return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
}

INSTANTIATE_TEST_SUITE_P(BothScreenClasses, AchievementWindow, ::testing::Values(Size{480, 800}, Size{720, 1280}),
                         sizeName);

}  // namespace
