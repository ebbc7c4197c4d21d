/*
 * Puts three reward dialogs on the stage one after another and checks pixels of rendered frames as
 * well as the dialogs' state. The fixture's driver owns the stage, a hidden window draws it, and
 * each step follows the same order: bring the dialog up, run until it has settled, render, take
 * the shot, sample colours. The steps share one stage and one popup queue, so each dialog has to
 * be gone before the next is looked up as the one shown.
 */
#include <gtest/gtest.h>

#include "../../Game/WebRewards/RewardsFixture.h"
#include "Game/Classes/DailyBonus.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/DailyBonus/DailyBonusDailog.h"
#include "Game/Display/Dialogs/LevelUp/LevelUpDialog.h"
#include "Game/Display/Dialogs/Share/ViralComboDialog.h"
#include "Game/Display/Dialogs/WebRewardClasses.h"
#include "norvo2/rad/buttons/QToggleButton.h"
#include "platform/display/MovieClip.h"
#include "support/TestWiring.h"
#include "support/WindowShot.h"

namespace {

using Json = nlohmann::ordered_json;
using qrx::PopupManager;

class RewardsShot : public rewardstest::RewardsFixture {
protected:
    // Art is loaded in the constructor, so it is there before the test body builds a dialog from
    // it.
    RewardsShot() {
        loadWebArt({"levelUp", "LevelUpsFireworks", "Viral_Combo", "Viral_Combo_Slot_Thank", "Viral_Combo_Slot_Level",
                    "Viral_Combo_Slot_Cup", "Viral_Combo_Slot_Exceed", "Viral_Combo_Slot_High", "DailyBonus"});
    }
    // Samples by fractions of the object's bounds on the stage, so a check survives a moved
    // dialog: bounds at x 100 and 300 wide with fx 0.02 read column 106.
    static uint32_t at(const qrxtest::Shot& shot, const platform::DisplayObject& o, double fx, double fy) {
        const auto r = o.getBounds(o.stage());
        return shot.at(r.x + r.width * fx, r.y + r.height * fy);
    }
};

}  // namespace

// The level-up with its reward, the combo on its level step with the odd
// strip, and the daily bonus on day 5, each in a 760 x 600 window.
TEST_F(RewardsShot, LevelUpComboAndDailyBonusInTheWindow) {
    // Comes before the window is made, so a machine without a display skips instead of failing.
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    auto window = qrxtest::hiddenWindow(driver.stagePtr());
    ASSERT_TRUE(window->ok()) << window->error();

    reachXp(50);
    auto level = qrx::LevelUpDialog::forTutorial(3);
    ASSERT_TRUE(level);
    engine::PopupQueueManager::getInstance().showDialog(level, false);
    run(2700);
    window->render();
    auto s1 = qrxtest::takeShot(*window, "web-levelup-760x600.png");
    ASSERT_TRUE(s1);
    EXPECT_EQ(at(*s1, *level->backing, 0.02, 0.5), 0x3B2A1Cu) << "the dialog's face";
    EXPECT_TRUE(level->itemUnlock->visible());
    // Nothing is tapped here: the level-up has to leave the stage by itself.
    run(2500);
    EXPECT_FALSE(level->stage());

    // Three popups at one landing point are shown by a single call as steps of one combo.
    auto& popups = PopupManager::getInstance();
    popups.schedulePopup(PopupManager::LANDING_SCREEN_BACK, PopupManager::THANK_FRIEND, 0,
                         Json{{"friends", {"2001", "2002"}}});
    popups.schedulePopup(PopupManager::LANDING_SCREEN_BACK, PopupManager::LEVEL_UP, 0, Json{{"currentLevel", 1}});
    popups.schedulePopup(PopupManager::LANDING_SCREEN_BACK, PopupManager::NEW_HIGH_SCORE, 0, 1234567);
    popups.show(PopupManager::LANDING_SCREEN_BACK);
    run(600);
    auto combo = std::dynamic_pointer_cast<qrx::ViralComboDialog>(shown());
    ASSERT_TRUE(combo);
    // One tap leaves the thank-you step in slot 2 and makes the level step in slot 3 current.
    tapOn(*combo->cancelBtn);
    run(2200);
    window->render();
    auto s2 = qrxtest::takeShot(*window, "web-combo-760x600.png");
    ASSERT_TRUE(s2);
    EXPECT_EQ(at(*s2, *combo->backing, 0.02, 0.5), 0x3B2A1Cu);
    EXPECT_EQ(combo->oddSlots->backLabel(3), "frame_normal_enabled");
    EXPECT_TRUE(combo->unlockShown());
    // The current slot is drawn lit, the one left dimmed.
    EXPECT_NE(at(*s2, *combo->oddSlots->slot(3), 0.1, 0.5), at(*s2, *combo->oddSlots->slot(2), 0.1, 0.5));
    // Two more taps go through the level and high score steps, which ends the combo.
    tapOn(*combo->cancelBtn);
    tapOn(*combo->cancelBtn);
    run(700);

    qrx::installWebRewardHooks(qrxtest::wiringKey());
    player().setFlag(qrx::DailyBonus::DAILY_BONUS_CONTINUOUS_PLAY_DAYS, 4);
    // 86400000 ms is exactly one day, so four days in a row plus today make day 5.
    player().setFlag(qrx::DailyBonus::DAILY_BONUS_LAST_PLAY_TIME, engine::GlobalEngine::serverTime() - 86400000.0);
    qrx::DailyBonus::updateDailyBonusData();
    run(700);
    auto daily = std::dynamic_pointer_cast<qrx::DailyBonusDailog>(shown());
    ASSERT_TRUE(daily);
    window->render();
    auto s3 = qrxtest::takeShot(*window, "web-dailybonus-760x600.png");
    ASSERT_TRUE(s3);
    EXPECT_EQ(at(*s3, *daily, 0.05, 0.9), 0x3B2A1Cu);
    // The share box starts ticked: its tick is drawn.
    EXPECT_NE(at(*s3, *daily->CheckBoxBtn, 0.5, 0.6), 0xF4E9D8u);
    // Reached days are lit, the one ahead is not.
    EXPECT_NE(at(*s3, *daily->day2, 0.02, 0.02), at(*s3, *daily->day4, 0.02, 0.02));
    // The hook is reached without an instance and would outlast this test, so it is emptied.
    qrx::DailyBonus::showDialog().install(qrxtest::wiringKey(), nullptr);
}
