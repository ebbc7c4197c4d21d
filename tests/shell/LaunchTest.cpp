// The launch parameters from outside, read where the game reads them, and
// the screen class the Android root derives from the stage.
#include <cstdlib>

#include "BootFixture.h"
#include "Engine/BaseGame.h"
#include "Engine/Config.h"
#include "Engine/Device/Capabilities.h"
#include "Game/Classes/AssetEmbeds.h"
#include "Game/Classes/EmbeddedArt.h"
#include "config/Defines.h"
#include "config/GameClassFactory.h"
#include "config/ScreenClass.h"
#include "platform/net/NetworkPump.h"
#include "shell/GameClassFactory_Android.h"
#include "shell/GameEmbedsFactory.h"
#include "shell/Game_mobile.h"

using qrxtest::BootTest;

namespace {
struct ParamCase {
    const char* name;
    nlohmann::ordered_json value;
    std::optional<std::string> expected;  ///< what the registry holds afterwards (none: refused, the default stays)
};
}  // namespace

// A phone shell whose parameters come from the platform (the Android root
// replaces them with its built-in set): each checked value is taken or refused.
TEST_F(BootTest, OutsideLaunchParametersAreCheckedWhereTheGameReadsThem) {
    const ParamCase cases[] = {
        {"assetPrefix", "Android/", "Android/"},
        {"assetPrefix", "../../etc/", std::nullopt},
        {"assetPrefix", "/etc/", std::nullopt},
        {"particlePrefix", "particles/", "particles/"},
        {"particlePrefix", "particles/../../x/", std::nullopt},
        {"preferredLocale", "fr_FR", "fr_FR"},
        {"preferredLocale", "xx_XX", std::nullopt},
        {"preferredLocale", "../en_US", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.value.dump());
        platform::ProcessState::resetAll();
        platform::Scheduler::installVirtual();
        setenv("QRX_DEV_AUTH_HASH", "hash-from-the-environment", 1);
        platform::NetworkPump::getInstance().setBaseDirectory(qrxtest::packageDir());
        const std::string defaults[] = {qrx::Global::assetPrefix, qrx::Global::particlePrefix,
                                        qrx::Global::preferredLocale};
        qrx::GameClassFactory::setInstance<qrx::GameClassFactory_Android>();
        nlohmann::ordered_json params = {{"testMode", true}, {"hardware_ac", 1}, {"skipFacebook", true}};
        params[c.name] = c.value;
        engine::BaseGame::setLoaderParameters(params);
        qrx::Game_mobile::setRootFactory([](std::optional<nlohmann::ordered_json> p) {
            return std::make_shared<qrx::Quarrix_mobile>(std::move(p));
        });
        auto stage = std::make_shared<platform::Stage>(480, 800);
        stage->addChild(std::make_shared<qrx::Game_mobile>());
        // The developer settings are read when the root is made.
        EXPECT_EQ(engine::Config::DEV_AUTH_HASH, "hash-from-the-environment");
        platform::Scheduler::current().advance(17);
        platform::gpu::GpuLayer::current()->nextFrame();  // first context: the game reads its parameters
        const int k = std::string(c.name) == "assetPrefix" ? 0 : std::string(c.name) == "particlePrefix" ? 1 : 2;
        const std::string held[] = {qrx::Global::assetPrefix, qrx::Global::particlePrefix,
                                    qrx::Global::preferredLocale};
        EXPECT_EQ(held[k], c.expected.value_or(defaults[k]));
        unsetenv("QRX_DEV_AUTH_HASH");
    }
}

TEST(ScreenClass, TheOneRuleForEveryShape) {
    struct Case {
        int w, h;
        const char* suffix;
        double scale;
        bool tallShape;
    } cases[] = {
        {480, 800, "-800x480", 1.0, false},   {480, 854, "-800x480", 1.0, true},
        {540, 960, "-1280x720", 0.75, true},  {720, 1280, "-1280x720", 1.0, true},
        {768, 1024, "-800x480", 1.6, false},  {800, 1280, "-800x480", 800.0 / 480, false},
        {1080, 1920, "-1280x720", 1.5, true}, {800, 480, "-800x480", 800.0 / 480, false},
    };
    for (const auto& c : cases) {
        const auto s = qrx::ScreenClass::of(c.w, c.h);
        EXPECT_EQ(s.suffix, c.suffix) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(s.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(s.tallShape, c.tallShape) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(s.offsetRatio, s.tall() ? 2.25 : 1.5);
    }
}

// The Android root takes the class from the stage: art suffix, layout factor,
// root scale, the art factory, and the device facts follow the stage size.
TEST_F(BootTest, TheRootTakesTheScreenClassOfTheStage) {
    start(1080, 1920);
    EXPECT_EQ(qrx::Defines::Display_Suffix, "-1280x720");
    EXPECT_DOUBLE_EQ(qrx::Defines::Offset_Ratio, 2.25);
    EXPECT_DOUBLE_EQ(qrx::Defines::scaleXY, 1.5);
    EXPECT_TRUE(qrx::Defines::is_IPhone5);
    EXPECT_DOUBLE_EQ(root().scaleX(), 1.5);
    EXPECT_EQ(qrx::GameEmbedsFactory::getInstance().assetEmbeds(), qrx::AssetEmbeds::phone1280x720());
    ASSERT_EQ(qrx::EmbeddedArt::assetsClass().size(), 1u);
    EXPECT_EQ(engine::Capabilities::current().screenResolutionX, 1080);
    EXPECT_EQ(engine::Capabilities::current().screenResolutionY, 1920);
}
