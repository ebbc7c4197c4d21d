// The game as it starts, on the simulated phone the loopback social service
// wrote the settings of: a login from the first screen brings the service's
// friends, and the next start knows them before it fetches anything; a round
// that passes a friend names her back home; the thank-you gift reaches the
// friends' inboxes.
#include <gtest/gtest.h>

#include <httplib.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Engine/Model/ModelManager.h"
#include "Game/Display/Dialogs/BuyTime/BuyTimeDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupExceedFriend_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupThankFriends_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupUserItem_iOS_iPhone.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectionDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/Score/ScoreDialog_iOS_iPhone.h"
#include "Game/Display/HomeParts.h"
#include "Game/Display/HomeScreen_iOS_iPhone.h"
#include "Game/Display/LeaderBoard/LeaderBoardBoardButtons.h"
#include "Game/Display/LeaderBoard/ResultPageDialogMobile.h"
#include "Game/Display/LeaderBoard/ResultPageParts.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/LoadingViewManager.h"
#include "config/Global.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/io/File.h"
#include "platform/native/ExtensionRegistry.h"
#include "support/GameChain.h"
#include "support/HomeBoard.h"
#include "support/PhoneRound.h"
#include "support/ProcessReset.h"
#include "support/SocialPhone.h"
#include "support/StagePress.h"
#include "support/TempDir.h"
#include "vek/AirVek.h"
#include "vek/SimulatedDeviceSide.h"

namespace {

using qrxtest::firstScreen;

size_t friendPagesAsked() {
    auto side = std::dynamic_pointer_cast<vek::SimulatedDeviceSide>(
        platform::ExtensionRegistry::getInstance().find(vek::AirVek::EXTENSION_ID));
    size_t n = 0;
    if (!side) return 0;
    for (const auto& c : side->calls())
        if (c.function == "misocial_getPaginatedAppUsingFriendsOnSN") ++n;
    return n;
}

struct SocialLogin : ::testing::Test {
    SocialLogin() { platform::File::setStorageRoot(phone.dir.path() / "device"); }
    /// The start-up to the first screen, whose login button brings the 36 friends.
    static void logInFromTheFirstScreen(qrxtest::GameChain& chain) {
        ASSERT_TRUE(chain) << chain.error;
        ASSERT_TRUE(chain.runUntil([] { return qrx::Global::initComplete && firstScreen(); }, 900));
        auto screen = firstScreen();
        if (!screen->stage()) screen->show();
        chain.frame();
        ASSERT_TRUE(screen->loginButton && qrxtest::pressOn(*screen->loginButton));
        ASSERT_TRUE(
            chain.runUntil([] { return qrx::FacebookManager::getInstance().getFriendQids().size() == 36; }, 600));
    }
    /// The phone of `scripts/play`: the service with its data service, every
    /// setting it prints, a signed-in account's empty copy, and the player
    /// confirming the sync-again notice the first login's upload brings.
    static std::unique_ptr<qrxtest::SocialPhone> phoneWithDataService() {
        auto o = qrxtest::SocialPhone::options();
        o.withDataService = true;
        auto phone = std::make_unique<qrxtest::SocialPhone>(o);
        phone->svc.dataService()->setNewAccountCopy("null");
        std::ifstream in(phone->settingsFile());
        auto settings = nlohmann::json::parse(in);
        in.close();
        settings["dialogButton"] = 0;
        std::ofstream(phone->settingsFile()) << settings.dump();
        phone->useAllGameSettings();
        return phone;
    }
    /// After the login, the data service's sync takes the first screen down;
    /// its notice's answer comes after a real delay.
    static bool firstScreenTakenDown(qrxtest::GameChain& chain) {
        auto screen = firstScreen();
        return chain.runUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return !screen->visible();
            },
            3000);
    }
    /// A first start on that phone that logs in from the first screen and is
    /// put away: the next start logs in by itself.
    static void firstStartLogsIn(qrxtest::SocialTestService& svc) {
        qrxtest::ProcessReset reset;
        qrxtest::ReturningPlayer returning;  // made after the reset, which forgets it
        qrxtest::GameChain chain(480, 800, std::nullopt, 0, qrxtest::packageDir(), false);
        ASSERT_NO_FATAL_FAILURE(logInFromTheFirstScreen(chain));
        ASSERT_TRUE(firstScreenTakenDown(chain));
        // The player plays on until the account's copy knows of the login (its reward comes once).
        ASSERT_TRUE(chain.runUntilAnswered([&] {
            auto copy = svc.dataService()->blob("10000001", "user");
            return copy && copy->find("\"mobile_hasloginedFB\":\"true\"") != std::string::npos;
        })) << "the login never reached the account's copy";
        platform::Event away(platform::Event::DEACTIVATE);
        chain.stage->dispatchEvent(away);
    }
    /// The player played none of the weeks before (last week's result page
    /// stays away).
    static void newToTheWeeks(qrxtest::SocialTestService& svc) {
        svc.withState([&](qrxtest::SocialState& s) {
            for (int back = 1; back <= 8; ++back) s.values[svc.weekMetric(back)].erase(s.me.qid);
            return 0;
        });
    }
    /// The next start, logged in and on the leaderboard, nothing over it.
    static bool loggedInOnTheBoard(qrxtest::GameChain& chain) {
        const bool in = chain.runUntilAnswered([] {
            auto* init = engine::GlobalEngine::initializationManager.get();
            // (Under the loading overlay the screens take no press.)
            return qrx::Global::initComplete && init && init->haveAllCompleted() && qrxtest::boardIn() &&
                   qrx::FacebookManager::getInstance().LoginState == qrx::FacebookManager::LoginState_Logon &&
                   !qrx::LoadingViewManager::getInstance().showing() &&
                   !engine::PopupQueueManager::getInstance().hasActiveDialog();
        });
        // The home page takes presses again once the last dialog has gone.
        for (int i = 0; in && i < 60; ++i) chain.frame();
        return in;
    }
    /// What the screens show, for a failure's message.
    static std::string screens() {
        auto* h = qrxtest::homePage();
        auto page = qrx::ResultPageDialogMobile::getSharedInstance();
        return std::string("init ") + (qrx::Global::initComplete ? "1" : "0") + " board " +
               (qrxtest::boardIn() ? "1" : "0") + " login " +
               std::to_string(qrx::FacebookManager::getInstance().LoginState) + " loading " +
               (qrx::LoadingViewManager::getInstance().showing() ? "1" : "0") + " home " + (h ? h->uiState() : "-") +
               " page " + (page && page->stage() ? "1" : "0") + " first " +
               (firstScreen() && firstScreen()->stage() && firstScreen()->visible() ? "1" : "0") + " dialog " +
               engine::PopupQueueManager::getInstance().getActiveDialogName();
    }
    qrxtest::SocialPhone phone;
};

}  // namespace

TEST_F(SocialLogin, FromTheFirstScreenAndTheFriendsAreKnownAtTheNextStartBeforeAFetch) {
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    {
        qrxtest::ProcessReset reset;
        qrxtest::GameChain chain;
        ASSERT_NO_FATAL_FAILURE(logInFromTheFirstScreen(chain));
        auto& fb = qrx::FacebookManager::getInstance();
        EXPECT_EQ(fb.LoginState, qrx::FacebookManager::LoginState_Logon);
        EXPECT_EQ(fb.qid, "10000001");
        EXPECT_EQ(fb.getNameByQid("10000100"), "Ada");
        EXPECT_EQ(friendPagesAsked(), 1u);
        // The player puts the app away: the queued writes reach the database.
        platform::Event away(platform::Event::DEACTIVATE);
        chain.stage->dispatchEvent(away);
    }
    qrxtest::ProcessReset reset;
    qrxtest::GameChain chain;
    ASSERT_TRUE(chain) << chain.error;
    // Known from the device when the start-up completes, before any login.
    ASSERT_TRUE(chain.runUntil([] { return qrx::Global::initComplete; }, 900));
    auto& fb = qrx::FacebookManager::getInstance();
    EXPECT_EQ(fb.getFriendQids().size(), 36u);
    EXPECT_EQ(friendPagesAsked(), 0u);
    EXPECT_EQ(fb.getNameByQid("10000135"), "Jan");
    // The automatic login uses them: no page is asked for.
    ASSERT_TRUE(chain.runUntil([&] { return fb.LoginState == qrx::FacebookManager::LoginState_Logon; }, 900));
    EXPECT_EQ(friendPagesAsked(), 0u);
    EXPECT_EQ(fb.getFriendQids().size(), 36u);
}

// A login from the first screen syncs the player's copy with the data
// service; only that sync's success takes the screen down.
TEST_F(SocialLogin, WithTheDataServiceTheLoginsSyncTakesTheFirstScreenDown) {
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    auto withData = phoneWithDataService();
    auto& full = withData->svc;
    {
        qrxtest::ProcessReset reset;
        qrxtest::GameChain chain;
        ASSERT_NO_FATAL_FAILURE(logInFromTheFirstScreen(chain));
        ASSERT_TRUE(firstScreenTakenDown(chain));
    }
    // The account's copy is the player's, marked as synchronised once.
    auto copy = full.dataService()->blob("10000001", "user");
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->find("\"firstsyn\":false"), std::string::npos);
}

// A slow data service: the player logs in while the save she made before is
// still on its way for the device's anonymous user. That merge ends for a
// user who is no longer the one playing; the login's sync goes after it and
// succeeds, and she is never told it failed.
TEST_F(SocialLogin, ALoginDuringASaveInFlightSyncsWithoutANotice) {
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    auto withData = phoneWithDataService();
    auto& full = withData->svc;
    qrxtest::ProcessReset reset;
    qrxtest::GameChain chain;
    ASSERT_TRUE(chain) << chain.error;
    ASSERT_TRUE(chain.runUntil([] { return qrx::Global::initComplete && firstScreen(); }, 900));
    ASSERT_TRUE(chain.runUntilAnswered([] { return !engine::ModelManager::getInstance().blobSavingIsBusyState(); }));
    // Every answer of the data service takes a second from here on.
    full.dataService()->setAnswerDelay(1000);
    auto screen = firstScreen();
    if (!screen->stage()) screen->show();
    chain.frame();
    // A save, as a round's end makes one: its merge waits on the service.
    qrx::GameModelManager::forceSaveUserBlob();
    ASSERT_TRUE(chain.runUntil([] { return engine::ModelManager::getInstance().blobSavingIsBusyState(); }, 60));
    ASSERT_TRUE(screen->loginButton && qrxtest::pressOn(*screen->loginButton));
    ASSERT_TRUE(chain.runUntil(
        [] { return qrx::FacebookManager::getInstance().LoginState == qrx::FacebookManager::LoginState_Logon; }, 600));
    ASSERT_TRUE(engine::ModelManager::getInstance().blobSavingIsBusyState()) << "the save landed before the login";
    auto syncFailed = [] {
        for (const auto& e : engine::ErrorManager::getInstance().errors())
            if (e.message.find("loginSync") != std::string::npos) return true;
        return false;
    };
    auto* home = qrxtest::homePage();
    ASSERT_TRUE(home);
    // The login's own merge lands: the first screen goes.
    ASSERT_TRUE(
        chain.runUntilAnswered([&] { return syncFailed() || home->syncNoticeShowing() || !screen->visible(); }, 30))
        << screens();
    EXPECT_FALSE(syncFailed()) << "the merge begun before the login was taken for the login's";
    EXPECT_FALSE(home->syncNoticeShowing());
    EXPECT_FALSE(screen->visible());
    auto copy = full.dataService()->blob("10000001", "user");
    ASSERT_TRUE(copy) << "the login's sync never reached the account";
    EXPECT_NE(copy->find("\"firstsyn\":false"), std::string::npos);
}

// A round whose score passes a friend on the week's board: back on the home
// page (its score dialog's queue) the passed-friend popup names that friend,
// as the service knows her, with her picture.
TEST_F(SocialLogin, ARoundThatPassesAFriendShowsThatFriendBackHome) {
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    const std::string fay = "10000105";
    auto full = phoneWithDataService();
    auto& svc = full->svc;
    newToTheWeeks(svc);
    ASSERT_NO_FATAL_FAILURE(firstStartLogsIn(svc));
    // This week nine friends are far ahead, one has a single point and the
    // others none: a round passes her and ends on the board's first page,
    // the page the passed friend is found on.
    svc.withState([&](qrxtest::SocialState& s) {
        auto& week = s.values[svc.weekMetric(0)];
        for (int i = 0; i < 36; ++i) {
            const std::string& q = s.friends[static_cast<size_t>(i)].qid;
            week[q] = i < 10 ? 50000000 + i : 0;
        }
        week[fay] = 1;
        return 0;
    });
    qrxtest::ProcessReset reset;
    qrxtest::ReturningPlayer returning;
    qrxtest::seedRoundDraws();
    qrxtest::GameChain chain(480, 800, std::nullopt, 0, qrxtest::packageDir(), false);
    ASSERT_TRUE(chain) << chain.error;
    // The pictures the board and the popup fetch arrive while the round is
    // played, as the game's loop polls the network each frame: unpolled, the
    // popup's retries could all pass before its picture's answer is read.
    chain.pollNetwork = true;
    // The next start logs in by itself and the board's sync brings this week's scores.
    ASSERT_TRUE(loggedInOnTheBoard(chain)) << screens();
    auto& board = qrx::LeaderBoardManager::getInstance();
    ASSERT_TRUE(chain.runUntilAnswered([&] {
        return board.getScoreByQid(fay) == 1 && board.getScoreByQid("10000100") == 50000000;
    })) << board.getScoreByQid(fay)
        << " " << board.getScoreByQid("10000100");
    ASSERT_LE(board.myScore(), 0) << "no score of this week yet";
    auto* home = qrxtest::homePage();
    ASSERT_TRUE(qrxtest::pressOn(*home->leaderBoard()->btnPlay));
    auto selection = std::dynamic_pointer_cast<qrx::PowerUpSelectionDialog_iOS_iPhone>(home->powerUpSelection());
    ASSERT_TRUE(selection);
    ASSERT_TRUE(chain.runUntil([&] { return selection->visible() && selection->mouseChildren(); }, 300));
    ASSERT_TRUE(qrxtest::pressOn(*selection->playBtn));
    ASSERT_TRUE(chain.runUntil(
        [] { return qrx::Global::gameBoard && qrx::Global::gameBoard->GameState() == qrx::GameBoard::GAME_STARTED; },
        600))
        << "the round never started";
    // The player clears groups until the time is up, turns the extra-time
    // offer down and closes the popups before the passed-friend one, as they come.
    const platform::DisplayObject* pressed = nullptr;
    int waited = 0;
    auto dismiss = [&](const platform::DisplayObject& button) {
        // A press while the popup still slides in is pressed again later.
        if (!button.visible() || !button.stage() || (&button == pressed && ++waited < 30)) return;
        pressed = &button;
        waited = 0;
        qrxtest::pressOn(button);
    };
    int n = 0;
    std::shared_ptr<qrx::PopupExceedFriend_iOS_iPhone> popup;
    ASSERT_TRUE(chain.runUntil(
        [&] {
            if (++n % 20 == 0 && qrx::GemBoxModel::clickable() && !qrx::GemBoxModel::isTimeUp())
                if (const qrx::Tile* t = qrxtest::dirtiestGroupTile()) qrxtest::tapTile(*chain.stage, *t);
            auto active = engine::PopupQueueManager::getInstance().getActiveDialog();
            popup = std::dynamic_pointer_cast<qrx::PopupExceedFriend_iOS_iPhone>(active);
            if (popup) return popup->stage() != nullptr;
            if (auto* other = dynamic_cast<qrx::PopupDialog*>(active.get()); other && other->close_Btn)
                dismiss(*other->close_Btn);
            return false;
        },
        12000))
        << "no passed-friend popup; " << screens() << " score " << board.myScore() << " rank "
        << board.getMyRankByScore();
    EXPECT_GT(board.myScore(), 1);
    EXPECT_EQ(home->uiState(), qrx::McHome_iOS_iPhone::UI_STATE_SCOREDIALOG);
    EXPECT_EQ(popup->friendId(), fay);
    ASSERT_TRUE(popup->tipTxt);
    EXPECT_NE(popup->tipTxt->text().find("Fay"), std::string::npos) << popup->tipTxt->text();
    // Her picture arrives from the service's picture pages.
    ASSERT_TRUE(popup->friendItem && popup->friendItem->userImage);
    ASSERT_TRUE(chain.runUntilAnswered([&] {
        return popup->friendItem->userImage->getChildByName(qrx::PopupUserItem_iOS_iPhone::PICTURE_NAME) != nullptr;
    }));
    // Its close hands back to the score dialog, which goes on past its first queue.
    ASSERT_TRUE(popup->close_Btn);
    ASSERT_TRUE(chain.runUntil(
        [&] {
            if (engine::PopupQueueManager::getInstance().getActiveDialog() == popup) dismiss(*popup->close_Btn);
            auto score = qrx::ScoreDialog_iOS_iPhone::shownInstance();
            return score && score->step() != qrx::ScoreDialog_iOS_iPhone::Step::FirstQueue;
        },
        600))
        << screens();
}

// The thank-you popup's Send: the request goes out on the phone, then the
// gift reaches each friend's own inbox on the service.
TEST_F(SocialLogin, TheThankYouPopupsGiftReachesTheFriendsInboxes) {
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    auto full = phoneWithDataService();
    auto& svc = full->svc;
    newToTheWeeks(svc);
    ASSERT_NO_FATAL_FAILURE(firstStartLogsIn(svc));
    qrxtest::ProcessReset reset;
    qrxtest::ReturningPlayer returning;
    qrxtest::GameChain chain(480, 800, std::nullopt, 0, qrxtest::packageDir(), false);
    ASSERT_TRUE(chain) << chain.error;
    ASSERT_TRUE(loggedInOnTheBoard(chain)) << screens();
    const std::vector<std::string> dugUp = {"10000103", "10000107"};
    // The round end hands the friends dug up to the popup.
    ASSERT_TRUE(chain.runUntil(
        [&] {
            return qrx::Global::uiManager && qrx::Global::uiManager->getSingleDialog("PopupThankFriends_iOS_iPhone");
        },
        600));
    bool closed = false;
    ASSERT_TRUE(qrx::PopupThankFriends_iOS_iPhone::showFor(dugUp, [&closed] { closed = true; }));
    auto popup = std::dynamic_pointer_cast<qrx::PopupThankFriends_iOS_iPhone>(
        qrx::HomeParts::get().dialog(qrx::PopupThankFriends_iOS_iPhone::CLASS_NAME));
    ASSERT_TRUE(popup && popup->shareButton);
    ASSERT_TRUE(chain.runUntil(
        [&] {
            return popup->stage() && popup->shareButton->stage() && !qrx::LoadingViewManager::getInstance().showing();
        },
        300));
    // Pressed once it has slid in and stands still.
    double x = popup->x(), y = popup->y();
    for (int still = 0, i = 0; still < 20 && i < 600; ++i) {
        chain.frame();
        still = popup->x() == x && popup->y() == y ? still + 1 : 0;
        x = popup->x(), y = popup->y();
    }
    ASSERT_TRUE(qrxtest::pressOn(*popup->shareButton));
    auto sent = [&] {
        size_t n = 0;
        for (const auto& r : svc.requests("/msc/"))
            if (r.query.find("action=sendRequest") != std::string::npos) ++n;
        return n;
    };
    ASSERT_TRUE(chain.runUntilAnswered([&] { return sent() > 0; })) << "no gift call reached the service" << [&] {
        std::string o;
        for (const auto& r : svc.requests("/msc/")) o += r.path + "?" + r.query + "\n";
        return o;
    }() << " closed " << closed;
    EXPECT_TRUE(closed) << "the popup closes once the request is sent";
    // Each friend's inbox, read in her own session, holds one gift from the player.
    httplib::Client client("127.0.0.1", svc.port());
    for (const auto& qid : dugUp) {
        SCOPED_TRACE(qid);
        httplib::Params q{{"qid", qid}, {"authToken", qrxtest::SocialTestService::friendAuthToken(qid)}};
        auto page = client.Get("/msc/kalith_msc.php", q, httplib::Headers{});
        ASSERT_TRUE(page);
        ASSERT_EQ(page->status, 200);
        EXPECT_NE(page->body.find("#count=1"), std::string::npos) << page->body;
        EXPECT_NE(page->body.find(" from 10000001<"), std::string::npos) << page->body;
    }
    // Nobody else was sent one.
    httplib::Params other{{"qid", "10000104"}, {"authToken", qrxtest::SocialTestService::friendAuthToken("10000104")}};
    auto page = client.Get("/msc/kalith_msc.php", other, httplib::Headers{});
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("#count=0"), std::string::npos) << page->body;
}
