// A new player's walk on the phone, through the real start-up against the
// loopback services, in a window at each screen size and in three locales:
// the tutorial (played by presses) and its login, up to the leaderboard. At
// each step what is drawn is looked at as well as the state: the lessons and
// offers whole on the screen, the first lesson's rule and the board's
// colours drawn, the second round's clock held through its lesson, the
// tutorial's milestones told to the tracker, and no sync-failed notice left
// after the login.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Tile.h"
#include "Game/Guide/Dialogs/FtueLoginFaceBookDialog.h"
#include "Game/Guide/Dialogs/FtueShare.h"
#include "Game/Guide/Dialogs/TutorialLessons.h"
#include "Game/Guide/FTUEUtil.h"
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

/// The hue (0 to 360) of a colour bright and strong enough to have one, else -1.
double hueOf(uint32_t c) {
    const double r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    if (hi < 90 || hi - lo < 0.45 * hi) return -1;
    const double h = hi == r   ? 60 * (g - b) / (hi - lo)
                     : hi == g ? 120 + 60 * (b - r) / (hi - lo)
                               : 240 + 60 * (r - g) / (hi - lo);
    return h < 0 ? h + 360 : h;
}
double hueGap(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

bool inside(const platform::Rectangle& r, double x, double y) {
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

/// The hue each plain colour on the board draws in, read from the picture at
/// the middle of its gems that lie outside `covered`.
std::map<std::string, double> boardHues(const qrxtest::Shot& shot, const platform::Rectangle& covered) {
    std::map<std::string, double> out;
    for (const auto& kind : qrx::TileType::COMMON_GEMS()) {
        std::vector<double> hues;
        for (const auto& t : qrx::FTUEUtil::getTilesByTileType(kind, 0, 1000)) {
            if (!t || !t->parent()) continue;
            // Where the tile's middle is drawn, as a press on it would find it.
            const double ts = qrx::GemBoxModel::TILE_SIZE;
            double x = 0, y = 0;
            t->parent()->localToGlobal(t->col() * ts + ts / 2, t->row() * ts + ts / 2, x, y);
            if (inside(covered, x, y) || x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
            if (const double h = hueOf(shot.at(x, y)); h >= 0) hues.push_back(h);
        }
        if (hues.empty()) continue;
        std::sort(hues.begin(), hues.end());
        out[kind] = hues[hues.size() / 2];
    }
    return out;
}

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
    bool welcomeLooked = false, shareLooked = false, successLooked = false, loginPressed = false;
    int roundTwoClock = -1, clockAfterUnlock = -1;
    std::shared_ptr<qrx::UnlockPowerUpDialog> unlock;
    auto look = [&](const std::shared_ptr<norvo2::QBaseDialog>& d) {
        if (!d || !d->stage() || !d->visible()) return;
        auto& r = rest[d.get()];
        if (r.checked || !r.settled(*d)) return;
        r.checked = true;
        EXPECT_TRUE(qrxtest::wholeOnScreen(*d, stage)) << typeid(*d).name() << " is cut";
        if (auto welcome = std::dynamic_pointer_cast<qrx::WelcomeDialog>(d); welcome && !welcomeLooked) {
            welcomeLooked = true;
            ASSERT_TRUE(welcome->txt2);
            EXPECT_EQ(welcome->txt2->text(), QLocalization::QLoc::t("Dialogs", "UI_Dialog_Tutorial_Tip_Text1"))
                << "the first lesson teaches the tap rule";
            auto shot = qrxtest::takeShot(*window, "phonewalk-welcome-" + tag + ".png");
            ASSERT_TRUE(shot);
            EXPECT_GT(qrxtest::brightPixels(*shot, welcome->txt2->getBounds(&stage)), 40) << "its text is drawn";
            // The gems the lesson draws are the board's colours, no other.
            auto gems = welcome->getChildByName("gems");
            ASSERT_TRUE(gems) << "the welcome lesson's gems";
            const auto hues = boardHues(*shot, welcome->getBounds(&stage));
            EXPECT_GE(hues.size(), 3u) << "the board's gems are drawn beside the lesson";
            std::map<std::string, int> matched;
            int strong = 0, foreign = 0;
            const auto g = gems->getBounds(&stage);
            for (double y = g.y; y < g.y + g.height; y += 1)
                for (double x = g.x; x < g.x + g.width; x += 1) {
                    const double h = hueOf(shot->at(x, y));
                    if (h < 0) continue;
                    ++strong;
                    const auto near = std::min_element(hues.begin(), hues.end(), [&](const auto& a, const auto& b) {
                        return hueGap(a.second, h) < hueGap(b.second, h);
                    });
                    if (near == hues.end() || hueGap(near->second, h) > 12)
                        ++foreign;
                    else
                        ++matched[near->first];
                }
            EXPECT_LE(foreign * 10, strong) << "the lesson draws a colour the board does not have";
            for (const auto& [kind, hue] : hues) EXPECT_GE(matched[kind], 20) << kind << " is missing from the lesson";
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
            successLooked = successLooked || rest[success.get()].checked;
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
    EXPECT_TRUE(successLooked) << "the login reward was not seen at rest";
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
