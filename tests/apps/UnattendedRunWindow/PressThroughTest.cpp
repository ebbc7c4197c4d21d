// Presses during a live round: the board under a dialog or a HUD button takes
// none of them.
#include <gtest/gtest.h>

#include "Engine/Managers/PopupQueueManager.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "support/GameChain.h"
#include "support/PhoneRound.h"
#include "support/ProcessReset.h"
#include "support/StagePress.h"

namespace {

/// A plain dialog of the popup queue: a drawn square at a stage point.
class SquareDialog : public norvo2::QBaseDialog {
public:
    void place(double x, double y, double side) {
        graphics().beginFill(0x3050A0);
        graphics().drawRect(0, 0, side, side);
        graphics().endFill();
        setX(x);
        setY(y);
    }
};

/// Where a tile's centre is drawn on the stage.
platform::Point tileCentre(const qrx::Tile& t) {
    const double ts = qrx::GemBoxModel::TILE_SIZE;
    double gx = 0, gy = 0;
    t.parent()->localToGlobal(t.col() * ts + ts / 2, t.row() * ts + ts / 2, gx, gy);
    return {gx, gy};
}

}  // namespace

TEST(PressThrough, TheBoardTakesNoPressThatADialogOrAButtonTookOrThatCameWhileADialogIsUp) {
    qrxtest::ProcessReset reset;
    if (qrxtest::packageDir().empty()) GTEST_SKIP() << "application package not built";
    qrxtest::seedRoundDraws();
    qrxtest::GameChain chain(480, 800);
    ASSERT_TRUE(chain) << chain.error;
    ASSERT_TRUE(chain.runUntil(
        [&] {
            return chain.app->scene() && chain.app->scene()->GameState() == "started" &&
                   !qrx::GemBoxState::inInitializing && qrxtest::dirtiestGroupTile();
        },
        1500));
    auto& stage = *chain.stage;
    const auto at = tileCentre(*qrxtest::dirtiestGroupTile());
    const int before = qrx::GemBoxModel::totalClick;

    // A classic object over the tile (a HUD button, a dialog's OK) takes the press.
    auto button = std::make_shared<platform::Sprite>();
    button->graphics().beginFill(0xFFFFFF);
    button->graphics().drawRect(-20, -20, 40, 40);
    button->graphics().endFill();
    button->setX(at.x);
    button->setY(at.y);
    stage.addChild(button);
    qrxtest::pressAt(stage, at.x, at.y);
    EXPECT_EQ(qrx::GemBoxModel::totalClick, before) << "the press went through the button";
    stage.removeChild(button.get());

    // While a dialog is up the board beside it takes no tap either.
    auto dialog = norvo2::QBaseDialog::create<SquareDialog>();
    dialog->place(at.x > 240 ? 10 : 300, 10, 100);
    engine::PopupQueueManager::getInstance().showDialog(dialog, false);
    ASSERT_TRUE(engine::PopupQueueManager::getInstance().hasActiveDialog());
    qrxtest::pressAt(stage, at.x, at.y);
    EXPECT_EQ(qrx::GemBoxModel::totalClick, before) << "the board took a press under a dialog";

    // Closed, the board takes the same press.
    dialog->close();
    ASSERT_FALSE(engine::PopupQueueManager::getInstance().hasActiveDialog());
    qrxtest::pressAt(stage, at.x, at.y);
    EXPECT_EQ(qrx::GemBoxModel::totalClick, before + 1);
}
