// The collect flow killed with SIGKILL at random moments. The child is the
// real flow on real device files: the controller opens the panel on the
// stage, pays each waiting award and marks its tier, and when nothing is
// left starts a new cycle (all marks cleared and the cycle counted in one
// save). After each kill the parent reads the device file: the coins must
// be exactly what the marked tiers and the finished cycles paid, so every
// award and its mark were saved both or neither.
//
// QRX_ACH_KILL_TRIALS sets the number of trials (a few by default).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "Game/Achievement/AchievementFixture.h"
#include "Game/Init/CorvaneStubInit_mobile.h"
#include "Game/Init/PlayerProfile.h"
#include "corvane/client/LocalFiles.h"
#include "support/TestWiring.h"

namespace {

using playertest::Json;

constexpr const char* CYCLES = "crash&cycles";

/// Nine tiers of goal 1, each paying a different power of two in coins.
std::string killConfig() {
    std::string xml = "<AchievementConfig>";
    for (int g = 0; g < 3; ++g) {
        xml += "<AchievementGroup gid=\"" + std::to_string(g) + "\" name=\"G\" icon=\"group_0.png\">";
        for (int t = 0; t < 3; ++t)
            xml += "<Achievement uid=\"" + std::to_string(t) +
                   "\" title=\"t\" description=\"d\" value=\"1\" goal=\"1\" award=\"coin_" +
                   std::to_string(1 << (3 * g + t)) + "\"/>";
        xml += "</AchievementGroup>";
    }
    return xml + "</AchievementConfig>";
}
constexpr int CYCLE_COINS = (1 << 9) - 1;

std::string env(const char* n) {
    const char* v = std::getenv(n);
    return v ? v : "";
}

struct CollectKillChild : playertest::PlayerFixture {
    void run() {
        platform::File::setStorageRoot(env("QRX_ACH_KILL_DIR"));
        const int out = std::atoi(env("QRX_ACH_KILL_FD").c_str());
        qrx::Defines::deviceType = "Android";
        qrx::PlayerProfile::install(qrxtest::wiringKey());
        engine::GlobalEngine::parseFlashVars(Json{{"corvane", "1"}});
        corvaneInit = std::make_shared<engine::CorvaneInit>();
        corvaneInit->execute();
        qrx::CorvaneStubInit_mobile().execute();
        files().setFileValue("qid", platform::AmfValue::string("p1"));
        modelInit = std::make_shared<qrx::GameModelInit>();
        modelInit->execute();
        platform::Scheduler::current().drainLater();
        qrx::Player::blob()->setIsNew(false);
        ASSERT_TRUE(qrx::AchievementConfig().loadConfigWithText(killConfig()).ok());

        qrxtest::StageDriver driver(480, 800);
        qrx::Global::stage = &driver.stage();
        qrx::Global::ui = std::make_shared<qrx::UI>();
        auto layer = std::make_shared<platform::Sprite>();
        layer->setName(qrx::UI_iOS_iPhone::ACHIEVEMENTLAYER);
        qrx::Global::ui->addChild(layer);
        driver.stage().addChild(qrx::Global::ui);
        auto pump = [&](int n) {
            for (int i = 0; i < n; ++i) {
                driver.step();
                engine::GlobalEngine::updateTimers();
                platform::Scheduler::current().drainLater();
                engine::ModelManager::getInstance().checkFrameUpdate();
            }
        };
        auto& ach = qrx::AchievementManager::getInstance();
        auto& controller = qrx::AchievementController::getInstance();
        ach.syncData();
        controller.addViewToStage();
        auto& p = player();
        // Every tier finished (goal 1); the marks say which were paid.
        for (int g = 0; g < 3; ++g)
            for (int t = 0; t < 3; ++t) p.setAchievementProgress(std::to_string(g) + "&" + std::to_string(t), 1);
        p.saveAchievementData();
        pump(3);
        qrx::AchievementController::getInstance().model()->reset();
        ach.syncData();
        (void)!write(out, "r", 1);
        for (;;) {
            controller.showView();
            while (controller.view()->buttonStatus() != qrx::AchievementView::BUTTON_CLOSE || controller.busy()) {
                if (!controller.busy() && controller.view()->buttonStatus() == qrx::AchievementView::BUTTON_COLLECT)
                    controller.onCollect();
                pump(1);
            }
            controller.onClose();
            pump(1);
            // A new cycle: its count and the cleared marks go into one save.
            p.setAchievementProgress(CYCLES, p.getAchievementProgress(CYCLES) + 1);
            for (int g = 0; g < 3; ++g)
                for (int t = 0; t < 3; ++t)
                    p.setAchievementStatus(std::to_string(g) + "&" + std::to_string(t), "collected", false);
            p.saveAchievementData();
            pump(1);
            controller.model()->reset();
            ach.syncData();
        }
    }
};

TEST_F(CollectKillChild, Run) {
    if (env("QRX_ACH_KILL_DIR").empty()) GTEST_SKIP() << "runs only as the collect kill test's child";
    run();
}

Json deviceUser(const std::string& dir) {
    platform::File::setStorageRoot(dir);
    corvane::LocalFiles files;
    files.set_devicetype("Android");
    auto v = files.getFileValue("user");
    platform::File::setStorageRoot({});
    if (!v || !v->isByteArray()) return Json();
    return Json::parse(platform::toString(v->asBytes()), nullptr, false);
}

struct CollectKillTest : playertest::PlayerFixture {};

TEST_F(CollectKillTest, AKilledCollectKeepsAwardAndMarkTogether) {
    const int trials = env("QRX_ACH_KILL_TRIALS").empty() ? 10 : std::atoi(env("QRX_ACH_KILL_TRIALS").c_str());
    std::mt19937 rng(20261228);
    qrxtest::TempDir files;
    int apart = 0, unreadable = 0, moved = 0;
    int64_t lastGold = -1;
    for (int t = 0; t < trials; ++t) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        if (child == 0) {
            setenv("QRX_ACH_KILL_DIR", files.path().c_str(), 1);
            setenv("QRX_ACH_KILL_FD", std::to_string(fds[1]).c_str(), 1);
            execl("/proc/self/exe", "collect-kill-child", "--gtest_filter=CollectKillChild.Run",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char c;
        const bool ready = read(fds[0], &c, 1) == 1;
        if (ready) std::this_thread::sleep_for(std::chrono::microseconds(rng() % 120000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        ASSERT_TRUE(ready) << "the child did not start";
        Json user = deviceUser(files.path().string());
        if (!user.is_object()) {
            ++unreadable;
            continue;
        }
        const Json map = user["player"]["achievementData"];
        auto entry = [&map](const std::string& key) {
            return map.is_object() && map.contains(key) && map[key].is_object() ? map[key] : Json::object();
        };
        int64_t want =
            qrx::GameConfig::STARTING_GOLD + static_cast<int64_t>(entry(CYCLES).value("progress", 0)) * CYCLE_COINS;
        for (int g = 0; g < 3; ++g)
            for (int k = 0; k < 3; ++k)
                if (entry(std::to_string(g) + "&" + std::to_string(k)).value("collected", false))
                    want += 1 << (3 * g + k);
        const Json gold = user["player"]["keyGameData"]["gold"];
        const int64_t have = gold.is_number() ? gold.get<int64_t>() : -1;
        if (have != want) {
            ++apart;
            std::cerr << "[collect kill] trial " << t << ": coins " << have << ", marks and cycles say " << want
                      << "\n";
        }
        if (have != lastGold) ++moved;
        lastGold = have;
    }
    std::cout << "[collect kill] trials=" << trials << " apart=" << apart << " unreadable=" << unreadable
              << " trials that moved=" << moved << std::endl;
    EXPECT_EQ(apart, 0);
    EXPECT_EQ(unreadable, 0);
    EXPECT_GT(moved, 1);  // the kills fell inside the collects, not all before the first
}

}  // namespace
