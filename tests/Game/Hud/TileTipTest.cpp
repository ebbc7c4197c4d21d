// The tutorial's tile tip in a round the shell started: it points at a
// matching tile under the spotlight, or at the paid drill button over a full
// veil, refuses taps for 2 s, and closes on the first tap after that.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Display/Tip/ToolTipForTile.h"
#include "Game/Display/ui/HudBars.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/GemBoxState.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/Guide/Guide.h"
#include "Game/Guide/GuideMask.h"
#include "config/GameClassFactory.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/lists/StackList.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/MouseEvent.h"
#include "support/GameChain.h"
#include "support/PhoneRound.h"
#include "support/ProcessReset.h"
#include "support/SeededChain.h"
#include "support/TempDir.h"

namespace {

using qrx::GemBoxModel;
using qrx::ToolTipForTile;

// A returning player's round: tile tips are shown to players past the tutorial.
class TileTip : public qrxtest::SeededChainTest {
protected:
    // Set in the constructor because gtest builds the fixture before it calls SetUp, so the flag
    // is in place when the base SetUp runs.
    TileTip() { returningPlayer = true; }
    void SetUp() override {
        SeededChainTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so this one has to ask for
        // itself before it uses the chain.
        if (!started()) return;
        // The go image's end opens the board.
        ASSERT_TRUE(chain->runUntil(
            [] {
                // The board pointer is tested before gemBox() is called on it, since the first
                // frames may run while no board exists yet.
                return qrx::Global::gameBoard && qrx::Global::gameBoard->gemBox() &&
                       !qrx::GemBoxState::inInitializing && qrx::GemBoxModel::clickable();
            },
            1500));
        // The registry loads the tip's art with the second set of dialogs.
        ASSERT_TRUE(chain->runUntil(
            [] { return platform::ArtLibrary::getInstance().locate("ToolTipForTile").symbol != nullptr; }, 900));
    }
    /// A tip as the tutorial makes one, filled and shown through the popup queue.
    std::shared_ptr<ToolTipForTile> tip(const norvo2::DialogData& values) {
        // Gives null when the object is not a tile tip, so callers ASSERT on the result before
        // using it. Missing art parts are recorded as a failure here, but the tip is still
        // returned.
        auto t = qrx::GameClassFactory::getInstance().createInstanceByName<norvo2::QBaseDialog>("tooltipForTile");
        auto tt = std::dynamic_pointer_cast<ToolTipForTile>(t);
        EXPECT_TRUE(tt && tt->arrow && tt->list) << "built from its art";
        if (!tt) return nullptr;
        // The count is reset and the listener attached before setData and showDialog, because a
        // tip that finds no tile closes inside this helper. A listener added afterwards would miss
        // that CLOSE, and closes would stay 0 where 1 is expected.
        closes = 0;
        conn = tt->addEventListener(platform::Event::CLOSE, [this](platform::Event&) { ++closes; });
        tt->setData(values);
        engine::PopupQueueManager::getInstance().showDialog(tt, false);
        return tt;
    }
    void tapStage() {
        platform::MouseEvent e(platform::MouseEvent::CLICK);
        chain->stage->dispatchEvent(e);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) chain->frame();
    }
    /// The first dirt tile on the board.
    std::shared_ptr<qrx::Dirt> someDirt() {
        // Entries can be null, so that is tested first. The parent check keeps only tiles that are
        // on display, and isDirt() is what justifies the unchecked cast.
        for (const auto& t : GemBoxModel::tiles())
            if (t && t->isDirt() && t->parent()) return std::static_pointer_cast<qrx::Dirt>(t);
        return nullptr;
    }
    int closes = 0;
    platform::ScopedConnection conn;
};

TEST_F(TileTip, PointsAtAMatchingTileAndClosesOnTheFirstTapAfterTwoSeconds) {
    auto dirt = someDirt();
    // Without a dirt tile there is nothing to point at, and the lines below dereference it.
    ASSERT_TRUE(dirt);
    // The same row serves as lower and upper bound, so only that row can match. Another tile of
    // the same type may be picked there, which is why type and row are compared below and not the
    // pointer.
    auto t = tip(ToolTipForTile::Data{"UI_Dialog_Tutorial_Tip_DIRT_Text3", dirt->type(), dirt->row(), dirt->row(),
                                      dirt->hiddenType()});
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->tile());
    EXPECT_EQ(t->tile()->type(), dirt->type());
    EXPECT_EQ(t->tile()->row(), dirt->row());
    EXPECT_EQ(t->parent(), qrx::Global::ui.get()) << "above the spotlight, in the HUD's object";
    auto& guide = *qrx::Global::guide;
    ASSERT_TRUE(guide.mask());
    EXPECT_TRUE(guide.mask()->listening());
    // Its bottom edge touches the tile's top; centred across the HUD.
    double px = t->tile()->x(), py = t->tile()->y();
    // A tile's x and y are in its parent's coordinates, so the parent converts them. Asking the
    // tile itself would add its own offset a second time.
    t->tile()->parent()->localToGlobal(px, py, px, py);
    EXPECT_NEAR(t->y() + t->height(), py, 0.01);
    EXPECT_NEAR(t->x(), (qrx::UI::SIZE_NORMAL.x - t->width()) / 2, 0.01);
    // Locked for 2 s, then the next tap anywhere closes it, once.
    frames(60);
    // After 60 frames the lock still holds, so this tap is swallowed. The 70 frames that follow
    // make 130, past the 2 s.
    tapStage();
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(t->closable());
    frames(70);
    EXPECT_TRUE(t->closable());
    EXPECT_FALSE(guide.mask()->listening()) << "the veil lets taps through";
    // Two taps in a row: the second must not raise another CLOSE.
    tapStage();
    tapStage();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(t->parent());
    EXPECT_TRUE(guide.mask()) << "the spotlight is the tutorial's to remove";
    guide.removeSpotLight();
}

TEST_F(TileTip, TheFreeDrillTipStandsAboveTheDrillButtonOverAFullVeil) {
    // The tip's kind travels in the tile type's slot here. No tile is looked up for it, so the row
    // bounds of 0 go unused and tile() stays null.
    auto t = tip(ToolTipForTile::Data{"UI_Dialog_Tutorial_Tip_Text4", ToolTipForTile::TYPE_TIPFORFREEDRILL, 0, 0, ""});
    ASSERT_TRUE(t);
    auto& hud = dynamic_cast<qrx::UI_iOS_iPhone&>(*qrx::Global::ui);
    // The button's own origin on the stage, which the tip's bottom edge has to meet.
    const auto b = hud.getImpulesButton()->localToGlobal({0, 0});
    EXPECT_NEAR(t->y() + t->height(), b.y, 0.01);
    ASSERT_TRUE(qrx::Global::guide->mask());
    EXPECT_FALSE(t->tile());
    // Closed by the tutorial early: its pending rule never acts on a later spotlight.
    t->close();
    EXPECT_EQ(closes, 1);
    qrx::Global::guide->removeSpotLight();
    qrx::Global::guide->displaySpotLightOnTiles({}, qrx::GuideConstants::MASK_STYLE_RECTANGLE,
                                                qrx::GuideConstants::MASK_GAME, 0.6);
    // A tip's lock was over after 130 frames in the test above, so by 150 a timer left from the
    // closed tip would have fired and switched this new mask's listening off.
    frames(150);
    EXPECT_TRUE(qrx::Global::guide->mask()->listening());
    qrx::Global::guide->removeSpotLight();
}

TEST_F(TileTip, ClosesAtOnceWithoutAMatchingTileOrAKnownKind) {
    // The first value asks for iron in rows 90 to 95, where nothing matches; the second carries no
    // tip data at all. Both must have closed by the time tip() returns, with no frame stepped in
    // between.
    for (const auto& values :
         {norvo2::DialogData(ToolTipForTile::Data{"k", qrx::TileType::DirtIron, 90, 95, ""}), norvo2::DialogData()}) {
        auto t = tip(values);
        ASSERT_TRUE(t);
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(t->parent());
        EXPECT_FALSE(qrx::Global::guide->mask()) << "no spotlight";
    }
}

TEST_F(TileTip, PicturesByTileAndHiddenType) {
    struct Case {
        std::string tileType, hidden;
        bool picture;
    };
    for (const Case& c : {Case{qrx::TileType::DirtIron, "Friend", true}, Case{qrx::TileType::DirtFriend, "", true},
                          Case{qrx::TileType::DirtLavaStone, "", true}, Case{"DirtNormal", "", false}}) {
        auto t = std::dynamic_pointer_cast<ToolTipForTile>(
            qrx::GameClassFactory::getInstance().createInstanceByName<norvo2::QBaseDialog>("tooltipForTile"));
        ASSERT_TRUE(t && t->list);
        // The tip is never queued or shown here: setData alone fills the list.
        t->setData(ToolTipForTile::Data{"k", c.tileType, 3, 5, c.hidden});
        ASSERT_EQ(t->list->items().size(), 1u) << c.tileType;
        auto withImage = std::dynamic_pointer_cast<qrx::ToolTipForTileWithImage>(t->list->items()[0]);
        // The cast doubles as the check: a plain text item gives null, which is the expected
        // result for DirtNormal.
        EXPECT_EQ(withImage != nullptr, c.picture) << c.tileType << "/" << c.hidden;
        if (withImage) {
            EXPECT_EQ(withImage->container->numChildren(), 1) << "the picture";
        }
    }
}

// The shipped tile introductions name tile tips whose tiles all have a picture.
TEST_F(TileTip, TheShippedTileIntroductionsAreTileTipsWithPictures) {
    pugi::xml_node guide = qrx::GameConfig::getGuideConfig();
    for (const char* intro : {"IntroLava", "IntroIron", "IntroFriend"}) {
        // pugixml answers a missing node with an empty handle, and calls on that are harmless, so
        // an unknown introduction ends at the ASSERT below instead of crashing.
        pugi::xml_node dialog = guide.find_child_by_attribute("Property", "name", intro).child("action");
        // The empty body is intended: the header steps to the first action that holds a dialog, or
        // to an empty handle when none does.
        for (; dialog && !dialog.child("dialog"); dialog = dialog.next_sibling("action")) {
        }
        ASSERT_TRUE(dialog) << intro;
        pugi::xml_node d = dialog.child("dialog");
        EXPECT_STREQ(d.attribute("type").value(), "TipForTile") << intro;
        auto t = std::dynamic_pointer_cast<ToolTipForTile>(
            qrx::GameClassFactory::getInstance().createInstanceByName<norvo2::QBaseDialog>("tooltipForTile"));
        ASSERT_TRUE(t && t->list);
        // An absent attribute reads as "" or 0, so an introduction without row bounds would ask
        // for row 0.
        t->setData(ToolTipForTile::Data{d.attribute("text").value(), d.attribute("tileType").value(),
                                        d.attribute("minRow").as_int(), d.attribute("maxRow").as_int(),
                                        d.attribute("hiddenType").value()});
        EXPECT_EQ(t->kind(), ToolTipForTile::TYPE_TIPFORTILE) << intro;
        ASSERT_EQ(t->list->items().size(), 1u) << intro;
        EXPECT_TRUE(std::dynamic_pointer_cast<qrx::ToolTipForTileWithImage>(t->list->items()[0])) << intro;
    }
}

}  // namespace
