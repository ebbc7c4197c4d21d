// The browser edition started as the executable starts it: the launcher, the
// simulated host page and the game's start-up on a 760 x 600 stage, headless
// on the virtual clock, in a window under Xvfb, and as the program itself.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Engine/Classes/SocialNetworkWeb.h"
#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Classes/DailyBonus.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/Ask/OOSDialog.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerItem.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionDialog.h"
#include "Game/Display/McHome_Web.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/UnattendedRun.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/ScoreBar_Web.h"
#include "Game/Display/ui/UI.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Guide/Dialogs/FtueInvite.h"
#include "Game/Managers/GameModelManager.h"
#include "Game/Managers/SimulatedHostPage.h"
#include "Game/Models/PlayerData.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/io/File.h"
#include "platform/net/NetworkPump.h"
#include "platform/runtime/PageBridge.h"
#include "platform/time/Scheduler.h"
#include "shell/AppLauncher.h"
#include "shell/Game.h"
#include "support/GameChain.h"
#include "support/LoopbackServer.h"
#include "support/ProcessReset.h"
#include "support/RunQuarrix.h"
#include "support/TempDir.h"
#include "support/TestWiring.h"
#include "support/WebChain.h"
#include "support/WebRoutes.h"
#include "support/WindowShot.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

using qrxtest::WebChain;

Json skippingTutorial() { return Json{{"launchParameters", Json{{"skipFtue", true}}}}; }

class WebBoot : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    void SetUp() override {
        if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    }
};

TEST_F(WebBoot, StartUpCompletesOnTheSimulatedPageAndLandsOnTheHome) {
    WebChain chain(skippingTutorial());
    ASSERT_TRUE(chain.app) << chain.error;
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 1500))
        << engine::GlobalEngine::initializationManager->getRunningActionsString();
    auto* root = chain.app->webRoot();
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->initialized());
    EXPECT_FALSE(engine::Config::IOS_MODE);
    EXPECT_EQ(qrx::UI::SIZE_NORMAL.x, 760);
    EXPECT_EQ(qrx::UI::SIZE_NORMAL.y, 600);
    EXPECT_TRUE(dynamic_cast<qrx::McHome_Web*>(qrx::Global::ui->homePage().get()));
    // The page's user and friends reached the game through the web layer.
    EXPECT_TRUE(dynamic_cast<engine::OrvexSocialNetwork_Web*>(engine::GlobalEngine::socialNetwork.get()));
    EXPECT_EQ(qrx::Global::loggedInUserId, "20000");
    ASSERT_TRUE(qrx::Global::player);
    // The player made after the friends arrived still has them.
    EXPECT_EQ(qrx::Global::player->friendList().size(), 12u);
    EXPECT_TRUE(qrx::Global::mfsManager);
    EXPECT_TRUE(qrx::Global::viralManager);
    for (const char* call : {"getUserInfo", "getFriendData", "getAppFriendIds", "recordLoadTime", "onAllInitComplete"})
        EXPECT_GE(chain.page().callsOf(call), 1u) << call;
    // Its own saved games, beside the phone's.
    EXPECT_EQ(platform::File::storageRoot().filename(), "web");
}

TEST_F(WebBoot, AGameServerThatCannotBeReachedStillLetsStartUpFinishWithoutFriends) {
    Json settings = skippingTutorial();
    settings["launchParameters"]["sn_callback_url"] = "http://127.0.0.1:9/sn/";
    WebChain chain(settings);
    ASSERT_TRUE(chain.app) << chain.error;
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 2000))
        << engine::GlobalEngine::initializationManager->getRunningActionsString();
    EXPECT_TRUE(engine::GlobalEngine::socialNetwork->getFriendUsers().empty());
    EXPECT_EQ(chain.page().callsOf("getFriendData"), 0u) << "the server's list, not the page's";
}

// Every package a browser start asks for arrives, for a returning player
// and for a new one, so no start tells the player files are missing.
class WebBootPackages : public WebBoot, public ::testing::WithParamInterface<bool> {};

TEST_P(WebBootPackages, EveryDialogPackageOfTheStartArrivesWithoutANotice) {
    const bool returning = GetParam();
    int notices = 0;
    qrx::UIManager::loadFailureNotice() = [&notices] { ++notices; };
    WebChain chain(returning ? skippingTutorial() : Json::object());
    ASSERT_TRUE(chain.app) << chain.error;
    ASSERT_TRUE(chain.runUntil(
        [] { return WebChain::homeShown() || (qrx::Global::gameBoard && qrx::Global::gameBoard->built()); }, 3000));
    for (int i = 0; i < 120; ++i) chain.frame();
    auto& registry = qrx::UIManager::getInstance();
    EXPECT_EQ(registry.failedPackages(), std::vector<std::string>{});
    for (const auto& path : returning ? registry.m_urls : registry.m_urls_ftue)
        EXPECT_TRUE(registry.packageArrived(path)) << path;
    // The invite a round's roll may open is drawn from its art.
    EXPECT_TRUE(registry.packageArrived(qrx::UIManager::webPackagePath("FTUE_Invite")));
    auto invite = platform::ArtLibrary::getInstance().createAs<qrx::FtueInvite>("FtueInvite");
    ASSERT_TRUE(invite);
    EXPECT_TRUE(invite->inviteBtn && invite->list && invite->headerLayout && invite->titleTxt && invite->closeBtn);
    EXPECT_EQ(notices, 0);
    qrx::UIManager::loadFailureNotice() = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Players, WebBootPackages, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Returning" : "New"; });

TEST_F(WebBoot, FriendsComeFromTheGameServerForTheSignedSetThePageHandedOver) {
    qrxtest::WebRoutes routes;
    qrxtest::LoopbackServer server;  // after its routes, so it stops first
    routes.install(server);
    Json settings = skippingTutorial();
    for (auto& [k, v] : routes.seed().signedParams.items()) settings["launchParameters"][k] = v;
    settings["launchParameters"]["sn_callback_url"] = server.url("/sn/");
    WebChain chain(settings);
    chain.pollNetwork = true;
    ASSERT_TRUE(chain.app) << chain.error;
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 2000));
    EXPECT_EQ(routes.friendsCalls(), 1);
    EXPECT_EQ(routes.refusedCalls(), 0);
    EXPECT_EQ(engine::GlobalEngine::socialNetwork->getFriendUsers().size(), routes.seed().friends.size());
    EXPECT_EQ(chain.page().callsOf("setFriends"), 1u);
}

TEST_F(WebBoot, PageCallbacksArriveOnTheNextFrameAndReachTheGame) {
    WebChain chain(skippingTutorial());
    ASSERT_TRUE(chain.app) << chain.error;
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 1500));
    chain.page().pressDeveloperKey("updateQyParams");
    EXPECT_NE(engine::GlobalEngine::qyParams().value("qySig", ""), "page-signature-2") << "not before the frame";
    chain.frame();
    EXPECT_EQ(engine::GlobalEngine::qyParams().value("qySig", ""), "page-signature-2");
    // The page's synchronous calls answer at once: a gift off a round is taken.
    EXPECT_EQ(chain.page().pressDeveloperKey("sendGift"), Json(true));
}

/// A returning player with coins, the experience for the first two power-ups
/// and a round's energy above the full bar (so none comes back meanwhile),
/// past the landing's popups.
void readyToPick(WebChain& chain) {
    auto* record = qrx::Player::record();
    record->setXp(100);
    record->setGold(1000);
    record->setEnergy(qrx::Global::player->energyMax() + qrx::GameConfig::ENERGY_SPENT_FOR_SINGLE_ROUND);
    // The no-pick reminder has had its showings: Play without picks plays.
    qrx::Global::player->setFlag(qrx::PowerUpSelectionDialog::PLAYER_PLAY_TIME,
                                 qrx::GameConfig::DISABLE_UNSELECT_POWERUP_MESSAGE_MAX);
    WebChain::seedDraws();
    // Today's bonus is taken: the coins stay as set.
    qrx::Global::player->setFlag(qrx::DailyBonus::DAILY_BONUS_LAST_PLAY_TIME, engine::GlobalEngine::serverTime());
    chain.settleLanding();
}

// A returning player's Play on the home opens the browser selection drawn
// from the browser's own art; two picks and Play (pressed twice) start the
// round with those picks, and coins and energy are spent once.
TEST_F(WebBoot, PlayOnTheHomeOpensTheSelectionWhosePlayStartsTheRoundSpendingOnce) {
    qrxtest::ReturningPlayer returning;
    WebChain chain(skippingTutorial());
    ASSERT_TRUE(chain.app) << chain.error;
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 1500));
    ASSERT_FALSE(qrx::GameModelManager::userIsNew());
    readyToPick(chain);
    // The aspiration panel's Play, once it has slid in.
    for (int i = 0; i < 60; ++i) chain.frame();
    const auto play = WebChain::homePlay();
    ASSERT_TRUE(play);
    qrx::UnattendedRun::tap(*chain.stage, *play);
    auto d = chain.shownSelection();
    ASSERT_TRUE(d) << "the selection came up";
    EXPECT_NE(qrx::Global::gameBoard->GameState(), qrx::GameBoard::GAME_STARTED) << "no round before the choice";
    // Built from the browser package: its cells and its Play are bound.
    ASSERT_TRUE(d->playBtn);
    ASSERT_TRUE(d->itemOf("Super") && d->itemOf("StarFallBomb"));
    qrx::UnattendedRun::tap(*chain.stage, *d->itemOf("Super"));
    qrx::UnattendedRun::tap(*chain.stage, *d->itemOf("StarFallBomb"));
    ASSERT_EQ(d->selectedPowerUps(), (std::vector<std::string>{"Super", "StarFallBomb"}));
    qrx::UnattendedRun::tap(*chain.stage, *d->playBtn);
    chain.frame();
    qrx::UnattendedRun::tap(*chain.stage, *d->playBtn);
    ASSERT_TRUE(chain.runUntil(
        [] {
            return qrx::Global::gameBoard->GameState() == qrx::GameBoard::GAME_STARTED &&
                   qrx::Global::gameBoard->gemBox();
        },
        600));
    ASSERT_TRUE(qrx::GemBoxModel::choicePowerUps);
    EXPECT_EQ(*qrx::GemBoxModel::choicePowerUps, (std::vector<std::string>{"Super", "StarFallBomb"}));
    for (int i = 0; i < 120; ++i) chain.frame();
    EXPECT_EQ(qrx::Player::record()->gold(), 1000 - 300 - 400);
    EXPECT_EQ(qrx::Global::player->energy(), qrx::Global::player->energyMax());
    EXPECT_FALSE(WebChain::homeShown());
}

TEST_F(WebBoot, HomeInAWindowIsTheFramesSizeWithItsPlayButton) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no display";
    WebChain chain(skippingTutorial(), true);
    ASSERT_TRUE(chain.app) << chain.error;
    auto window = qrxtest::hiddenWindow(chain.stage);
    ASSERT_TRUE(window->ok()) << window->error();
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 1500));
    WebChain::seedDraws();
    chain.settleLanding();
    // The home with its delayed art in: the aspiration panel has slid in.
    for (int i = 0; i < 400; ++i) chain.frame();
    const auto shot = qrxtest::takeShot(*window, "web-home.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 760);
    EXPECT_EQ(shot->height(), 600);
    // The green of the Play a player sees, above its caption and moving shine.
    auto* play = WebChain::homePlay();
    ASSERT_TRUE(play);
    const auto b = play->getBounds(chain.stage.get());
    EXPECT_EQ(shot->at(static_cast<int>(b.x + b.width / 2), static_cast<int>(b.y + 4)), 0x3E8E2Fu);
}

// A round reached as a player reaches it, in a window: the board's art fills
// the frame under the browser score bar, and the home page is gone.
TEST_F(WebBoot, ARoundInAWindowDrawsTheBoardUnderTheBrowserScoreBar) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no display";
    qrxtest::ReturningPlayer returning;
    WebChain chain(skippingTutorial(), true);
    ASSERT_TRUE(chain.app) << chain.error;
    auto window = qrxtest::hiddenWindow(chain.stage);
    ASSERT_TRUE(window->ok()) << window->error();
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 1500));
    readyToPick(chain);
    // Play, once the delayed art is in; then Play on the selection.
    for (int i = 0; i < 400; ++i) chain.frame();
    auto* play = WebChain::homePlay();
    ASSERT_TRUE(play);
    const auto pb = play->getBounds(chain.stage.get());
    const int px = static_cast<int>(pb.x + pb.width / 2), py = static_cast<int>(pb.y + 4);
    qrx::UnattendedRun::tap(*chain.stage, *play);
    auto d = chain.shownSelection();
    ASSERT_TRUE(d && d->playBtn);
    const auto selection = qrxtest::takeShot(*window, "web-selection.png");
    ASSERT_TRUE(selection);
    qrx::UnattendedRun::tap(*chain.stage, *d->playBtn);
    // The reminder has had its showings (readyToPick): Play without picks plays.
    ASSERT_TRUE(
        chain.runUntil([] { return qrx::Global::gameBoard->GameState() == qrx::GameBoard::GAME_STARTED; }, 600));
    for (int i = 0; i < 240; ++i) chain.frame();
    const auto round = qrxtest::takeShot(*window, "web-round.png");
    ASSERT_TRUE(round);
    EXPECT_NE(round->at(px, py), 0x3E8E2Fu) << "the home page is gone";
    // The grid's gems: strong colours over most of the board.
    int samples = 0, gems = 0;
    for (int y = 130; y < 430; y += 10)
        for (int x = 80; x < 470; x += 10) {
            const uint32_t c = round->at(x, y);
            const int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
            ++samples;
            gems += std::max({r, g, b}) - std::min({r, g, b}) > 90;
        }
    EXPECT_GT(gems, samples / 2) << gems << " of " << samples << " samples on the board are gem colours";
    // The browser score bar, in the board's interface layer and drawn.
    std::shared_ptr<qrx::ScoreBar_Web> bar;
    const auto& layer = qrx::Global::gameBoard->uiLayer();
    for (int i = 0; layer && i < layer->numChildren(); ++i)
        if (auto b = std::dynamic_pointer_cast<qrx::ScoreBar_Web>(layer->getChildAt(i))) bar = b;
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->visible());
    const auto box = bar->getBounds(layer.get());
    EXPECT_NE(round->at(box.x + 12, box.y + box.height / 2), 0x1A120Cu) << "the bar's backing is drawn";
}

// Saving failed for good: the browser's own notice comes up at once over the
// home, the page's tabs are disabled, and its OK restarts the game once.
TEST_F(WebBoot, OutOfSyncShowsTheBrowserNoticeWhoseOkRestartsTheGame) {
    WebChain chain(skippingTutorial());
    ASSERT_TRUE(chain.app) << chain.error;
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 1500));
    ASSERT_TRUE(chain.runUntil(
        [] { return qrx::UIManager::getInstance().packageArrived(qrx::UIManager::webPackagePath("OOSDialog")); }, 600));
    int restarts = 0;
    qrx::Game::wiring().restartApplication.install(qrxtest::wiringKey(), [&] { ++restarts; });
    chain.app->webRoot()->onGameOOS();
    for (int i = 0; i < 40; ++i) chain.frame();
    auto notice = std::dynamic_pointer_cast<qrx::OOSDialog>(engine::PopupQueueManager::getInstance().getActiveDialog());
    ASSERT_TRUE(notice) << "the out-of-sync notice is up";
    EXPECT_TRUE(notice->stage());
    EXPECT_GE(chain.page().callsOf("disableAllTabs"), 1u);
    qrx::UnattendedRun::tap(*chain.stage, *notice->ok_btn);
    qrx::UnattendedRun::tap(*chain.stage, *notice->ok_btn);
    EXPECT_EQ(restarts, 1);
    qrx::Game::wiring().restartApplication.install(qrxtest::wiringKey(), nullptr);
}

// --locale chooses the browser edition's language over the page's own
// choice: the home's Gifts button reads in it.
struct GivenLocale {
    const char* name;
    const char* locale;  ///< --locale; "" for none
    const char* gifts;   ///< the Gifts button's caption
};

class WebBootLocale : public WebBoot, public ::testing::WithParamInterface<GivenLocale> {};

TEST_P(WebBootLocale, TheHomeReadsInTheLocaleGivenOverThePages) {
    const auto& c = GetParam();
    Json s = skippingTutorial();
    s["launchParameters"]["preferredLocale"] = "en_US";
    s["launchParameters"]["localization_url"] = "en_US.xml";
    WebChain chain(s, false, {}, c.locale);
    ASSERT_TRUE(chain.app) << chain.error;
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 1500));
    auto* home = dynamic_cast<qrx::McHome_Web*>(qrx::Global::ui->homePage().get());
    ASSERT_TRUE(home);
    auto gifts =
        std::dynamic_pointer_cast<platform::DisplayObjectContainer>(home->getChildByName(qrx::McHome_Web::GIFTS));
    ASSERT_TRUE(gifts && gifts->visible() && gifts->stage());
    std::shared_ptr<platform::TextField> caption;
    for (int i = 0; i < gifts->numChildren() && !caption; ++i)
        caption = std::dynamic_pointer_cast<platform::TextField>(gifts->getChildAt(i));
    ASSERT_TRUE(caption && caption->visible());
    EXPECT_EQ(caption->text(), c.gifts);
}

INSTANTIATE_TEST_SUITE_P(Cases, WebBootLocale,
                         ::testing::Values(GivenLocale{"Japanese", "ja_JP", "プレゼントを送る"},
                                           GivenLocale{"German", "de_DE", "Geschenk senden"},
                                           GivenLocale{"ThePagesWithoutOne", "", "Send gift"}),
                         [](const ::testing::TestParamInfo<GivenLocale>& p) { return std::string(p.param.name); });

using qrxtest::Ran;
Ran run(const std::string& args) {
    qrxtest::TempDir data;
    const auto settings = data / "page.json";
    std::ofstream(settings) << skippingTutorial().dump();
    return qrxtest::runQuarrix(args, data.path(), "env -u DISPLAY QRX_HOST_PAGE_SETTINGS=" + settings.string());
}

TEST_F(WebBoot, TheProgramStartsTheBrowserEditionHeadlessAndReachesTheHome) {
    const Ran r = run("--edition web --headless --frames 900");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("quarrix: web home shown at frame"), std::string::npos) << r.out;
    const Ran bad = run("--edition tablet");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find("--edition needs phone or web"), std::string::npos) << bad.out;
}

}  // namespace
