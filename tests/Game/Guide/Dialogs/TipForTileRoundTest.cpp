// The older tile tip in a round the shell started, from the phone's tutorial
// art: it points at a tile of its kind under the spotlight, shows its hint
// after 2 s and closes on the first tap after that, leaving the spotlight.
#include <gtest/gtest.h>

#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Classes/GameBoard.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/Guide/Dialogs/GuideDialogClasses.h"
#include "Game/Guide/Dialogs/TipForTile.h"
#include "Game/Guide/Guide.h"
#include "Game/Guide/GuideMask.h"
#include "config/Global.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/MouseEvent.h"
#include "support/SeededChain.h"

namespace {

// A returning player's round: nothing in the guided round makes this tip.
class TipForTileRound : public qrxtest::SeededChainTest {
protected:
    TipForTileRound() { returningPlayer = true; }
    void SetUp() override {
        SeededChainTest::SetUp();
        if (!started()) return;
        // The go image's end opens the board.
        ASSERT_TRUE(chain->runUntil(
            [] {
                return qrx::Global::gameBoard && qrx::Global::gameBoard->gemBox() &&
                       !qrx::GemBoxState::inInitializing && qrx::GemBoxModel::clickable();
            },
            1500));
        ASSERT_TRUE(chain->runUntil(
            [] { return platform::ArtLibrary::getInstance().locate("TipForTile").symbol != nullptr; }, 900));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) chain->frame();
    }
    void tapStage() {
        platform::MouseEvent e(platform::MouseEvent::CLICK);
        chain->stage->dispatchEvent(e);
    }
};

}  // namespace

TEST_F(TipForTileRound, PointsAtItsTileAndClosesOnTheFirstTapAfterTwoSeconds) {
    std::shared_ptr<qrx::Dirt> dirt;
    for (const auto& t : qrx::GemBoxModel::tiles())
        if (t && t->isDirt() && t->parent()) {
            dirt = std::static_pointer_cast<qrx::Dirt>(t);
            break;
        }
    ASSERT_TRUE(dirt);
    auto tip = std::dynamic_pointer_cast<qrx::TipForTile>(qrx::makeGuideDialog("TipForTile"));
    ASSERT_TRUE(tip && tip->arrow && tip->list) << "built from its art";
    int closes = 0;
    auto c = tip->addEventListener(platform::Event::CLOSE, [&](platform::Event&) { ++closes; });
    const int row = dirt->row();
    tip->setData(
        qrx::TipForTile::Data{"UI_Dialog_Tutorial_Tip_DIRT_Text3", dirt->type(), row, row, dirt->hiddenType()});
    engine::PopupQueueManager::getInstance().showDialog(tip, false);
    ASSERT_TRUE(tip->tile());
    EXPECT_EQ(tip->tile()->type(), dirt->type());
    EXPECT_EQ(tip->tile()->row(), dirt->row());
    auto& guide = *qrx::Global::guide;
    ASSERT_TRUE(guide.mask());
    ASSERT_EQ(tip->stage(), chain->stage.get());
    // Drawn above the spotlight: its branch of the stage lies over the mask's.
    auto branch = [&](platform::DisplayObject* o) {
        while (o->parent() && o->parent() != chain->stage.get()) o = o->parent();
        return chain->stage->getChildIndex(o);
    };
    EXPECT_GE(branch(tip.get()), branch(guide.mask().get()));
    if (tip->parent() == guide.mask()->parent()) {
        EXPECT_GT(tip->parent()->getChildIndex(tip.get()), tip->parent()->getChildIndex(guide.mask().get()));
    }
    // The arrow's point at the tile's top edge, over its centre.
    double px = tip->tile()->x(), py = tip->tile()->y();
    tip->tile()->parent()->localToGlobal(px, py, px, py);
    const auto a = tip->arrow->getBounds(chain->stage.get());
    EXPECT_NEAR(a.y + a.height, py, 1);
    EXPECT_NEAR(a.x + a.width / 2, px + qrx::GameBoard::TileSize / 2.0, 1);
    frames(60);
    tapStage();
    EXPECT_EQ(closes, 0) << "no tap closes it for 2 s";
    EXPECT_FALSE(tip->hint()->visible());
    frames(70);
    EXPECT_TRUE(tip->closable());
    EXPECT_TRUE(tip->hint()->visible());
    EXPECT_FALSE(guide.mask()->listening()) << "the veil lets taps through";
    tapStage();
    tapStage();
    EXPECT_EQ(closes, 1);
    frames(30);
    EXPECT_FALSE(tip->parent());
    EXPECT_TRUE(guide.mask()) << "the spotlight is the tutorial's to remove";
    guide.removeSpotLight();
}
