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
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/Player.h"
#include "Game/Classes/UnattendedRun.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionDialog.h"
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
    /// The Play a player sees on the home: the page's own or the aspiration panel's.
    static platform::DisplayObject* homePlay() {
        auto* home = dynamic_cast<qrx::McHome_Web*>(qrx::Global::ui->homePage().get());
        return home ? home->playTarget() : nullptr;
    }
    static bool roundStarted() {
        return qrx::Global::gameBoard && qrx::Global::gameBoard->GameState() == qrx::GameBoard::GAME_STARTED &&
               qrx::Global::gameBoard->gemBox();
    }
    /// Play on the home, then Play on the power-up selection when it comes up.
    bool playARound(int limit) {
        auto* play = homePlay();
        if (!play) return false;
        qrx::UnattendedRun::tap(*stage, *play);
        auto selection = [] {
            auto d =
                qrx::UIManager::getInstance().getSingleDialogAs<qrx::PowerUpSelectionDialog>("PowerUpSelectionDialog");
            return d && d->visible() && d->stage() && d->playBtn ? d : nullptr;
        };
        if (!runUntil([&] { return roundStarted() || (selection() && !selection()->playing()); }, limit)) return false;
        if (!roundStarted()) {
            for (int i = 0; i < 60; ++i) frame();  // the selection's entrance
            qrx::UnattendedRun::tap(*stage, *selection()->playBtn);
        }
        return runUntil([] { return roundStarted(); }, limit);
    }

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
    // Where a player presses: the middle of the Play a player sees.
    ASSERT_TRUE(WebChain::homePlay());
    EXPECT_TRUE(chain.playARound(600));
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
    // Play, once the delayed art is in: its green plate, then the round's board in the frame.
    for (int i = 0; i < 400; ++i) chain.frame();
    auto* play = WebChain::homePlay();
    ASSERT_TRUE(play);
    const auto b = play->getBounds(chain.stage.get());
    // Above the caption and the moving shine.
    const int px = static_cast<int>(b.x + b.width / 2), py = static_cast<int>(b.y + 4);
    const auto home = qrxtest::takeShot(*window, "web-home-play.png");
    ASSERT_TRUE(home);
    EXPECT_EQ(home->at(px, py), 0x3E8E2Fu);
    ASSERT_TRUE(chain.playARound(600));
    for (int i = 0; i < 240; ++i) chain.frame();
    const auto round = qrxtest::takeShot(*window, "web-round.png");
    ASSERT_TRUE(round);
    EXPECT_NE(round->at(px, py), 0x3E8E2Fu) << "the home page is gone";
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
