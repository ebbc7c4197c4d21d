#include <gtest/gtest.h>

#include <string>

#include "Game/Classes/Player.h"
#include "Game/Managers/AdManager.h"
#include "Game/Managers/PushNotificationManager.h"
#include "Game/Managers/QIDManager.h"
#include "config/Defines.h"
#include "shell/BootFixture.h"
#include "vek/PushExtension.h"

using qrxtest::BootTest;

// The executable's start-up on the simulated phone: the home page registers
// for pushes and starts the ads, and an opened push reaches the game.
TEST_F(BootTest, TheRunningGameRegistersForPushesAndStartsTheAds) {
    boot();
    untilBoard();
    auto& pn = qrx::PushNotificationManager::getInstance();
    ASSERT_TRUE(chain->runUntil([&] { return pn.tokenAnswered(); }, 300));
    EXPECT_TRUE(pn.notificationEnabled());
    EXPECT_EQ(nativeCalls("register").size(), 1u);
    ASSERT_TRUE(chain->runUntil([] { return qrx::QIDManager::getUserKey().has_value(); }, 300));
    // The anonymous login brought the user key before the token: the record is in the player's options.
    const auto devices = qrx::Global::player->getObjectOption(qrx::Defines::DEVICES_KEY);
    ASSERT_TRUE(devices.is_object());
    EXPECT_EQ(devices.value(*qrx::QIDManager::getUserKey(), nlohmann::ordered_json()).value("token", ""),
              "sim-push-token-0001");
    EXPECT_EQ(nativeCalls("burstly_startWithApplicationIds").size(), 1u);
    EXPECT_TRUE(qrx::AdManager::getInstance().initialised());

    vek::SimulatedDeviceSide::deliverPush({{"t", "6"}});
    chain->frame();
    chain->frame();
    EXPECT_EQ(qrx::Global::launchMode, qrx::Global::PN_LAUNCH);
    bool clicked = false;
    for (const auto& c : nativeCalls("track_messageClickWithOptionalArgs"))
        clicked |= c.at(0).dump().find("energy_requested") != std::string::npos;
    EXPECT_TRUE(clicked);
}
