// The game as it starts, on the simulated phone the loopback social service
// wrote the settings of: a login from the first screen brings the service's
// friends, and the next start knows them before it fetches anything.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Game/Display/HomeParts.h"
#include "Game/Display/HomeScreen_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/FacebookManager.h"
#include "config/Global.h"
#include "platform/display/Stage.h"
#include "platform/io/File.h"
#include "platform/native/ExtensionRegistry.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/SocialTestService.h"
#include "support/StagePress.h"
#include "support/TempDir.h"
#include "vek/AirVek.h"
#include "vek/SimulatedDeviceSide.h"

namespace {

std::shared_ptr<qrx::HomeScreen_iOS_iPhone> firstScreen() {
    auto& find = qrx::HomeParts::get().homeScreen;
    return find ? find() : nullptr;
}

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
    SocialLogin() : svc(options()) {
        svc.writeDeviceSettings((dir / "device.json").string());
        setenv("QRX_DEVICE_SETTINGS", (dir / "device.json").c_str(), 1);
        setenv("QRX_APP_URL", svc.appUrl().c_str(), 1);
        platform::File::setStorageRoot(dir.path() / "device");
    }
    ~SocialLogin() override {
        unsetenv("QRX_DEVICE_SETTINGS");
        unsetenv("QRX_APP_URL");
        platform::File::setStorageRoot({});
    }
    static qrxtest::SocialTestService::Options options() {
        qrxtest::SocialTestService::Options o;
        o.appConstant = qrx::BaseMobileRequest::appConstant();
        o.withDataService = false;
        return o;
    }
    qrxtest::TempDir dir;
    qrxtest::SocialTestService svc;
};

}  // namespace

TEST_F(SocialLogin, FromTheFirstScreenAndTheFriendsAreKnownAtTheNextStartBeforeAFetch) {
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    {
        qrxtest::ProcessReset reset;
        qrxtest::GameChain chain;
        ASSERT_TRUE(chain) << chain.error;
        ASSERT_TRUE(chain.runUntil([] { return qrx::Global::initComplete && firstScreen(); }, 900));
        auto screen = firstScreen();
        if (!screen->stage()) screen->show();
        chain.frame();
        ASSERT_TRUE(screen->loginButton && qrxtest::pressOn(*screen->loginButton));
        auto& fb = qrx::FacebookManager::getInstance();
        ASSERT_TRUE(chain.runUntil([&] { return fb.getFriendQids().size() == 36; }, 600));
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
