// The browser store and an extra-time offer drawn in a 760 x 600 window from
// the shipped art: at rest inside the screen with their panels, slots,
// badge and buttons where the player sees them.
#include <gtest/gtest.h>

#include "../../Game/WebStore/WebStoreFixture.h"
#include "Game/Display/Dialogs/BuyTime/Web/BuyTimeWeb.h"
#include "Game/Display/Dialogs/Shop/Web/ShopDialog.h"
#include "Game/Display/ui/UI.h"
#include "Game/GemBox/GemBoxModel.h"
#include "norvo2/rad/buttons/QButton.h"
#include "support/WindowShot.h"

namespace {

// Pixels must equal these values exactly, with no tolerance, so every sample point has to fall on
// flat colour, clear of lettering and blended edges.
constexpr uint32_t FRAME = 0x3B2A1C;  // both panels' face
constexpr uint32_t BUY = 0x3FA34D;    // the price and Buy buttons
constexpr uint32_t BADGE = 0xF05A3C;  // the sale badge

class WebStoreShot : public webstoretest::WebStoreTest {
protected:
    // The bounds are read when this is called, not when the shot was taken. No frames may run
    // between the two, or a moving object would be sampled in the wrong place.
    uint32_t at(const qrxtest::Shot& shot, const platform::DisplayObject& o, double fx, double fy) {
        const auto r = o.getBounds(&driver.stage());
        return shot.at(r.x + r.width * fx, r.y + r.height * fy);
    }
    // Touching the window's edge is allowed: a dialog at x 0 and 760 wide passes, while the same
    // width at x 1 ends at 761 and fails.
    void expectInside(const platform::DisplayObject& o) {
        const auto b = o.getBounds(&driver.stage());
        EXPECT_GE(b.x, 0);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.x + b.width, 760);
        EXPECT_LE(b.y + b.height, 600);
    }
};

}  // namespace

TEST_F(WebStoreShot, TheStoreAndTheSuperGemOfferInTheWindow) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    auto window = qrxtest::hiddenWindow(driver.stagePtr());
    ASSERT_TRUE(window->ok()) << window->error();
    record().setCash(25);
    qrx::UI::showShopDialog("hud", qrx::ShopDialog::BUY_ENERGY);
    auto store = onLayer<qrx::ShopDialog>();
    ASSERT_TRUE(store);
    // The position and colour checks below describe the dialog at rest, so this wait has to
    // outlast its opening.
    run(0.7);
    window->render();
    auto s1 = qrxtest::takeShot(*window, "web-store-760x600.png");
    ASSERT_TRUE(s1);
    EXPECT_EQ(s1->width(), 760);
    EXPECT_EQ(s1->height(), 600);
    expectInside(*store);
    EXPECT_EQ(at(*s1, *store, 0.01, 0.5), FRAME);
    EXPECT_EQ(at(*s1, *store->item1->btn, 0.5, 0.9), BUY);
    EXPECT_EQ(at(*s1, *store->item2->discountMC, 0.5, 0.15), BADGE) << "the 25 energy offer is on sale";
    store->close();
    // Gives the store time to leave before the offer opens on the same stage.
    run(0.7);

    qrx::GemBoxModel::setScore(4200);
    qrx::ExtraTimeOffer o;
    // One constant fills both names. The lookup after the call expects a
    // BuyTimeToCollectSuperKalith, so a dialog of another class would stop the test there.
    o.dialogName = o.className = qrx::ExtraTimeOffer::COLLECT_SUPER_KALITH;
    o.superKalithDepth = 7;
    o.currentDepth = 12;
    o.seconds = 10;
    o.price = 5;
    o.ordinal = 1;
    qrx::BuyTimeOffers_Web().oldShowDialog(o, nullptr);
    auto offer = onLayer<qrx::BuyTimeToCollectSuperKalith>();
    ASSERT_TRUE(offer);
    run(0.7);
    window->render();
    auto s2 = qrxtest::takeShot(*window, "web-offer-760x600.png");
    ASSERT_TRUE(s2);
    expectInside(*offer);
    EXPECT_EQ(at(*s2, *offer, 0.01, 0.6), FRAME);
    EXPECT_EQ(at(*s2, *offer->okBtn, 0.5, 0.92), BUY);
}
