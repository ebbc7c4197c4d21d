/*
 * Runs the notification scheduling against the game's real player instead of installed hooks. The
 * fixture starts the player, loads the texts and opens the kit on a simulated device; the test
 * then deactivates and activates the app and reads the device's queue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/GlobalEngine.h"
#include "Game/Classes/Player.h"
#include "Game/Init/LocalizationInit.h"
#include "Game/Managers/LocalNotificationManager.h"
#include "Game/Managers/NativeServices.h"
#include "Game/Player/PlayerFixture.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/native/ExtensionRegistry.h"
#include "vek/AirVek.h"
#include "vek/SimulatedDeviceSide.h"

using qrx::LocalNotificationManager;

namespace {

// The notices read the game's real player: its energy, cap and options.
struct NotificationPlayerTest : playertest::PlayerFixture {
    NotificationPlayerTest() {
        engine::GlobalEngine::setInternalServerTime(1'700'000'000);
        startUp();
        qrx::Defines::IsRunOnDevice = true;
        qrx::Global::initComplete = true;
        qrx::LocalizationInit loc("en_US.xml", QRX_ASSETS_DIR);
        loc.execute();
        // The texts arrive over later frames, so up to ten frames of 16 ms are run until the
        // localizer is there.
        for (int i = 0; i < 10 && !engine::GlobalEngine::localizer; ++i) advance(16);
        side = std::make_shared<vek::SimulatedDeviceSide>();
        platform::ExtensionRegistry::getInstance().install(vek::AirVek::EXTENSION_ID, side);
        EXPECT_TRUE(qrx::NativeServices::startKit());
    }
    ~NotificationPlayerTest() override {
        qrx::Global::initComplete = false;
        qrx::Global::localizer = nullptr;
        engine::GlobalEngine::localizer = nullptr;
        qrx::Defines::resetAll();
    }
    std::shared_ptr<vek::SimulatedDeviceSide> side;
};

}  // namespace

TEST_F(NotificationPlayerTest, TheEnergyNoticeAndTheOptionsComeFromThePlayer) {
    record().setEnergy(player().energyMax() - 3);
    const int64_t now = LocalNotificationManager::nowSeconds();
    qrx::NativeServices::onDeactivate();
    ASSERT_EQ(side->queuedNotifications().size(), 5u);
    // Three points are missing, and the notice is due after one more regeneration step than that
    // plus a minute: 4 * 420 + 60 = 1740 seconds.
    EXPECT_EQ(side->queuedNotifications()[0]["time"], now + 4 * 420 + 60);

    auto& m = LocalNotificationManager::getInstance();
    m.toggleEnergy();
    EXPECT_FALSE(player().getNotificationOption(qrx::Defines::FULL_ENERGY_KEY));
    EXPECT_TRUE(player().saveModelNow);
    qrx::NativeServices::onDeactivate();
    // With the energy option off, only the four reminders remain of the five notices. Activating
    // the app then empties the queue.
    EXPECT_EQ(side->queuedNotifications().size(), 4u);
    qrx::NativeServices::onActivate();
    EXPECT_TRUE(side->queuedNotifications().empty());
}
