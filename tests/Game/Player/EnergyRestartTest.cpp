// The refill countdown across a quit and a later launch of the whole game.
#include <gtest/gtest.h>

#include "Game/Classes/Player.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/io/File.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

namespace {

using qrxtest::GameChain;

struct EnergyRestartTest : ::testing::Test, qrxtest::ProcessReset {
    // Past the tutorial: a new player's record starts over at every launch.
    qrxtest::ReturningPlayer returning;
    qrxtest::TempDir storage;
    std::unique_ptr<GameChain> chain;

    void launch() {
        platform::File::setStorageRoot(storage.path());
        chain = std::make_unique<GameChain>();
        ASSERT_TRUE(*chain) << chain->error;
        ASSERT_TRUE(chain->runUntil([] { return qrx::Global::initComplete && qrx::Global::player; }, 900));
    }
    /// Quits, keeps the device's files, and launches again `awayMs` later.
    void relaunchAfter(int64_t awayMs) {
        const int64_t epoch = clock->epochMs() + awayMs;
        chain->frame();  // the last writes land
        chain->frame();
        chain.reset();
        platform::ProcessState::resetAll();
        clock = platform::Scheduler::installVirtual(epoch);
        launch();
    }
};

TEST_F(EnergyRestartTest, CountdownGoesOnFromWhereThePlayerQuit) {
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built (target qrx_package)";
    const double R = qrx::GameConfig::ENERGY_REG_SECONDS;
    launch();
    qrx::Player& player = *qrx::Global::player;
    player.loseEnergy(5, "play");
    ASSERT_EQ(player.energyCountdown(), R);
    // 3:10 left of the interval when the player quits...
    for (int i = 0; i < R - 190; ++i) chain->frame(1000);
    ASSERT_NEAR(qrx::Global::player->energyCountdown(), 190, 1);
    const double energy = player.energy();
    ASSERT_LT(energy + 2, player.energyMax());
    // ...and a minute away: 2:10 left, no refill yet.
    relaunchAfter(60'000);
    EXPECT_EQ(qrx::Global::player->energy(), energy);
    EXPECT_NEAR(qrx::Global::player->energyCountdown(), 130, 2);
    // Away past the end of the interval and one more: two refills, and the
    // countdown still counts from the interval where the player left.
    const double left = qrx::Global::player->energyCountdown();
    relaunchAfter(static_cast<int64_t>((left + R + 100) * 1000));
    EXPECT_EQ(qrx::Global::player->energy(), energy + 2 * qrx::GameConfig::ENERGY_REG_AMOUNT);
    EXPECT_NEAR(qrx::Global::player->energyCountdown(), R - 100, 2);
}

}  // namespace
