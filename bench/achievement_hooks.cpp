// Achievements: the two hooks the board calls on every destroyed dirt tile
// and every tap, on a logged-in player with the shipped configuration. Each
// call moves three slots (the records reset every 400 calls, outside the
// timing, so the tiers never finish) and writes the player's map in memory;
// nothing is saved.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/CorvaneInit.h"
#include "Game/Achievement/AchievementConfig.h"
#include "Game/Achievement/AchievementController.h"
#include "Game/Achievement/manager/AchievementManager.h"
#include "Game/Classes/Player.h"
#include "Game/Init/CorvaneStubInit_mobile.h"
#include "Game/Init/GameModelInit.h"
#include "Game/Init/PlayerProfile.h"
#include "Game/Managers/SavedData.h"
#include "Game/Models/UserData.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"
#include "platform/io/File.h"
#include "platform/time/Scheduler.h"
#include "support/PlayerConfig.h"
#include "support/TempDir.h"
#include "support/TestWiring.h"

namespace {

using Json = nlohmann::ordered_json;

// Builds a logged-in player on a temporary storage folder and clears the process-wide state again
// at the end. dir is the first member and so is destroyed last, after the two init objects and
// after the destructor has pointed the storage root elsewhere.
struct LoggedIn {
    qrxtest::TempDir dir;
    std::shared_ptr<engine::CorvaneInit> corvane;
    std::shared_ptr<qrx::GameModelInit> model;
    LoggedIn() {
        // Clears what an earlier benchmark in the same process left behind. It comes first so that
        // the scheduler and storage root set next belong to this world.
        platform::ProcessState::resetAll();
        platform::Scheduler::installVirtual();
        platform::File::setStorageRoot(dir.path());
        engine::GlobalEngine::resetAll();
        qrx::Defines::deviceType = "Android";
        qrx::GameConfig().loadConfigWithText(qrxtest::playerConfig(""));
        qrx::SavedData::install(qrxtest::wiringKey());
        qrx::PlayerProfile::install(qrxtest::wiringKey());
        engine::GlobalEngine::parseFlashVars(Json{{"corvane", "1"}});
        corvane = std::make_shared<engine::CorvaneInit>();
        corvane->execute();
        qrx::CorvaneStubInit_mobile().execute();
        model = std::make_shared<qrx::GameModelInit>();
        model->execute();
        // Runs the work that the init steps put off until later; it has to be done before the
        // player's blob is read and changed.
        platform::Scheduler::current().drainLater();
        if (auto* b = qrx::Player::blob()) b->setIsNew(false);
        // The achievement configuration is read once the player is there, and syncData comes last,
        // when both sides it works with are loaded.
        std::ifstream in(std::string(QRX_SOURCE_DIR) + "/assets/configs/AchievementConfig.xml");
        std::stringstream s;
        s << in.rdbuf();
        qrx::AchievementConfig().loadConfigWithText(s.str());
        qrx::AchievementManager::getInstance().syncData();
    }
    ~LoggedIn() {
        qrx::Global::player.reset();
        engine::GlobalEngine::resetAll();
        platform::ProcessState::resetAll();
        platform::File::setStorageRoot({});
    }
};

// The hook's type is a template parameter, so the lambda is called directly and adds no indirect
// call to the time. The world is built once, before the timed loop.
template <class Hook>
void run(benchmark::State& state, Hook hook) {
    LoggedIn world;
    auto& m = qrx::AchievementManager::getInstance();
    auto& model = *qrx::AchievementController::getInstance().model();
    int n = 0;
    for (auto _ : state) {
        // The 400th pass resets before its own hook call, which then runs with n at 0. The first
        // stretch therefore has 399 calls and each later one 400.
        if (++n == 400) {
            state.PauseTiming();
            model.reset();
            n = 0;
            state.ResumeTiming();
        }
        hook(m);
    }
    // Adding both slots lets one counter serve both benchmarks. It shows the progress since the
    // last reset, not a total for the run, and as a hook call always follows a reset, a zero means
    // that neither record moved.
    state.counters["slot_30_or_39"] = static_cast<double>(model.group(m.slot(30)->first).tier("0").progress() +
                                                          model.group(m.slot(39)->first).tier("0").progress());
}

void BM_Achievement_checkDirtDestroy(benchmark::State& state) {
    run(state, [](qrx::AchievementManager& m) { m.checkDirtDestroy(); });
}
BENCHMARK(BM_Achievement_checkDirtDestroy);

void BM_Achievement_checkGemMatch(benchmark::State& state) {
    run(state, [](qrx::AchievementManager& m) { m.checkGemMatch(1); });
}
BENCHMARK(BM_Achievement_checkGemMatch);

}  // namespace
