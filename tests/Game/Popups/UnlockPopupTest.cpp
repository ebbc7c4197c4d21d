// The power-up unlock popup on its shipped art: its texts and picture by
// type, one counter per way out, and, once it has slid out, the unlock
// cleared before the home page's callback runs.
#include "Game/Display/Dialogs/PowerUpUnlock/PowerUpUnlock_iOS_iPhone.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Popups/PopupsFixture.h"
#include "config/Global.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"

namespace {

using qrx::PowerUpUnlock_iOS_iPhone;

// GoogleTest builds a new fixture for each test, so both tests start with their own popup and a
// zero count. onClosed captures this and must not be called after the fixture is gone.
struct UnlockPopupTest : popuptest::PopupsFixture {
    std::shared_ptr<PowerUpUnlock_iOS_iPhone> popup = make<PowerUpUnlock_iOS_iPhone>("PowerUpUnlock_iOS_iPhone");
    int closed = 0;
    // The emptiness check sits inside the callback because only there can it prove the order; a
    // check after the run would also pass if the unlock were cleared late.
    std::function<void()> onClosed = [this] {
        EXPECT_TRUE(qrx::Global::unlockPowerUp.empty()) << "cleared before the callback";
        ++closed;
    };
};

TEST_F(UnlockPopupTest, ItShowsThePictureAndTheNameOfTheTypeAndKeepsThemForTheSameType) {
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->okButton, nullptr);
    ASSERT_NE(popup->unlockImage, nullptr);
    ASSERT_NE(popup->close_Btn, nullptr);
    ASSERT_NE(popup->tipTxt, nullptr);
    ASSERT_NE(popup->titleTxt, nullptr);
    EXPECT_EQ(popup->titleTxt->text(), localizer->t("Dialogs", "UI_Dialog_PowerUp_Unlock_Title"));
    EXPECT_EQ(popup->okButton->text(), localizer->t("Dialogs", "LUD_Button_Text_OK"));
    EXPECT_EQ(popup->close_Btn->text(), localizer->t("Dialogs", "UI_Dialog_Close"));

    popup->setData(norvo2::DialogData());  // no data: nothing
    EXPECT_EQ(popup->unlockImage->getChildByName(PowerUpUnlock_iOS_iPhone::ICON_NAME), nullptr);
    popup->setData(PowerUpUnlock_iOS_iPhone::Data{"StarFallBomb", onClosed});
    auto icon = popup->unlockImage->getChildByName(PowerUpUnlock_iOS_iPhone::ICON_NAME);
    ASSERT_NE(icon, nullptr) << "the embedded StarFallBombUnlock_100";
    EXPECT_DOUBLE_EQ(icon->width(), 100);
    // The tip has to contain the localised name of the type. A brace left in the text would mean
    // that a placeholder was not filled in.
    const std::string name = localizer->t("PowerUpTips", "StarFallBomb");
    EXPECT_NE(popup->tipTxt->text().find(name), std::string::npos) << popup->tipTxt->text();
    EXPECT_EQ(popup->tipTxt->text().find('{'), std::string::npos) << popup->tipTxt->text();

    int second = 0;
    // Same type, new callback: the child found by name must be the very same object, not an equal
    // picture built again.
    popup->setData(PowerUpUnlock_iOS_iPhone::Data{"StarFallBomb", [&] { ++second; }});
    EXPECT_EQ(popup->unlockImage->getChildByName(PowerUpUnlock_iOS_iPhone::ICON_NAME), icon) << "kept";
    popup->setData(PowerUpUnlock_iOS_iPhone::Data{"FireBall", [&] { ++second; }});
    auto fire = popup->unlockImage->getChildByName(PowerUpUnlock_iOS_iPhone::ICON_NAME);
    ASSERT_NE(fire, nullptr);
    EXPECT_NE(fire, icon);
    // Exactly one child shows that FireBall replaced the StarFallBomb picture and was not laid on
    // top of it.
    EXPECT_EQ(popup->unlockImage->numChildren(), 1) << "the old picture went";
    EXPECT_NE(popup->tipTxt->text().find(localizer->t("PowerUpTips", "FireBall")), std::string::npos);

    // Coming straight after FireBall, this also proves that an unknown type takes the previous
    // picture away.
    popup->setData(PowerUpUnlock_iOS_iPhone::Data{"NoSuchPowerUp", onClosed});
    EXPECT_EQ(popup->unlockImage->getChildByName(PowerUpUnlock_iOS_iPhone::ICON_NAME), nullptr)
        << "a type without a picture shows the frame alone";
}

// Each way out of one showing: the counters, the cleared unlock and the callback once.
TEST_F(UnlockPopupTest, OneCounterPerWayOutAndTheCallbackAfterTheSlideOut) {
    ASSERT_NE(popup, nullptr);
    // isNew picks the family of counters and viaOk picks the button. Both rows of a new player
    // expect the same single counter and no view count, so for them the button makes no
    // difference.
    struct Case {
        const char* name;
        bool isNew;
        bool viaOk;
        std::vector<std::string> counts;
    } cases[] = {
        {"OK", false, true, {"power_up_unlock_popup/view", "power_up_unlock_popup/ok"}},
        {"close button", false, false, {"power_up_unlock_popup/view", "power_up_unlock_popup/close"}},
        {"a new player's OK", true, true, {"ftue/power_up_unlock_board_close/close"}},
        {"a new player's close", true, false, {"ftue/power_up_unlock_board_close/close"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qrx::Player::blob()->setIsNew(c.isNew);
        // The same popup serves all four cases, so the records of the last case are dropped before
        // show(), which books the view count.
        counts.clear();
        closed = 0;
        // The unlock has to be non-empty before each showing; otherwise the check in onClosed
        // would hold without the popup clearing anything.
        qrx::Global::unlockPowerUp = "ScrambleBomb";
        popup->setData(PowerUpUnlock_iOS_iPhone::Data{"ScrambleBomb", onClosed});
        popup->show();
        EXPECT_EQ(PowerUpUnlock_iOS_iPhone::shownInstance(), popup);
        run(600);
        // The first run lets the slide-in finish. The button is pressed only on a popup that
        // really hangs in the layer.
        ASSERT_EQ(popup->parent(), layer.get());
        (c.viaOk ? popup->okButton : std::static_pointer_cast<norvo2::QButton>(popup->close_Btn))->click();
        // The click only starts the slide-out: the unlock and the callback are still untouched
        // here and change during the second run.
        EXPECT_EQ(qrx::Global::unlockPowerUp, "ScrambleBomb") << "kept until the slide-out has ended";
        EXPECT_EQ(closed, 0);
        run(600);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(popup->parent(), nullptr);
        EXPECT_EQ(PowerUpUnlock_iOS_iPhone::shownInstance(), nullptr);
        EXPECT_TRUE(qrx::Global::unlockPowerUp.empty());
        // Comparing the whole list fixes the order and rules out extras: OK for a player who is
        // not new gives view and then ok, nothing else.
        EXPECT_EQ(counts, c.counts);
    }
}

}  // namespace
