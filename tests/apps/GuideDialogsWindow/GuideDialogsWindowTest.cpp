// The tutorial's welcome lesson, its log-in prompt and its share offer drawn
// in the window from the art the real start-up loads, on both screen classes
// and a scaled one: at rest, inside the screen, their panel, title and
// buttons drawn.
#include <gtest/gtest.h>

#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/HomeScreen_iOS_iPhone.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Guide/Dialogs/FtueLoginFaceBookDialog.h"
#include "Game/Guide/Dialogs/FtueShare.h"
#include "Game/Guide/Dialogs/GuideDialogClasses.h"
#include "Game/Guide/Dialogs/TutorialLessons.h"
#include "config/Global.h"
#include "platform/display/TextField.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/WindowShot.h"

namespace {

struct Screen {
    int w, h;
};

class GuideDialogsWindow : public ::testing::TestWithParam<Screen> {};

/// The face colour of the panels, and whether a pixel is bright (a drawn text or button).
constexpr uint32_t PANEL = 0x46311F;
bool bright(uint32_t c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) > 360; }

/// How many bright pixels a box of the shot holds.
int brightIn(const qrxtest::Shot& s, const platform::Rectangle& r) {
    int n = 0;
    for (double y = r.y; y < r.y + r.height; y += 1)
        for (double x = r.x; x < r.x + r.width; x += 1)
            if (x >= 0 && y >= 0 && x < s.width() && y < s.height() && bright(s.at(x, y))) ++n;
    return n;
}

}  // namespace

TEST_P(GuideDialogsWindow, WelcomeLessonLoginPromptAndShareRestDrawnOnTheScreen) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    qrxtest::ProcessReset reset;
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    const Screen sc = GetParam();
    const std::string tag = std::to_string(sc.w) + "x" + std::to_string(sc.h);
    qrxtest::ReturningPlayer returning;  // the home page's leaderboard under the dialogs, not the guided round
    qrxtest::GameChain chain(sc.w, sc.h, std::nullopt, 0);
    ASSERT_TRUE(chain) << chain.error;
    auto window = qrxtest::hiddenWindow(chain.stage);
    ASSERT_TRUE(window->ok()) << window->error();
    // Over the leaderboard (the unattended run closes the first screen), once the registry
    // has the phone's tutorial art (the tip's package) and the prompt.
    ASSERT_TRUE(chain.runUntil(
        [] {
            auto* home = qrx::McHome_iOS_iPhone::installed();
            // Logged out, the first screen lies over the leaderboard until its "later".
            auto& find = qrx::HomeParts::get().homeScreen;
            auto screen = find ? find() : nullptr;
            if (screen && screen->stage() && screen->visible()) return false;
            return home && home->uiState() == qrx::McHome_iOS_iPhone::UI_STATE_LEADERBOARD && qrx::Global::uiManager &&
                   qrx::Global::uiManager->getSingleDialog("FtueLoginFaceBookDialog") &&
                   qrx::Global::uiManager->packageArrived(qrx::UIManager::RAD_FTUE_TIP);
        },
        2400));

    auto welcome = std::dynamic_pointer_cast<qrx::WelcomeDialog>(qrx::makeGuideDialog("WelcomeDialog"));
    ASSERT_NE(welcome, nullptr);
    ASSERT_NE(welcome->btn, nullptr);
    welcome->setData(qrx::WelcomeDialog::Data{"UI_Dialog_Tutorial_Welcome_Desc"});
    engine::PopupQueueManager::getInstance().showDialog(welcome, false);
    for (int i = 0; i < 70; ++i) chain.frame();  // the delay and the slide
    auto shot = qrxtest::takeShot(*window, "guide-welcome-" + tag + ".png");
    ASSERT_TRUE(shot);
    auto box = welcome->getBounds(chain.stage.get());
    EXPECT_GT(box.x, 0);
    EXPECT_LT(box.x + box.width, sc.w);
    EXPECT_GT(box.y, 0);
    EXPECT_LT(box.y + box.height, sc.h);
    EXPECT_EQ(shot->at(box.x + box.width * 0.03, box.y + box.height * 0.6), PANEL) << "the panel's face";
    EXPECT_GT(brightIn(*shot, welcome->titleTxt->getBounds(chain.stage.get())), 20) << "the title is drawn";
    EXPECT_GT(brightIn(*shot, welcome->txt2->getBounds(chain.stage.get())), 40) << "the text is drawn";
    const auto btn = welcome->btn->getBounds(chain.stage.get());
    const uint32_t green = shot->at(btn.x + btn.width / 2, btn.y + btn.height - 6);
    EXPECT_GT((green >> 8) & 0xFF, 120u) << "the button";
    int closes = 0;
    auto c = welcome->addEventListener(platform::Event::CLOSE, [&](platform::Event&) { ++closes; });
    chain.stage->injectPointer(platform::Stage::Pointer::Down, btn.x + btn.width / 2, btn.y + btn.height / 2);
    chain.stage->injectPointer(platform::Stage::Pointer::Up, btn.x + btn.width / 2, btn.y + btn.height / 2);
    EXPECT_EQ(closes, 1);
    for (int i = 0; i < 45; ++i) chain.frame();
    EXPECT_EQ(welcome->parent(), nullptr);

    auto prompt = qrx::Global::uiManager->getSingleDialogAs<qrx::FtueLoginFaceBookDialog>("FtueLoginFaceBookDialog");
    ASSERT_NE(prompt, nullptr);
    prompt->show();
    for (int i = 0; i < 45; ++i) chain.frame();
    auto shot2 = qrxtest::takeShot(*window, "guide-login-" + tag + ".png");
    ASSERT_TRUE(shot2);
    box = prompt->getBounds(chain.stage.get());
    EXPECT_GT(box.x, 0);
    EXPECT_LT(box.x + box.width, sc.w);
    EXPECT_EQ(shot2->at(box.x + box.width * 0.03, box.y + box.height * 0.6), PANEL);
    EXPECT_GT(brightIn(*shot2, prompt->introTxt->getBounds(chain.stage.get())), 40) << "the text is drawn";
    const auto login = prompt->fb_btn->getBounds(chain.stage.get());
    const uint32_t blue = shot2->at(login.x + login.width / 2, login.y + login.height - 6);
    EXPECT_GT(blue & 0xFF, 120u) << "the login button";
    prompt->close();
    for (int i = 0; i < 45; ++i) chain.frame();
    EXPECT_EQ(prompt->parent(), nullptr);

    // The share offer at the tutorial's end: whole on the screen, its close too,
    // so a player who will not share can still leave.
    auto share = std::dynamic_pointer_cast<qrx::FtueShare>(qrx::makeGuideDialog("FtueShare"));
    ASSERT_TRUE(share && share->closeBtn && share->shareBtn);
    share->show();
    for (int i = 0; i < 45; ++i) chain.frame();
    auto shot3 = qrxtest::takeShot(*window, "guide-share-" + tag + ".png");
    ASSERT_TRUE(shot3);
    box = share->getBounds(chain.stage.get());
    EXPECT_GE(box.x, 0);
    EXPECT_LE(box.x + box.width, sc.w);
    EXPECT_GE(box.y, 0);
    const auto close = share->closeBtn->getBounds(chain.stage.get());
    EXPECT_GE(close.x, 0);
    EXPECT_LE(close.x + close.width, sc.w) << "the close lies on the screen";
    EXPECT_GE(close.y, 0);
    EXPECT_GT(brightIn(*shot3, share->descTxt->getBounds(chain.stage.get())), 40) << "the text is drawn";
    bool closed = false;
    auto cc = share->addEventListener(platform::Event::CLOSE, [&](platform::Event&) { closed = true; });
    chain.stage->injectPointer(platform::Stage::Pointer::Down, close.x + close.width / 2, close.y + close.height / 2);
    chain.stage->injectPointer(platform::Stage::Pointer::Up, close.x + close.width / 2, close.y + close.height / 2);
    EXPECT_TRUE(closed) << "the close takes the press";
}

INSTANTIATE_TEST_SUITE_P(Screens, GuideDialogsWindow,
                         ::testing::Values(Screen{480, 800}, Screen{540, 960}, Screen{720, 1280}),
                         [](const auto& p) { return std::to_string(p.param.w) + "x" + std::to_string(p.param.h); });
