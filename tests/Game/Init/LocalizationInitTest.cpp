#include "Game/Init/LocalizationInit.h"

#include <gtest/gtest.h>

#include "Engine/GlobalEngine.h"
#include "Global.h"
#include "QLocalization/ILocalizer.h"
#include "QLocalization/QLoc.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

class LocalizationInitTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    void TearDown() override {
        qrx::Global::localizer = nullptr;
        engine::GlobalEngine::localizer = nullptr;
    }
};

TEST_F(LocalizationInitTest, ShippedLocalePublishesToEveryRegistryAndCompletes) {
    qrx::LocalizationInit action("de_DE.xml", QRX_ASSETS_DIR);
    int completions = 0;
    action.addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { ++completions; });
    action.execute();
    for (int i = 0; i < 10 && completions == 0; ++i) advance(16);
    ASSERT_EQ(completions, 1);
    EXPECT_FALSE(action.failed());
    ASSERT_TRUE(qrx::Global::localizer);
    EXPECT_EQ(qrx::Global::localizer, engine::GlobalEngine::localizer);
}

TEST_F(LocalizationInitTest, MissingOrUnsafeFileStillCompletesWithAFailure) {
    qrxtest::TempDir dir;
    for (const char* url : {"xx_XX.xml", "../en_US.xml"}) {
        qrx::LocalizationInit action(url, dir.path().string());
        int completions = 0;
        action.addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { ++completions; });
        action.execute();
        for (int i = 0; i < 10 && completions == 0; ++i) advance(16);
        EXPECT_EQ(completions, 1) << url;
        EXPECT_TRUE(action.failed()) << url;
        EXPECT_FALSE(qrx::Global::localizer) << url;
    }
}
