/*
 * Runs the loading of the texts against the shipped assets and against a bare folder, and checks
 * that it completes once whether or not a locale could be read. Each run attaches its COMPLETE
 * listener before execute(), then steps the clock by 16 ms at most ten times. A failure shows in
 * failed(), not in a missing event, and a localizer is in place either way.
 */
#include "Game/Init/LocalizationInit.h"

#include <gtest/gtest.h>

#include "Engine/GlobalEngine.h"
#include "QLocalization/ILocalizer.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

class LocalizationInitTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    void TearDown() override {
        // Both pointers are process-wide. Left set, they could let the next test's ASSERT on the
        // localizer pass with this test's object.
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

TEST_F(LocalizationInitTest, UnknownLocaleFallsBackToEnglishAndReportsTheFailure) {
    qrx::LocalizationInit action("xx_XX.xml", QRX_ASSETS_DIR);
    int completions = 0;
    action.addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { ++completions; });
    action.execute();
    for (int i = 0; i < 10 && completions == 0; ++i) advance(16);
    ASSERT_EQ(completions, 1);
    EXPECT_TRUE(action.failed());
    ASSERT_TRUE(qrx::Global::localizer);
    EXPECT_EQ(qrx::Global::localizer->localeCode(), "en_US");
}

TEST_F(LocalizationInitTest, MissingOrUnsafeFileStillCompletesWithAFailure) {
    qrxtest::TempDir dir;
    // Nothing is written into the folder, so the English fallback is missing as well; the second
    // name also tries to climb out of it.
    for (const char* url : {"xx_XX.xml", "../en_US.xml"}) {
        qrx::LocalizationInit action(url, dir.path().string());
        int completions = 0;
        action.addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { ++completions; });
        action.execute();
        for (int i = 0; i < 10 && completions == 0; ++i) advance(16);
        EXPECT_EQ(completions, 1) << url;
        EXPECT_TRUE(action.failed()) << url;
        // Later callers dereference the registries: a stand-in showing keys.
        ASSERT_TRUE(qrx::Global::localizer) << url;
        EXPECT_EQ(qrx::Global::localizer, engine::GlobalEngine::localizer);
        EXPECT_EQ(qrx::Global::localizer->t("Dialogs", "OkButton"), "OkButton");
    }
}
