/*
 * Starts the phone build on a simulated device and checks what start-up does with the native kit.
 * Tests take one of two routes: start() puts the entry class on a bare stage, while startChain()
 * runs the whole executable chain and needs the built application package. Both set the service
 * address first, so requests go to the double, and the tests then read the device's call list, the
 * double's record or the global flags.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Device/Capabilities.h"
#include "Engine/GlobalEngine.h"
#include "Game/Managers/AppUpgradeManager.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/NativeMiscManager.h"
#include "Game/Managers/QIDManager.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/display/Stage.h"
#include "platform/io/File.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/net/NetworkPump.h"
#include "shell/Game_mobile.h"
#include "support/GameChain.h"
#include "support/MobileServiceDouble.h"
#include "support/NetworkWait.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"
#include "vek/AirMisc.h"
#include "vek/AirVek.h"
#include "vek/SimulatedDeviceSide.h"

using qrx::Defines;

namespace {

// The phone entry class on an Android stage opens the kit on the simulated
// device and identifies the player.
struct NativeStartupTest : ::testing::Test, qrxtest::ProcessReset {
    NativeStartupTest() : svc(qrx::BaseMobileRequest::appConstant()) { platform::File::setStorageRoot(dir.path()); }
    ~NativeStartupTest() override {
        // The chain goes first, because the game it runs still uses the engine state and the
        // storage root cleared after it.
        chain.reset();
        engine::GlobalEngine::resetAll();
        platform::File::setStorageRoot({});
    }
    void start() {
        engine::Capabilities::setCurrent(engine::Capabilities());
        stage = std::make_shared<platform::Stage>(480, 800);
        // Must be set before the entry class is added to the stage, as that sets start-up going.
        Defines::appUrl = svc.url();  // the build's service address
        stage->addChild(std::make_shared<qrx::Game_mobile>());
    }
    /// The executable's chain (entry class, Android root, its start-up) on the same folder.
    void startChain() {
        if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built (target qrx_package)";
        Defines::appUrl = svc.url();
        chain = std::make_unique<qrxtest::GameChain>();
        ASSERT_TRUE(*chain) << chain->error;
    }
    // Gives null when no simulated device is registered, which the desktop test relies on.
    std::shared_ptr<vek::SimulatedDeviceSide> side() {
        return std::dynamic_pointer_cast<vek::SimulatedDeviceSide>(
            platform::ExtensionRegistry::getInstance().find(vek::AirVek::EXTENSION_ID));
    }
    qrxtest::TempDir dir;
    qrxtest::MobileServiceDouble svc;
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<qrxtest::GameChain> chain;
};

}  // namespace

TEST_F(NativeStartupTest, TheKitOpensOnTheSimulatedDeviceAndIdentifiesThePlayer) {
    startChain();
    ASSERT_TRUE(Defines::IsRunOnDevice);
    ASSERT_TRUE(vek::AirVek::initialized());
    auto s = side();
    ASSERT_TRUE(s);
    // Device information calls are left out, as they may come before the kit is opened. Among the
    // rest, the initialising call must be the first.
    std::vector<std::string> kitCalls;
    for (const auto& c : s->calls())
        if (c.function.rfind("device_info_", 0) != 0) kitCalls.push_back(c.function);
    ASSERT_FALSE(kitCalls.empty());
    EXPECT_EQ(kitCalls[0], "misocial_initializeWithQliveAppId");
    // The user key appears some frames after start-up, so the chain is run for up to 600 steps
    // until it is stored; it must equal the id in the device's settings.
    ASSERT_TRUE(chain->runUntil([] { return qrx::QIDManager::getUserKey().has_value(); }, 600));
    EXPECT_EQ(qrx::QIDManager::getUserKey().value_or(""), s->settings()["aqid"]);
}

TEST_F(NativeStartupTest, TheUpdateCheckGoesOutOnceStartUpHasCompleted) {
    svc.setLatestVersion(
        {{"lastestversion", "v1.2.0"}, {"time", 1}, {"cooldown", 0}, {"link", ""}, {"locale", "en_US"}});
    startChain();
    // The network moves on with every frame: an early request would be seen
    // before the start-up completes.
    bool early = false;
    for (int i = 0; i < 900 && svc.seen().empty(); ++i) {
        chain->frame();
        platform::NetworkPump::getInstance().poll(1);
        // Looked at after each frame and poll, so a request seen while start-up is still
        // unfinished is caught in the turn where it arrives.
        if (!qrx::Global::initComplete && !svc.seen().empty()) early = true;
    }
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return !svc.seen().empty(); }, 1000));
    EXPECT_FALSE(early);
    EXPECT_TRUE(qrx::Global::initComplete);
    const auto seen = svc.seen();
    EXPECT_EQ(seen[0].controller, "NewVersion");
    EXPECT_EQ(seen[0].action, "GetLastestVersion");
    EXPECT_TRUE(seen[0].signatureOk);
    EXPECT_EQ(seen[0].form["version"], "v1.1.3");
}

TEST_F(NativeStartupTest, DesktopModeLeavesTheKitClosed) {
    ::setenv("QRX_DEVICE", "desktop", 1);
    startChain();
    ::unsetenv("QRX_DEVICE");
    // In desktop mode the device flag stays off, so neither the kit nor a simulated device side is
    // set up.
    EXPECT_FALSE(Defines::IsRunOnDevice);
    EXPECT_FALSE(vek::AirVek::initialized());
    EXPECT_FALSE(side());
}

TEST_F(NativeStartupTest, DeviceFactsComeFromTheDeviceInformationExtension) {
    start();
    EXPECT_EQ(Defines::deviceType, "Tarvo QP-480");
    EXPECT_EQ(Defines::platformOS, "4.1.2");
    auto s = side();
    size_t asked = 0;
    for (const auto& c : s->calls()) asked += c.function == "device_info_getBuildInfo";
    // Each fact is one call to the extension, so a further lookup added to start-up changes this
    // number.
    EXPECT_EQ(asked, 3u);  // VERSION_SDK, MANUFACTURER, MODEL

    // With the extension gone, a new wrapper answers with a fixed text instead of failing, so
    // callers must treat "Not Found" as no value.
    platform::ExtensionRegistry::getInstance().uninstall(vek::AirMisc::EXTENSION_ID);
    vek::AirMisc missing;
    EXPECT_EQ(missing.getModelInfo(), "Not Found");
    EXPECT_EQ(missing.getPhoneNumber(), "Not Found");
}

TEST_F(NativeStartupTest, OffTheDeviceTheManagerNeverOpensTheExtension) {
    vek::SimulatedDeviceSide::installForGame({{"MODEL", "X"}});
    // The extension is present and would report X, so the empty answer comes from this flag alone.
    Defines::IsRunOnDevice = false;
    EXPECT_EQ(qrx::NativeMiscManager::getModel(), "");
    Defines::IsRunOnDevice = true;
    // The first call fixed the outcome while the flag was off. Turning it on later changes
    // nothing, so the flag has to be right before the manager is first used.
    EXPECT_EQ(qrx::NativeMiscManager::getModel(), "");  // settled by the first use
    EXPECT_EQ(qrx::NativeMiscManager::getSdkVersion(), "");
}
