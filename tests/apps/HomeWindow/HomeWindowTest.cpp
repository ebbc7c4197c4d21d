#include <gtest/gtest.h>

#include <optional>

#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/hud/HUD_iOS_iPhone.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/HomeScreen_iOS_iPhone.h"
#include "Game/Display/LeaderBoard/LeaderBoardBoardButtons.h"
#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/UIManager_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/HUDBelowDialog.h"
#include "Game/Display/ui/UI.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/GameChain.h"
#include "support/HomeBoard.h"
#include "support/ProcessReset.h"
#include "support/StagePress.h"
#include "support/WindowShot.h"

namespace {

using QLocalization::QLoc;
using qrx::McHome_iOS_iPhone;

struct Size {
    int w, h;
};

class HomeWindow : public ::testing::TestWithParam<Size> {};

using qrxtest::firstScreen;
McHome_iOS_iPhone* home() { return qrxtest::homePage(); }

/// The colour of a button's face in the picture.
uint32_t faceColour(const qrxtest::Shot& shot, const platform::DisplayObject& o) {
    // Left of the caption, below the highlight.
    const auto b = o.getBounds(o.stage());
    return shot.at(b.x + 14, b.y + b.height * 0.8);
}

}  // namespace

// The real start-up of a new player: the first screen with its texts and
// buttons; its later button leads to the home page with the resource bar,
// the leaderboard's Play and the bottom bar.
TEST_P(HomeWindow, FirstScreenThenHomePageDrawTheirTextsAndButtons) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    qrxtest::ReturningPlayer returning;  // past the tutorial: the first screen leads to the leaderboard
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    const Size size = GetParam();
    qrxtest::GameChain chain(size.w, size.h);
    ASSERT_TRUE(chain) << chain.error;
    ASSERT_TRUE(chain.runUntil([] { return qrx::Global::initComplete && firstScreen(); }, 900))
        << "the first screen's art never arrived";
    auto screen = firstScreen();
    // A run that starts its rounds by itself takes the screen down again; the
    // tutorial's skip action shows it to a new player.
    if (!screen->stage()) screen->show();
    ASSERT_TRUE(screen->stage() && screen->visible());
    ASSERT_TRUE(screen->laterBtn && screen->loginButton && screen->loginTip && screen->freeTip);
    EXPECT_EQ(screen->laterBtn->text(), QLoc::t("Dialogs", "later"));
    EXPECT_EQ(screen->loginButton->text(), QLoc::t("Dialogs", "LoginFB"));
    EXPECT_EQ(screen->loginTip->text(), QLoc::t("Dialogs", "loginFBTipOnHomeScreen"));
    EXPECT_EQ(screen->freeTip->text(), QLoc::t("Dialogs", "HomeScreenTip"));

    auto window = qrxtest::hiddenWindow(chain.stage);
    auto& backend = *window;
    ASSERT_TRUE(backend.ok()) << backend.error();
    for (int i = 0; i < 3; ++i) chain.frame();
    const std::string tag = std::to_string(size.w) + "x" + std::to_string(size.h);
    auto shot = qrxtest::takeShot(backend, "first-screen-" + tag + ".png");
    ASSERT_TRUE(shot);
    // The login button's blue face and the later button's green one.
    const uint32_t login = faceColour(*shot, *screen->loginButton), later = faceColour(*shot, *screen->laterBtn);
    EXPECT_GT(login & 0xFF, (login >> 16) & 0xFF) << std::hex << login;
    EXPECT_GT((later >> 8) & 0xFF, (later >> 16) & 0xFF) << std::hex << later;

    const auto at = screen->laterBtn->localToGlobal({20, 20});
    chain.stage->injectPointer(platform::Stage::Pointer::Move, at.x, at.y);
    chain.stage->injectPointer(platform::Stage::Pointer::Down, at.x, at.y);
    chain.stage->injectPointer(platform::Stage::Pointer::Up, at.x, at.y);
    EXPECT_EQ(screen->stage(), nullptr);
    ASSERT_TRUE(chain.runUntil(
        [] {
            auto* h = home();
            return h && h->leaderboardShown() && h->leaderBoard()->x() == 0 && h->hud() && h->hud()->y() == 0;
        },
        120))
        << "the home page never came in";
    for (int i = 0; i < 30; ++i) chain.frame();
    auto* h = home();
    ASSERT_TRUE(h->hud() && h->hudBelow() && h->leaderBoard()->btnPlay);
    EXPECT_EQ(h->leaderBoard()->btnPlay->text(), QLoc::t("Dialogs", "UI_Dialog_Home_Play"));
    EXPECT_TRUE(h->hudBelow()->visible());
    EXPECT_EQ(h->hud()->goldTxt->text(), std::to_string(static_cast<int>(qrx::Global::player->gold())));
    auto homeShot = qrxtest::takeShot(backend, "home-page-" + tag + ".png");
    ASSERT_TRUE(homeShot);
    const uint32_t play = faceColour(*homeShot, *h->leaderBoard()->btnPlay);
    EXPECT_GT((play >> 8) & 0xFF, (play >> 16) & 0xFF) << "the green Play button draws: " << std::hex << play;
}

// Each page of the bottom bar opens by its button and closes by the X that
// spins in over it, pressed where the player sees it.
TEST_P(HomeWindow, BottomBarPagesOpenAndCloseByPresses) {
    qrxtest::ProcessReset reset;
    qrxtest::ReturningPlayer returning;  // past the tutorial: the first screen leads to the leaderboard
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    const Size size = GetParam();
    qrxtest::GameChain chain(size.w, size.h);
    ASSERT_TRUE(chain) << chain.error;
    ASSERT_TRUE(qrxtest::pastFirstScreenToBoard(chain)) << "the home page never came in";
    auto* h = home();
    auto bar = h->hudBelow();
    ASSERT_TRUE(bar && bar->settingsBtn && bar->shoppingBtn && bar->close_Btn);
    for (int i = 0; i < 30; ++i) chain.frame();
    // First while the pages' panels may still be on their way (an empty
    // page), then with the settings panel's package there.
    for (const bool arrived : {false, true}) {
        if (arrived) {
            ASSERT_TRUE(chain.runUntil(
                [] {
                    return qrx::UIManager::getInstance().packageArrived(
                        qrx::UIManager_iOS_iPhone::RAD_PANEL_SETTINGS_URL);
                },
                1200));
        }
        for (auto* button : {&bar->settingsBtn, &bar->shoppingBtn}) {
            const int page =
                button == &bar->settingsBtn ? qrx::HUDBelowDialog::PAGE_SETTINGS : qrx::HUDBelowDialog::PAGE_SHOP;
            ASSERT_TRUE(qrxtest::pressOn(**button));
            ASSERT_EQ(bar->currentPage(), page);
            if (arrived && page == qrx::HUDBelowDialog::PAGE_SETTINGS) {
                EXPECT_NE(bar->settingsPanel(), nullptr) << "the real panel is open";
            }
            ASSERT_TRUE(chain.runUntil([&] { return !bar->locked(); }, 60));
            EXPECT_FALSE(h->leaderBoard()->visible());
            const auto x = qrxtest::middleOf(*bar->close_Btn);
            EXPECT_EQ(chain.stage->pointerTarget(x.x, x.y), bar->close_Btn.get())
                << "the X takes the press, not what the page placed over it";
            qrxtest::pressAt(*chain.stage, x.x, x.y);
            EXPECT_EQ(bar->currentPage(), qrx::HUDBelowDialog::PAGE_NONE) << "page " << page << " stays open";
            EXPECT_FALSE(bar->close_Btn->visible());
            ASSERT_TRUE(chain.runUntil([&] { return h->leaderboardShown() && h->leaderBoard()->x() == 0; }, 60))
                << "the leaderboard comes back";
        }
    }
}

std::string sizeName(const testing::TestParamInfo<Size>& p) {
    return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
}

INSTANTIATE_TEST_SUITE_P(BothScreenClasses, HomeWindow, ::testing::Values(Size{480, 800}, Size{720, 1280}), sizeName);
