// What the shipped popups draw around their figures: a friend's photo
// inside its slot's frame at the screen class's layout ratio, and the cash
// icon between a price button's caption and its price.
#include <gtest/gtest.h>

#include "Game/Display/Dialogs/BuyTime/BuyTimeDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupExceedFriend_iOS_iPhone.h"
#include "Game/Display/Dialogs/Popup/PopupUserItem_iOS_iPhone.h"
#include "Game/Display/ui/FriendDrill.h"
#include "Game/Popups/PopupsFixture.h"
#include "config/Defines.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "support/TestWiring.h"

namespace {

// Gives the same 120x120 picture for each id, so a slot gets its photo without any loading.
struct AvatarFrame : popuptest::PopupsFixture {
    AvatarFrame() {
        qrx::Defines::Offset_Ratio = 1.5;  // the 800x480 class the shipped art is drawn for
        qrx::FriendDrill_iOS_iPhone::photoByQid().install(qrxtest::wiringKey(), [](const std::string&) {
            return std::make_shared<platform::BitmapData>(120, 120, true, 0xFF336699);
        });
    }
    // The photo source is reached through a static call and would outlive the fixture, so it is
    // taken out again here.
    ~AvatarFrame() override { qrx::FriendDrill_iOS_iPhone::photoByQid().install(qrxtest::wiringKey(), nullptr); }
    /// The photo's box and its slot's frame (the slot without the photo), on the stage.
    void expectInside(const std::shared_ptr<qrx::PopupUserItem_iOS_iPhone>& slot, const std::string& where) {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next slot.
        ASSERT_TRUE(slot && slot->userImage) << where;
        slot->setUser("ann");
        // Covers at least one of the slot's asks for its photo, which come 500 ms apart.
        run(600);
        auto photo = slot->userImage->getChildByName(qrx::PopupUserItem_iOS_iPhone::PICTURE_NAME);
        ASSERT_TRUE(photo) << where;
        // Both boxes are measured in stage coordinates, so the scaling of each parent between slot
        // and stage counts.
        const auto p = photo->getBounds(&driver.stage());
        photo->setVisible(false);
        // A container's bounds include its children. With the photo left in, one that runs over
        // would widen the frame too, and the checks below could not fail.
        slot->userImage->removeChild(photo.get());
        const auto frame = slot->getBounds(&driver.stage());
        slot->userImage->addChild(photo);
        EXPECT_GE(p.x, frame.x) << where;
        EXPECT_GE(p.y, frame.y) << where;
        EXPECT_LE(p.x + p.width, frame.x + frame.width) << where << ": the photo runs over the frame";
        EXPECT_LE(p.y + p.height, frame.y + frame.height) << where;
    }
};

}  // namespace

TEST_F(AvatarFrame, PassedFriendAndExtraTimePhotosStayInTheirFrames) {
    auto passed = make<qrx::PopupExceedFriend_iOS_iPhone>("PopupExceedFriend_iOS_iPhone");
    ASSERT_TRUE(passed);
    // The popup is not shown, only put under the stage's layer, because bounds relative to the
    // stage need a common parent.
    layer->addChild(passed);
    expectInside(passed->friendItem, "passed friend");
    auto offer = make<qrx::BuyTimeToPassFriend_iOS_iPhone>("BuyTimeToPassFriend_iOS_iPhone");
    ASSERT_TRUE(offer);
    layer->addChild(offer);
    expectInside(offer->myselfItem, "extra time, mine");
    expectInside(offer->friendItem, "extra time, the friend's");
}

TEST_F(AvatarFrame, ThePriceButtonsShowTheCashIconBetweenCaptionAndPrice) {
    for (const char* symbol : {"BuyTimeToPassFriend_iOS_iPhone", "BuyTimeToCollectSuperKalith_iOS_iPhone",
                               "BuyTimeToPassLast_iOS_iPhone", "PopupRemoveAd_iOS_iPhone"}) {
        // Creates the art straight from the library by its symbol, so no popup data or texts are
        // set before measuring.
        auto popup = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
            platform::ArtLibrary::getInstance().create(symbol));
        ASSERT_TRUE(popup) << symbol;
        auto button = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(popup->getChildByName("buyButton"));
        ASSERT_TRUE(button) << symbol;
        // Each state is a container with its own caption, icon and price, so a wrong layout in one
        // state would not show in the others.
        for (const char* state : {"up", "over", "down", "disabled"}) {
            auto look = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(button->getChildByName(state));
            ASSERT_TRUE(look) << symbol << " " << state;
            auto icon = look->getChildByName("cashIcon");
            auto caption = look->getChildByName("label_L"), price = look->getChildByName("label");
            ASSERT_TRUE(icon && caption && price) << symbol << " " << state;
            // Measured inside the state itself, so the place of the button does not matter. A
            // caption from 0 to 40, an icon from 42 to 58 and a price from 60 would pass.
            const auto i = icon->getBounds(look.get()), c = caption->getBounds(look.get()),
                       p = price->getBounds(look.get());
            EXPECT_GE(i.x, c.x + c.width) << symbol << " " << state;
            EXPECT_LE(i.x + i.width, p.x) << symbol << " " << state;
            // An icon with almost no width could pass both order checks, so it needs a real size
            // as well.
            EXPECT_GT(i.width, 10) << symbol << " " << state;
        }
    }
}
