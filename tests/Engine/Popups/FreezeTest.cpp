/*
 * Checks how freezing swaps the live stage content for a snapshot sprite, how a thaw restores it,
 * and how a screenshot is exported. The fixture writes freeze events into the same log as the
 * dialogs' messages, so one list proves their relative order. Freezing takes effect only after
 * freezingUnlocked is set. Timed steps call advance() and then updateTimers() before the click
 * that depends on the new time.
 */
#include <gtest/gtest.h>

#include "Engine/Managers/InputManager.h"
#include "Engine/Popups/PopupFixture.h"
#include "platform/codec/Base64.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"

using qrxtest::PopupFixture;
using Log = std::vector<std::string>;

namespace {
class FreezeTest : public PopupFixture {
protected:
    FreezeTest() {
        // `t` is captured by value because the listeners outlive the loop.
        for (const char* t : {engine::FreezeEvent::FROZEN, engine::FreezeEvent::THAWED})
            freeze().addEventListener(t, [this, t](platform::Event&) { log.push_back(t); });
    }
    // Needs something frozen, with the snapshot bitmap as the first child of the frozen sprite.
    // getPixel leaves out alpha, so expectations are plain RGB.
    static uint32_t snapshotPixel(int x, int y) {
        auto bmp = std::dynamic_pointer_cast<platform::Bitmap>(freeze().frozenSprite()->getChildAt(0));
        return bmp->bitmapData()->getPixel(x, y);
    }
    static void clickSnapshot() {
        freeze().frozenSprite()->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
    }
};
}  // namespace

TEST_F(FreezeTest, LockedFreezingChangesNothing) {
    auto vp = addViewport();
    popups().showDialog(dialog("A"));
    freeze().freezeAll();
    EXPECT_FALSE(freeze().isAnythingFrozen());
    EXPECT_EQ(vp->parent(), stage.get());
    bool ran = false;
    freeze().pushPostThawCallback([&] { ran = true; });
    freeze().thaw();
    EXPECT_FALSE(ran);  // nothing frozen: callbacks stay queued
    EXPECT_EQ(log, (Log{"show A"}));
}

TEST_F(FreezeTest, DialogFreezesTheViewUnderAVeilUntilTheLastCloses) {
    freeze().freezingUnlocked = true;
    auto vp = addViewport();
    auto a = dialog("A");
    popups().showDialog(a);
    ASSERT_TRUE(freeze().isRenderFrozen());
    EXPECT_EQ(vp->parent(), nullptr);
    EXPECT_EQ(stage->getChildIndex(freeze().frozenSprite().get()), 0);  // where the view was
    // 70 % of 255 is 178.5, which is stored as 178, or 0xB2.
    EXPECT_EQ(snapshotPixel(10, 10), 0xB20000u);                        // red under 30 % black
    clickSnapshot();                                                    // behind a dialog a click does nothing
    EXPECT_TRUE(freeze().isRenderFrozen());
    a->close();
    EXPECT_FALSE(freeze().isAnythingFrozen());
    EXPECT_EQ(stage->getChildIndex(vp.get()), 0);
    // Ending a render freeze leaves no game_thawed entry, unlike the whole-stage thaw in the next
    // test.
    EXPECT_EQ(log, (Log{"show A", "game_frozen", "close A", "complete"}));
}

TEST_F(FreezeTest, WholeStageFreezeHoldsDialogsAndThawsOnALateClick) {
    freeze().freezingUnlocked = true;
    auto vp = addViewport();
    auto other = std::make_shared<platform::Sprite>(), heldBack = std::make_shared<platform::Sprite>();
    stage->addChild(other);
    stage->addChild(heldBack);
    freeze().freezeAll();
    ASSERT_TRUE(freeze().isAllFrozen());
    // The viewport and both sprites have left the stage; the one child is the snapshot.
    EXPECT_EQ(stage->numChildren(), 1);
    engine::InputManager::getInstance().disableInput();

    auto a = dialog("A");
    popups().showDialog(a, false);  // nothing shown: waits at the head of the queue
    EXPECT_TRUE(log.empty());
    auto added = std::make_shared<platform::Sprite>();
    stage->addChild(added);
    // The sprite is already off the stage, so this takes it out of what the thaw will put back.
    freeze().removeFrozenPopup(heldBack.get());
    Log order;
    freeze().pushPostThawCallback([&] {
        order.push_back("first");
        // Pushed while the callbacks are running, it must still run in that same thaw: `order` is
        // checked after a single successful click.
        freeze().pushPostThawCallback([&] { order.push_back("nested"); });
    });

    advance(3000);
    engine::GlobalEngine::updateTimers();
    clickSnapshot();  // 3000 ms is not late enough
    EXPECT_TRUE(freeze().isAllFrozen());
    // The limit is strict: a click at 3000 ms is ignored and one at 3001 ms thaws.
    advance(1);
    engine::GlobalEngine::updateTimers();
    clickSnapshot();

    // Restored in order, the one added during the freeze above them, the
    // held-back one left off; the waiting dialog comes up and the view
    // behind it is render-frozen again.
    EXPECT_EQ(heldBack->parent(), nullptr);
    EXPECT_EQ(stage->getChildIndex(freeze().frozenSprite().get()), 0);
    EXPECT_EQ(stage->getChildIndex(other.get()), 1);
    EXPECT_EQ(stage->getChildIndex(added.get()), 2);
    EXPECT_EQ(stage->getChildAt(3), a->getDisplayObject());
    EXPECT_TRUE(freeze().isRenderFrozen());
    // The log was still empty after freezeAll(), so game_frozen belongs to the waiting dialog's
    // render freeze. It precedes game_thawed, so the dialog is up before the thaw is announced.
    EXPECT_EQ(log, (Log{"show A", "game_frozen", "game_thawed"}));
    EXPECT_EQ(order, (Log{"first", "nested"}));
    EXPECT_TRUE(engine::InputManager::getInstance().inputEnabled());
}

TEST_F(FreezeTest, ScreenshotIsAQuarterSizeBlurredJpeg) {
    addViewport();  // red over the whole 200 x 100 stage
    auto text = freeze().exportScreenshot();
    ASSERT_TRUE(text);
    auto jpeg = platform::Base64::decode(*text);
    ASSERT_TRUE(jpeg.ok());
    auto decoded = platform::BitmapData::decode(jpeg.value());
    ASSERT_TRUE(decoded.ok());
    const auto& pic = decoded.value();
    // A quarter of each side: 200 / 4 = 50 and 100 / 4 = 25. The pixel sampled below is the
    // centre, away from the edges, and gets tolerances because JPEG is lossy.
    EXPECT_EQ(pic->width(), 50);
    EXPECT_EQ(pic->height(), 25);
    const uint32_t mid = pic->getPixel(25, 12);
    EXPECT_GT((mid >> 16) & 0xFF, 200u);  // red, give or take the JPEG
    EXPECT_LT(mid & 0xFF, 60u);
    // Without a stage there is nothing to draw, and the export has to return no text.
    engine::GlobalEngine::stage = nullptr;
    EXPECT_FALSE(freeze().exportScreenshot());
}
