// What start-up builds but does not show yet: the update prompt is made
// when its package arrives, and its board is drawn into the snapshot only
// when the prompt is first shown. And what it must do again after a reset.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "Game/Classes/AssetEmbeds.h"
#include "Game/Display/Dialogs/AppUpgrade/AppUpgradeBase.h"
#include "Game/Display/Dialogs/AppUpgrade/AppUpgradeDialogMobile.h"
#include "Game/Display/ui/UI.h"
#include "Game/Settings/SettingsFixture.h"
#include "config/Defines.h"
#include "platform/core/Singleton.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"
#include "support/TempDir.h"

using qrx::Defines;

namespace {

struct DeferredDialogArtTest : settingstest::SettingsFixture {
    DeferredDialogArtTest() : SettingsFixture({"AppUpgrade"}) {
        Defines::Offset_Ratio = 1.5;
        Defines::fullScreenWidth = 480;
        Defines::fullScreenHeight = 800;
        qrx::UI::SIZE_NORMAL = {480, 800};
    }
};

}  // namespace

// Built: no snapshot yet. On the stage: the snapshot is there before the
// first frame draws it, under the buttons, showing the board; setting the
// texts later retakes it, and going on the stage again keeps it.
TEST_F(DeferredDialogArtTest, TheUpdatePromptDrawsItsBoardWhenItIsFirstShown) {
    auto prompt = qrx::AppUpgradeDialogMobile::getSharedInstance();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->snapshot(), nullptr) << "drawn at start-up although nothing shows it";
    EXPECT_EQ(prompt->panel()->numChildren(), 2) << "the two buttons only";
    EXPECT_EQ(prompt->numChildren(), 1) << "the panel only: no backdrop yet";

    driver.stage().addChild(prompt);
    auto shown = prompt->snapshot();
    ASSERT_NE(shown, nullptr) << "shown without its board";
    EXPECT_EQ(shown->parent(), prompt->panel().get());
    EXPECT_EQ(prompt->panel()->getChildIndex(shown.get()), 0);
    auto board = qrx::AppUpgradeBase::getSharedInstance();
    EXPECT_EQ(shown->bitmapData()->width(), static_cast<int>(std::ceil(board->width())));
    // The translucent black where the board is transparent, as when it was drawn at build time.
    EXPECT_EQ(shown->bitmapData()->getPixel32(0, 0) >> 24, 0xC0u);
    // The backdrop covers the screen under the panel.
    ASSERT_EQ(prompt->numChildren(), 2);
    auto back = std::dynamic_pointer_cast<platform::Bitmap>(prompt->getChildAt(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->bitmapData()->width(), 480);
    EXPECT_EQ(back->bitmapData()->height(), 800);
    EXPECT_EQ(back->bitmapData()->getPixel32(240, 400), qrx::AppUpgradeDialogMobile::BG_COLOR);
    EXPECT_EQ(prompt->getChildAt(1).get(), prompt->panel().get());

    prompt->setTxt("New version", "Get it now");
    auto retaken = prompt->snapshot();
    EXPECT_NE(retaken, shown);
    driver.stage().removeChild(prompt.get());
    driver.stage().addChild(prompt);
    EXPECT_EQ(prompt->snapshot(), retaken) << "nothing changed: no new drawing";
    EXPECT_EQ(prompt->panel()->numChildren(), 3);
    EXPECT_EQ(prompt->numChildren(), 2) << "one backdrop";
}

// The update check sets the texts first and then shows: one drawing, with the texts.
TEST_F(DeferredDialogArtTest, TextsSetBeforeShowingAreDrawnOnce) {
    auto prompt = qrx::AppUpgradeDialogMobile::getSharedInstance();
    ASSERT_NE(prompt, nullptr);
    prompt->setTxt("Title", "Body");
    auto drawn = prompt->snapshot();
    ASSERT_NE(drawn, nullptr);
    driver.stage().addChild(prompt);
    EXPECT_EQ(prompt->snapshot(), drawn);
    EXPECT_EQ(qrx::AppUpgradeBase::getSharedInstance()->title->text(), "Title");
}

// The embedded pictures are decoded once per run of the process, and again
// after a process reset, as a fresh process would: nothing decoded survives it.
TEST(EmbeddedPictures, AProcessResetDecodesThemAgain) {
    qrxtest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "embeds" / "t");
    auto bmp = std::make_shared<platform::BitmapData>(3, 2, true, 0xFF336699u);
    const auto png = bmp->encodePNG();
    {
        std::ofstream out(dir.path() / "embeds" / "t" / "pic.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    qrx::AssetEmbeds::embeddedRoot = dir.path().string();
    auto first = qrx::AssetEmbeds::picture("t", "pic", 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPixel32(2, 1), 0xFF336699u);
    EXPECT_EQ(qrx::AssetEmbeds::picture("t", "pic", 1), first) << "decoded again within one run";
    platform::ProcessState::resetAll();
    qrx::AssetEmbeds::embeddedRoot = dir.path().string();
    auto again = qrx::AssetEmbeds::picture("t", "pic", 1);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first) << "kept across a process reset";
    EXPECT_EQ(again->getPixel32(0, 0), 0xFF336699u);
    qrx::AssetEmbeds::embeddedRoot.clear();
    platform::ProcessState::resetAll();
}

// A picture with no file is a placeholder, drawn when its pixels are first
// read: a clear border, its colour inside and a light band along the top.
TEST(EmbeddedPictures, APictureWithNoFileIsAPlaceholderDrawnWhenFirstRead) {
    qrxtest::TempDir dir;
    qrx::AssetEmbeds::embeddedRoot = dir.path().string();
    auto bar = qrx::AssetEmbeds::picture("t", "LoadingBarProgress", 1);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->width(), 300);
    ASSERT_EQ(bar->height(), 24);
    EXPECT_TRUE(bar->sharedPixels()->pending());
    const auto copy = bar->clone();
    const uint32_t colour = bar->getPixel32(1, 1);
    EXPECT_EQ(colour >> 24, 0xFFu);
    EXPECT_EQ(bar->getPixel32(0, 0), 0u);
    EXPECT_EQ(bar->getPixel32(299, 5), 0u);
    EXPECT_EQ(bar->getPixel32(5, 23), 0u);
    EXPECT_EQ(bar->getPixel32(2, 2), 0x60FFFFFFu);
    EXPECT_EQ(bar->getPixel32(297, 5), 0x60FFFFFFu);
    EXPECT_EQ(bar->getPixel32(298, 5), colour);
    EXPECT_EQ(bar->getPixel32(5, 22), colour);
    EXPECT_FALSE(copy->sharedPixels()->pending()) << "the copy does not share the one decode";
    EXPECT_EQ(copy->getPixel32(5, 22), colour);
    qrx::AssetEmbeds::embeddedRoot.clear();
    platform::ProcessState::resetAll();
}
