// A new player's walk on the phone, through the real start-up against the
// loopback services, in a window at each screen size and in three locales:
// the tutorial (played by presses) and its login, up to the leaderboard. At
// each step what is drawn is looked at as well as the state: the lessons and
// offers whole on the screen, the first lesson's rule drawn, the second
// round's clock held through its lesson, the tutorial's milestones told to
// the tracker, and no sync-failed notice left after the login.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeinfo>

#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Display/Dialogs/FB/FBLoginSuccessDialog.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Guide/Dialogs/FtueLoginFaceBookDialog.h"
#include "Game/Guide/Dialogs/FtueShare.h"
#include "Game/Guide/Dialogs/TutorialLessons.h"
#include "Game/Guide/Guide.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/LoadingViewManager.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "corvane/client/Storage.h"
#include "platform/display/TextField.h"
#include "support/GameChain.h"
#include "support/HomeBoard.h"
#include "support/PhoneWalk.h"
#include "support/ProcessReset.h"
#include "support/StagePress.h"

namespace {

using qrx::Guide_iOS_iPhone;

struct Walk {
    const char* locale;
    int w, h;
};

class PhoneWalk : public ::testing::TestWithParam<Walk> {};

std::string callNames() {
    std::set<std::string> names;
    if (auto side = qrxtest::simulatedSide())
        for (const auto& c : side->calls()) names.insert(c.function);
    std::string o;
    for (const auto& n : names) o += n + " ";
    return o;
}
std::string errors() {
    std::string o;
    for (const auto& e : engine::ErrorManager::getInstance().errors()) o += e.message + " | ";
    return o;
}

bool inRound() { return qrx::Global::gameBoard && qrx::Global::gameBoard->GameState() == qrx::GameBoard::GAME_STARTED; }

/// A dialog's box once it has slid in: moved, then still for a few frames
/// (a lesson waits above the screen before it slides).
struct AtRest {
    double x = 0, y = 0;
    bool seen = false, moved = false, checked = false;
    int still = 0;
    bool settled(const platform::DisplayObject& o) {
        const bool same = seen && o.x() == x && o.y() == y;
        moved = moved || (seen && !same);
        still = same ? still + 1 : 0;
        seen = true;
        x = o.x(), y = o.y();
        return moved && still >= 5;
    }
};

}  // namespace

TEST_P(PhoneWalk, TutorialAndItsLoginAsANewPlayerMeetsThem) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    const Walk walk = GetParam();
    const std::string tag = std::string(walk.locale) + "-" + std::to_string(walk.w) + "x" + std::to_string(walk.h);
    auto phone = qrxtest::playScriptPhone();
    qrxtest::ProcessReset reset;
    // The walk's frames outrun real time while the services answer in real
    // time: a loaded machine's token must not meet the wait for one that
    // never comes, which runs on the game's clock.
    const int64_t tokenWait = corvane::Storage::s_tokenTimeoutMs;
    corvane::Storage::s_tokenTimeoutMs = 10 * 60 * 1000;
    struct RestoreTokenWait {
        int64_t ms;
        ~RestoreTokenWait() { corvane::Storage::s_tokenTimeoutMs = ms; }
    } restoreTokenWait{tokenWait};
    qrxtest::GameChain chain(walk.w, walk.h, std::string(walk.locale));
    ASSERT_TRUE(chain) << chain.error;
    auto window = qrxtest::hiddenWindow(chain.stage);
    ASSERT_TRUE(window->ok()) << window->error();
    auto& stage = *chain.stage;

    // ---- The tutorial, pressed through by the unattended player; the test
    // presses the login prompt's button itself. Every lesson and offer is
    // looked at once it rests.
    std::map<const void*, AtRest> rest;
    std::string promptSeen;
    int successFrames = 0;
    bool welcomeLooked = false, shareLooked = false, loginPressed = false;
    int roundTwoClock = -1, clockAfterUnlock = -1;
    std::shared_ptr<qrx::UnlockPowerUpDialog> unlock;
    auto look = [&](const std::shared_ptr<norvo2::QBaseDialog>& d) {
        if (!d || !d->stage() || !d->visible()) return;
        auto& r = rest[d.get()];
        if (r.checked || !r.settled(*d)) return;
        r.checked = true;
        // (The login reward's popup is the popups' own walk's to measure.)
        if (!std::dynamic_pointer_cast<qrx::FBLoginSuccessDialog>(d)) {
            EXPECT_TRUE(qrxtest::wholeOnScreen(*d, stage)) << typeid(*d).name() << " is cut";
        }
        if (auto welcome = std::dynamic_pointer_cast<qrx::WelcomeDialog>(d); welcome && !welcomeLooked) {
            welcomeLooked = true;
            ASSERT_TRUE(welcome->txt2);
            EXPECT_EQ(welcome->txt2->text(), QLocalization::QLoc::t("Dialogs", "UI_Dialog_Tutorial_Tip_Text1"))
                << "the first lesson teaches the tap rule";
            auto shot = qrxtest::takeShot(*window, "phonewalk-welcome-" + tag + ".png");
            ASSERT_TRUE(shot);
            EXPECT_GT(qrxtest::brightPixels(*shot, welcome->txt2->getBounds(&stage)), 40) << "its text is drawn";
        }
        if (auto share = std::dynamic_pointer_cast<qrx::FtueShare>(d); share && !shareLooked) {
            shareLooked = true;
            ASSERT_TRUE(share->closeBtn);
            EXPECT_TRUE(qrxtest::wholeOnScreen(*share->closeBtn, stage)) << "the share offer's close";
        }
    };
    auto& fb = qrx::FacebookManager::getInstance();
    auto watch = [&] {
        if (qrx::Global::guide)
            for (const auto& d : qrx::Global::guide->dialogs()) look(d);
        auto active =
            std::dynamic_pointer_cast<norvo2::QBaseDialog>(engine::PopupQueueManager::getInstance().getActiveDialog());
        look(active);
        // The second round: its clock as it starts, and once the unlock lesson has gone.
        if (Guide_iOS_iPhone::curSection == Guide_iOS_iPhone::SECTION_SECOND && inRound() && qrx::Global::guide) {
            roundTwoClock = std::max(roundTwoClock, qrx::GemBoxModel::timeLeft);
            std::shared_ptr<qrx::UnlockPowerUpDialog> shown;
            for (const auto& d : qrx::Global::guide->dialogs())
                if (auto u = std::dynamic_pointer_cast<qrx::UnlockPowerUpDialog>(d); u && u->stage()) shown = u;
            if (shown && !unlock) {
                unlock = shown;
            } else if (unlock && !unlock->stage() && clockAfterUnlock < 0) {
                clockAfterUnlock = qrx::GemBoxModel::timeLeft;
            }
        }
        // The first login's reward: the player looks at it and closes it.
        if (auto success = std::dynamic_pointer_cast<qrx::FBLoginSuccessDialog>(active);
            success && success->close_btn && success->close_btn->stage() && success->mouseChildren()) {
            look(success);
            if (++successFrames == 90) qrxtest::pressOn(*success->close_btn);
        }
        // The login prompt (the registry's own): the player logs in once it takes input.
        if (qrx::Global::uiManager)
            if (auto p =
                    qrx::Global::uiManager->getSingleDialogAs<qrx::FtueLoginFaceBookDialog>("FtueLoginFaceBookDialog");
                p && p->stage()) {
                look(p);
                promptSeen = std::string(p->visible() ? "v" : "-") + (p->mouseChildren() ? "m" : "-") +
                             (rest[p.get()].checked ? "c" : "-") + std::to_string(p->x());
            }
        if (qrx::Global::uiManager && !loginPressed)
            if (auto prompt =
                    qrx::Global::uiManager->getSingleDialogAs<qrx::FtueLoginFaceBookDialog>("FtueLoginFaceBookDialog");
                prompt && prompt->stage() && prompt->visible() && prompt->mouseChildren() && prompt->fb_btn) {
                if (rest[prompt.get()].checked) loginPressed = qrxtest::pressOn(*prompt->fb_btn);
            }
    };
    // The guided rounds run on the device alone, on the virtual clock.
    ASSERT_TRUE(chain.runUntil(
        [&] {
            watch();
            return loginPressed;
        },
        60000))
        << "no login prompt; section " << Guide_iOS_iPhone::curSection << " prompt closed "
        << qrxtest::trackedMilestone("login_friend_board") << " score 2 "
        << qrxtest::trackedMilestone("score_board_2_close") << " seen " << promptSeen;
    // The login and its sync take the services' real time.
    ASSERT_TRUE(chain.runUntilAnswered(
        [&] {
            watch();
            return fb.LoginState == qrx::FacebookManager::LoginState_Logon && !qrx::GameModelManager::userIsNew() &&
                   shareLooked && qrxtest::boardIn() && !qrx::LoadingViewManager::getInstance().showing() &&
                   !engine::PopupQueueManager::getInstance().hasActiveDialog();
        },
        90))
        << "login " << fb.LoginState << " share " << shareLooked << " board " << qrxtest::boardIn() << " dialog "
        << engine::PopupQueueManager::getInstance().getActiveDialogName();
    EXPECT_TRUE(welcomeLooked);
    // The first merge of a new account may ask to sync again (its notice goes
    // with the success); a save in flight or a failure must not show it.
    ASSERT_TRUE(qrxtest::homePage());
    EXPECT_FALSE(qrxtest::homePage()->syncNoticeShowing()) << "a new player is left reading that the sync failed";
    EXPECT_EQ(errors().find("loginSync syncBusy"), std::string::npos) << errors();
    EXPECT_EQ(errors().find("loginSync syncFail"), std::string::npos) << errors();
    ASSERT_TRUE(unlock) << "no unlock lesson in the second round";
    EXPECT_GT(roundTwoClock, 0);
    EXPECT_EQ(clockAfterUnlock, roundTwoClock) << "the clock ran through GO and the unlock lesson";
    EXPECT_TRUE(qrxtest::trackedMilestone("score_board_1_close")) << callNames();
    EXPECT_TRUE(qrxtest::trackedMilestone("score_board_2_close"));
    EXPECT_TRUE(qrxtest::trackedMilestone("login_friend_board"));
}

std::string walkName(const testing::TestParamInfo<Walk>& p) {
    return std::string(p.param.locale) + "_" + std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
}

INSTANTIATE_TEST_SUITE_P(Walks, PhoneWalk,
                         ::testing::Values(Walk{"en_US", 480, 800}, Walk{"ja_JP", 540, 960}, Walk{"ko_KR", 720, 1280}),
                         walkName);
