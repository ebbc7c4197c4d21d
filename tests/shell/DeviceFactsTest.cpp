/*
 * Feeds the phone entry object with chosen device facts and checks what the game derives from
 * them: screen sides, operating system, device type, resolution level and whether a root is made.
 * The facts go in through Capabilities and the stage size, and the results are read from Defines,
 * HardwareInfo and the entry. These results are process-wide, so the loops over several devices
 * reset the process state before each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/BaseGame.h"
#include "Engine/Device/Capabilities.h"
#include "Game/Utils/HardwareInfo.h"
#include "config/Defines.h"
#include "platform/display/Stage.h"
#include "shell/Game_mobile.h"
#include "support/ProcessReset.h"

using engine::Capabilities;
using qrx::Defines;
using qrx::Game_mobile;
using qrx::HardwareInfo;

class DeviceFactsTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    std::shared_ptr<Game_mobile> start(int w, int h, const std::string& os) {
        Capabilities c;
        c.os = os;
        c.screenResolutionX = w;
        c.screenResolutionY = h;
        // The facts must be current before the entry exists, so that whatever it reads while it is
        // built or joins the stage is already right.
        Capabilities::setCurrent(c);
        stage = std::make_shared<platform::Stage>(w, h);
        auto entry = std::make_shared<Game_mobile>();
        // No frame has to run after this: the tests look at root() as soon as start returns.
        stage->addChild(entry);
        return entry;
    }
    // Held here because start returns just the entry, and the tests compare the root's stage with
    // this one.
    std::shared_ptr<platform::Stage> stage;
};

TEST_F(DeviceFactsTest, AndroidPhoneScreens) {
    struct Case {
        int w, h;
        uint32_t shortSide, longSide;
        bool landscape;
        int level;
    };
    // The sides are sorted, so 854x480 gives 480 and 854 with landscape set. The level does not
    // simply grow with the size: 480x800 has level 2, the longer 480x854 has 0.
    const Case cases[] = {
        {480, 800, 480, 800, false, 2},   {480, 854, 480, 854, false, 0},     {854, 480, 480, 854, true, 0},
        {720, 1280, 720, 1280, false, 3}, {1080, 1920, 1080, 1920, false, 3}, {540, 960, 540, 960, false, 0},
        {800, 1280, 800, 1280, false, 3}, {800, 480, 480, 800, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        platform::ProcessState::resetAll();
        auto entry = start(c.w, c.h, Capabilities().os);
        EXPECT_EQ(Defines::fullScreenWidth, c.shortSide);
        EXPECT_EQ(Defines::fullScreenHeight, c.longSide);
        EXPECT_EQ(Defines::appVersion, "v1.1.3");
        EXPECT_TRUE(Defines::IsRunOnDevice);
        EXPECT_EQ(Defines::platformOS, "4.1.2");
        EXPECT_EQ(Defines::deviceType, "Tarvo QP-480");
        EXPECT_EQ(Defines::getPlatform(), Defines::PLATFORM_ANDROID);
        auto& hw = HardwareInfo::getInstance();
        EXPECT_TRUE(hw.isDevice());
        EXPECT_EQ(hw.platform(), "ANDROID");
        EXPECT_EQ(hw.isLandscape(), c.landscape);
        // The landscape width is the long side however the phone is held: 800 for a 480x800
        // portrait stage.
        EXPECT_EQ(hw.landscapeWidth(), static_cast<int>(c.longSide));
        EXPECT_EQ(hw.resolutionLevel(), c.level);
        // The root is made, named and on the stage.
        ASSERT_NE(entry->root(), nullptr);
        EXPECT_EQ(entry->root()->name(), "main_game");
        EXPECT_EQ(entry->root()->stage(), stage.get());
    }
}

TEST_F(DeviceFactsTest, OperatingSystemTexts) {
    struct Case {
        const char* os;
        int w, h;
        bool onDevice;
        const char* platformOS;
        const char* deviceType;
        const char* hwPlatform;
        bool rootMade;
    };
    // On an iOS device the text is split: "iPhone OS 6.1 iPhone5,2" gives the system "iPhone OS
    // 6.1" and the type "iPhone5,2". On a desktop the whole text is the system and the stage size
    // picks the type, so "Windows 7" is an iPhone at 640x1136 and an Android at 800x1280, where a
    // root is made.
    const Case cases[] = {
        {"iPhone OS 6.1 iPhone5,2", 640, 1136, true, "iPhone OS 6.1", "iPhone5,2", "IOS", false},
        {"iPhone OS 6.0 iPad3,1", 768, 1024, true, "iPhone OS 6.0", "iPad3,1", "IOS", false},
        {"Windows 7", 640, 1136, false, "Windows 7", "iPhone", "IOS", false},
        {"Mac OS 10.8.2", 768, 1024, false, "Mac OS 10.8.2", "iPad", "IOS", false},
        {"Windows 7", 800, 1280, false, "Windows 7", "Android", "IOS", true},
        // An x86 Android image counts as a simulator: no device answers.
        {"Linux x86 3.4.0", 480, 800, true, "", "", "IOS", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.os);
        platform::ProcessState::resetAll();
        auto entry = start(c.w, c.h, c.os);
        EXPECT_EQ(Defines::IsRunOnDevice, c.onDevice);
        EXPECT_EQ(Defines::platformOS, c.platformOS);
        EXPECT_EQ(Defines::deviceType, c.deviceType);
        EXPECT_EQ(HardwareInfo::getInstance().platform(), c.hwPlatform);
        // A null root is an expected result here: the entry still exists, it just has no game
        // below it.
        EXPECT_EQ(entry->root() != nullptr, c.rootMade);
    }
}

TEST_F(DeviceFactsTest, SimulatorSizes) {
    Capabilities c;
    c.os = "Windows 7";
    Capabilities::setCurrent(c);
    auto& hw = HardwareInfo::getInstance();
    EXPECT_TRUE(hw.isSimulator());
    EXPECT_EQ(hw.landscapeWidth(), 480);  // 320 x 480 fallback, portrait
    EXPECT_EQ(hw.landscapeHeight(), 320);
    EXPECT_TRUE(hw.isPortrait());
    // Replaces the fallback size, as this test makes no stage that could supply one.
    hw.SET_STAGE_SIZE(480, 320);
    c.screenDPI = 240;
    Capabilities::setCurrent(c);
    EXPECT_EQ(hw.resolutionLevel(), 0);
    c.screenDPI = 160;
    Capabilities::setCurrent(c);
    // The same object now gives another level, so the answer follows the current density and is
    // not kept from the first call.
    EXPECT_EQ(hw.resolutionLevel(), 1);
}

TEST_F(DeviceFactsTest, RootFactoryMakesTheAndroidRoot) {
    int made = 0;
    Game_mobile::setRootFactory([&](std::optional<nlohmann::ordered_json> p) {
        ++made;
        // The parameters given to the entry's constructor must arrive here; p is read without a
        // check, so it has to hold a value.
        EXPECT_EQ((*p)["k"], "v");
        return std::make_shared<engine::BaseGame>(p);
    });
    // Set before the entry is built, because the root's scale is expected to follow it by the time
    // addChild returns.
    Defines::scaleXY = 1.5;
    Capabilities::setCurrent(Capabilities());
    stage = std::make_shared<platform::Stage>(720, 1280);
    auto entry = std::make_shared<Game_mobile>(nlohmann::ordered_json{{"k", "v"}});
    stage->addChild(entry);
    EXPECT_EQ(made, 1);
    EXPECT_DOUBLE_EQ(entry->root()->scaleX(), 1.5);
}
