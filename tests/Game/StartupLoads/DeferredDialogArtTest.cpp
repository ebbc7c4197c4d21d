// What start-up builds but does not show yet: the update prompt is made
// when its package arrives, and its board is drawn into the snapshot only
// when the prompt is first shown.
#include <cmath>

#include "Defines.h"
#include "Game/Display/Dialogs/AppUpgrade/AppUpgradeBase.h"
#include "Game/Display/Dialogs/AppUpgrade/AppUpgradeDialogMobile.h"
#include "Game/Display/ui/UI.h"
#include "Game/Settings/SettingsFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"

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

    driver.stage().addChild(prompt);
    auto shown = prompt->snapshot();
    ASSERT_NE(shown, nullptr) << "shown without its board";
    EXPECT_EQ(shown->parent(), prompt->panel().get());
    EXPECT_EQ(prompt->panel()->getChildIndex(shown.get()), 0);
    auto board = qrx::AppUpgradeBase::getSharedInstance();
    EXPECT_EQ(shown->bitmapData()->width(), static_cast<int>(std::ceil(board->width())));
    // The translucent black where the board is transparent, as when it was drawn at build time.
    EXPECT_EQ(shown->bitmapData()->getPixel32(0, 0) >> 24, 0xC0u);

    prompt->setTxt("New version", "Get it now");
    auto retaken = prompt->snapshot();
    EXPECT_NE(retaken, shown);
    driver.stage().removeChild(prompt.get());
    driver.stage().addChild(prompt);
    EXPECT_EQ(prompt->snapshot(), retaken) << "nothing changed: no new drawing";
    EXPECT_EQ(prompt->panel()->numChildren(), 3);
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
