// Dialogs slide in over an input-swallowing backdrop and leave with it; the
// home page's modal lock; the scale-in; the locale's font rule.
#include <gtest/gtest.h>

#include "Game/Display/DialogUtil.h"
#include "Game/Display/ui/UI.h"
#include "config/Global.h"
#include "platform/display/Graphics.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "support/ProcessReset.h"
#include "support/StageDriver.h"
#include "support/TestWiring.h"

namespace {

std::shared_ptr<platform::Sprite> box(double w, double h, uint32_t colour) {
    auto s = std::make_shared<platform::Sprite>();
    s->graphics().beginFill(colour);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

class DialogUtilTest : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    DialogUtilTest() {
        qrx::Global::stage = &driver.stage();
        qrx::UI::SIZE_NORMAL = qrx::UI::Size{480, 800};
        // The home page below, and the dialog layer start-up makes above it.
        home = box(480, 800, 0x336633);
        // The connection is kept in a member declared after home, so it is dropped before the
        // sprite it listens to.
        homeClicks = home->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { ++clicks; });
        driver.stage().addChild(home);
        // The layer is added after home and so lies above it. It is not passed to DialogUtil
        // anywhere in these tests; its name is what marks it as the dialog layer.
        layer = std::make_shared<platform::Sprite>();
        layer->setName(qrx::UI::DIALOG_LAYER_NAME);
        driver.stage().addChild(layer);
        dialog = box(200, 100, 0x886644);
    }
    int maskBacks() const {
        int n = 0;
        // Adding the comparison counts 1 for each direct child with the backdrop's name, so a
        // second backdrop left behind would show as 2.
        for (int i = 0; i < layer->numChildren(); ++i) n += layer->getChildAt(i)->name() == "maskBack";
        return n;
    }
    qrxtest::StageDriver driver{480, 800};
    std::shared_ptr<platform::Sprite> home, layer, dialog;
    platform::ScopedConnection homeClicks;
    int clicks = 0;
};

}  // namespace

TEST_F(DialogUtilTest, TheBackdropTakesEveryTapUntilTheDialogHasClosed) {
    // The opacity 0 pass shows that a backdrop nobody can see still takes the taps. Both passes
    // use the same dialog, so the first must leave it off the stage.
    for (double opacity : {0.5, 0.0}) {
        SCOPED_TRACE(opacity);
        auto& util = qrx::DialogUtil::getInstance();
        util.showDialogWithBack(dialog, true, std::nullopt, 0.5, std::nullopt, opacity);
        ASSERT_EQ(maskBacks(), 1);
        EXPECT_EQ(layer->getChildIndex(dialog.get()), layer->numChildren() - 1) << "the dialog lies above";
        // Time is given in milliseconds, so 600 outlasts a half-second slide.
        advance(600);
        // Centre of the 480 x 800 stage for a 200 x 100 box: (480 - 200) / 2 = 140 and (800 - 100)
        // / 2 = 350.
        EXPECT_NEAR(dialog->x(), 140, 0.01);
        EXPECT_NEAR(dialog->y(), 350, 0.01) << "slid down to the centre";
        // The dialog covers x 140 to 340 and y 350 to 450, so a tap at (20, 20) misses it and can
        // only meet the backdrop or the home page.
        driver.click(20, 20);  // the home page, under the backdrop
        EXPECT_EQ(clicks, 0);

        util.closeDialogWithBack(dialog);
        advance(120);
        EXPECT_EQ(maskBacks(), 0) << "gone 0.1 s after the close began";
        advance(500);
        EXPECT_EQ(dialog->parent(), nullptr) << "the default exit removes the dialog";
        // The same point as before now reaches the home page, which shows that the earlier zero
        // was the backdrop's doing.
        driver.click(20, 20);
        EXPECT_EQ(clicks, 1);
        clicks = 0;
    }
}

TEST_F(DialogUtilTest, AnExitWithItsOwnCompletionLeavesTheDialogWhereItIs) {
    auto& util = qrx::DialogUtil::getInstance();
    util.showDialogWithBack(dialog, true);
    advance(600);
    bool done = false;
    qrx::DialogTween out;
    // 480 is the stage width, so the dialog ends just past the right edge while still a child of
    // the layer.
    out.x = 480;
    // Setting onComplete replaces the default completion, the one that takes the dialog off its
    // parent. A caller that sets it must remove the dialog itself.
    out.onComplete = [&] { done = true; };
    util.closeDialogWithBack(dialog, 0.5, out);
    advance(600);
    EXPECT_TRUE(done);
    EXPECT_NEAR(dialog->x(), 480, 0.01) << "slid out to the right";
    EXPECT_EQ(dialog->parent(), layer.get());
}

TEST_F(DialogUtilTest, ScaleInEndsCentredAndTheModalLockIsNotCounted) {
    auto& util = qrx::DialogUtil::getInstance();
    driver.stage().addChild(dialog);
    util.showDialogWithBack(dialog, false, std::nullopt, 0.5, std::nullopt, 0.5, true, true);
    // Checked before time moves: the scale-in starts from nothing as soon as the call returns.
    EXPECT_DOUBLE_EQ(dialog->scaleX(), 0);
    advance(800);
    EXPECT_NEAR(dialog->scaleX(), 1, 1e-9);
    EXPECT_NEAR(dialog->x(), 140, 0.01);
    EXPECT_NEAR(dialog->y(), 350, 0.01);

    // Without a HUD controller the lock does nothing; with one, pops are not counted.
    qrx::DialogUtil::homePage().install(qrxtest::wiringKey(), [this] { return home.get(); });
    util.popModalDialog();
    EXPECT_TRUE(home->mouseEnabled());
    qrx::Global::ui = std::make_shared<qrx::UI>();
    util.popModalDialog();
    util.popModalDialog();
    EXPECT_FALSE(home->mouseEnabled());
    EXPECT_FALSE(home->mouseChildren());
    // One close undoes both pops above. The lock is a state and not a count, so nested callers
    // cannot rely on matching pairs.
    util.closeModalDialog();
    EXPECT_TRUE(home->mouseEnabled());
    EXPECT_TRUE(home->mouseChildren());
}

TEST_F(DialogUtilTest, OnlyEnglishTextsUseTheEmbeddedFonts) {
    // One field serves both locales, so the second pass has to change the value that the first one
    // wrote.
    platform::TextField field;
    for (auto [locale, embedded] : {std::pair{"fr_FR", false}, std::pair{"en_US", true}}) {
        qrx::Global::preferredLocale = locale;
        qrx::DialogUtil::getInstance().setEmbedFont(field);
        EXPECT_EQ(field.embedFonts(), embedded) << locale;
    }
}
