/*
 * Drives the power-up selection and then the score dialog on one stage, rendered through a single
 * hidden window. Each dialog is shown, given time with run(), rendered and captured, and pixels
 * are then read from the capture. Sample points are fractions of an object's stage bounds, so they
 * follow the layout instead of fixed coordinates.
 */
#include <gtest/gtest.h>

#include "../../Game/WebRound/WebRoundFixture.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerItem.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionDialog.h"
#include "Game/Display/Dialogs/Score/ScoreDialog.h"
#include "Game/GemBox/GemBoxModel.h"
#include "platform/display/TextField.h"
#include "support/WindowShot.h"

namespace {

class WebRoundShot : public webroundtest::WebRoundTest {};

// fx and fy are fractions measured from the rectangle's top left: with x at 100 and a width of
// 400, fx 0.03 reads column 112.
uint32_t at(const qrxtest::Shot& shot, const platform::Rectangle& r, double fx, double fy) {
    return shot.at(r.x + r.width * fx, r.y + r.height * fy);
}

}  // namespace

// The selection with two picks and the score dialog mid-tally, in a 760 x 600
// window: panels, cells, slots and texts drawn where the player sees them.
TEST_F(WebRoundShot, SelectionAndScoreDialogInTheWindow) {
    if (!qrxtest::hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    auto window = qrxtest::hiddenWindow(driver.stagePtr());
    ASSERT_TRUE(window->ok()) << window->error();
    record().setXp(60);
    record().setGold(1000);
    record().setEnergy(25);
    player().collections.addCollection("treasure1", 12);
    auto selection =
        platform::ArtLibrary::getInstance().createAs<qrx::PowerUpSelectionDialog>("PowerUpSelectionDialog");
    ASSERT_TRUE(selection);
    selection->setData(qrx::GameConfig::powerUpItems(), nullptr, nullptr, nullptr);
    selection->show();
    run(0.8);
    // The selected count is read again before each tap, so a tap that selects nothing lets the
    // loop move on to the next unlocked cell.
    for (const auto& r : selection->powerUps())
        if (auto* cell = selection->itemOf(r.type); cell && !cell->isLock() && selection->selectedPowerUps().size() < 2)
            tapOn(*cell);
    run(0.6);
    window->render();
    auto s1 = qrxtest::takeShot(*window, "web-selection-760x600.png");
    ASSERT_TRUE(s1);
    const auto panel = selection->backing->getBounds(&driver.stage());
    EXPECT_EQ(at(*s1, panel, 0.03, 0.97), 0x3B2A1Cu) << "the panel's face";
    EXPECT_EQ(selection->selectedPowerUps().size(), 2u);
    // The first slot holds its pick's big icon, the third stays empty.
    const auto slot1 = selection->slots()[0]->getBounds(&driver.stage());
    const auto slot3 = selection->slots()[2]->getBounds(&driver.stage());
    // The slots are compared with each other, not with a fixed colour, so the check holds
    // whichever power-ups were unlocked.
    EXPECT_NE(at(*s1, slot1, 0.5, 0.5), at(*s1, slot3, 0.5, 0.5));
    selection->close();
    run(0.3);
    // Hidden outright, so that nothing of the first dialog can show in the second picture.
    selection->setVisible(false);

    qrx::GemBoxModel::setScore(12500);
    auto score = platform::ArtLibrary::getInstance().createAs<qrx::ScoreDialog>("ScoreDialog");
    ASSERT_TRUE(score);
    qrx::RoundGrant grant;
    grant.coins = 240;
    grant.xp = 45;
    grant.treasures = {{"treasure1", 3}};
    score->setRound(12500, 600, 200, 0, grant);
    score->show();
    run(0.6);
    score->addBonuses();
    run(0.5);
    window->render();
    auto s2 = qrxtest::takeShot(*window, "web-score-tally-760x600.png");
    ASSERT_TRUE(s2);
    const auto face = score->backing->getBounds(&driver.stage());
    EXPECT_EQ(at(*s2, face, 0.02, 0.5), 0x3B2A1Cu) << "the dialog's face";
    EXPECT_NE(score->scoreTxt->text(), "12,500") << "mid-tally the score counts";
}
