// The browser edition started as the executable starts it: the launcher, the
// simulated host page and the game's start-up on a 760 x 600 stage, headless
// on the virtual clock, in a window under Xvfb, and as the program itself.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Engine/Classes/SocialNetworkWeb.h"
#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Classes/UnattendedRun.h"
#include "Game/Display/Dialogs/Ask/OOSDialog.h"
#include "Game/Display/McHome_Web.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/SimulatedHostPage.h"
#include "config/Global.h"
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
#include "support/TempDir.h"
#include "support/WebRoutes.h"
#include "support/WindowShot.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

/// The browser edition on a stage, with the page's settings written to a file.
class WebChain {
public:
    explicit WebChain(const Json& settings, bool window = false) {
        platform::File::setStorageRoot(m_storage.path());
        const auto file = m_storage / "page.json";
        std::ofstream(file) << settings.dump();
        stage = std::make_shared<platform::Stage>(760, 600);
        qrx::AppLauncher::Options o;
        o.edition = qrx::AppLauncher::Edition::Web;
        o.packageDir = qrxtest::packageDir();
        o.hostPageSettings = file.string();
        o.pageDialogsInWindow = window;
        o.maxWriteHold = std::chrono::hours(1);
        auto r = qrx::AppLauncher::start(stage, o);
        if (r)
            app = std::move(r).value();
        else
            error = r.error().message;
    }
    ~WebChain() {
        app.reset();
        stage.reset();
        platform::File::setStorageRoot({});
    }
    void frame(int64_t ms = 17) {
        // The game server's answers, as the run loop takes them.
        if (pollNetwork) platform::NetworkPump::getInstance().poll(2);
        platform::Scheduler::current().advance(ms);
        if (auto* layer = platform::gpu::GpuLayer::current()) layer->nextFrame();
        platform::Event e(platform::Event::ENTER_FRAME);
        stage->dispatchEvent(e);
    }
    template <class F>
    bool runUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    static bool homeShown() {
        return qrx::Global::ui && qrx::Global::ui->homePage() && qrx::Global::ui->homePage()->isShown();
    }
    qrx::SimulatedHostPage& page() { return *qrx::SimulatedHostPage::installed(); }

    qrxtest::TempDir m_storage;
    bool pollNetwork = false;
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<qrx::AppLauncher> app;
    std::string error;
};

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

TEST_F(WebBoot, FriendsComeFromTheGameServerForTheSignedSetThePageHandedOver) {
    qrxtest::LoopbackServer server;
    qrxtest::WebRoutes routes;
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

TEST_F(WebBoot, PlayOnTheHomeStartsARound) {
    WebChain chain(skippingTutorial());
    ASSERT_TRUE(chain.app) << chain.error;
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 1500));
    // Where a player presses: the middle of the Play plate.
    const auto play = qrx::Global::ui->homePage()->getChildByName(qrx::McHome_Web::PLAY);
    ASSERT_TRUE(play);
    qrx::UnattendedRun::tap(*chain.stage, *play);
    EXPECT_TRUE(chain.runUntil(
        [] {
            return qrx::Global::gameBoard && qrx::Global::gameBoard->GameState() == qrx::GameBoard::GAME_STARTED &&
                   qrx::Global::gameBoard->gemBox();
        },
        600));
    EXPECT_FALSE(WebChain::homeShown());
}

TEST_F(WebBoot, HomeInAWindowIsTheFramesSizeWithItsPlayButton) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no display";
    WebChain chain(skippingTutorial(), true);
    ASSERT_TRUE(chain.app) << chain.error;
    auto window = qrxtest::hiddenWindow(chain.stage);
    ASSERT_TRUE(window->ok()) << window->error();
    ASSERT_TRUE(chain.runUntil([] { return WebChain::homeShown(); }, 1500));
    for (int i = 0; i < 3; ++i) chain.frame();
    const auto shot = qrxtest::takeShot(*window, "web-home.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 760);
    EXPECT_EQ(shot->height(), 600);
    // The Play plate's green, in the middle near the bottom.
    EXPECT_EQ(shot->at(380, 600 - 150 + 8), 0x3E8E2Fu);
    // Play, once the delayed art is in: the round's board comes up in the frame.
    for (int i = 0; i < 400; ++i) chain.frame();
    qrx::UnattendedRun::tap(*chain.stage, *qrx::Global::ui->homePage()->getChildByName(qrx::McHome_Web::PLAY));
    for (int i = 0; i < 240; ++i) chain.frame();
    const auto round = qrxtest::takeShot(*window, "web-round.png");
    ASSERT_TRUE(round);
    EXPECT_NE(round->at(380, 600 - 150 + 8), 0x3E8E2Fu) << "the home page is gone";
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
    qrx::Game::restartApplication = [&] { ++restarts; };
    chain.app->webRoot()->onGameOOS();
    for (int i = 0; i < 40; ++i) chain.frame();
    auto notice = std::dynamic_pointer_cast<qrx::OOSDialog>(engine::PopupQueueManager::getInstance().getActiveDialog());
    ASSERT_TRUE(notice) << "the out-of-sync notice is up";
    EXPECT_TRUE(notice->stage());
    EXPECT_GE(chain.page().callsOf("disableAllTabs"), 1u);
    qrx::UnattendedRun::tap(*chain.stage, *notice->ok_btn);
    qrx::UnattendedRun::tap(*chain.stage, *notice->ok_btn);
    EXPECT_EQ(restarts, 1);
    qrx::Game::restartApplication = nullptr;
}

struct Ran {
    int status = -1;
    std::string out;
};
Ran run(const std::string& args) {
    const fs::path exe = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "apps/quarrix/quarrix";
    qrxtest::TempDir data;
    const auto settings = data / "page.json";
    std::ofstream(settings) << skippingTutorial().dump();
    Ran r;
    FILE* p =
        popen(("env -u DISPLAY QRX_PACKAGE_DIR=" + qrxtest::packageDir() + " QRX_DATA_DIR=" + data.path().string() +
               " QRX_HOST_PAGE_SETTINGS=" + settings.string() + " " + exe.string() + " " + args + " 2>&1")
                  .c_str(),
              "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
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
