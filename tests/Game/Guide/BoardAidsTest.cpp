// The tutorial's board helpers, click hints, arrows and mask over small hand-built boards.
#include "Game/Classes/GameBoard.h"
#include "Game/GemBox/BoardFixture.h"
#include "Game/Guide/Actions/GADisplayArrow.h"
#include "Game/Guide/Actions/GADisplayClickHint.h"
#include "Game/Guide/FTUEUtil.h"
#include "Game/Guide/Guide.h"
#include "Game/Guide/GuideArrow.h"
#include "Game/Guide/GuideMask.h"
#include "Game/Guide/GuideSequence.h"
#include "config/Defines.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace qrxtest {
namespace {

using namespace qrx;

// Checks the tutorial's board helpers on boards painted by hand. The tests share static state,
// namely the model's grid, the hint state of its gems and its tap squares: a test paints cells,
// calls a helper or runs an action, then reads the result back from there. Actions go through
// runStep, which needs a guide in Global::guide and wraps the action in a sequence kept by the
// fixture, so that a test can go on updating it. The mask is tested apart from the board, by
// injecting pointer events into a stage.
class BoardAidsTest : public BoardTest {
protected:
    // The locks are set before anything is painted, since the pictures leave gaps beneath gems
    // that must still be in place when the result is read. The static GameBoard sizes are matched
    // to the model's grid, so that code reading either one sees the same board.
    void SetUp() override {
        makeBoard();
        GemBoxModel::dropdownLocked = GemBoxModel::regenerateLocked = true;
        GameBoard::GridCols = GemBoxModel::COLS;
        GameBoard::GridRows = GemBoxModel::ROWS;
        GameBoard::TileSize = TS;
    }
    void TearDown() override {
        // The grid size is static and outlives the test, so it goes back to 10 by 12 for whatever
        // runs next.
        GameBoard::GridCols = 10;
        GameBoard::GridRows = 12;
        Global::guide.reset();
    }
    // Walks row by row from the top, left to right in a row, so expected lists must be in that
    // order. The cast to Gem relies on isGem being asked first.
    static std::vector<std::string> ringed() {
        std::vector<std::string> out;
        for (int r = 0; r < GemBoxModel::ROWS; ++r)
            for (int c = 0; c < GemBoxModel::COLS; ++c)
                if (auto* t = GemBoxModel::getTile(c, r); t && t->isGem() && static_cast<Gem*>(t)->inHint())
                    out.push_back(std::to_string(c) + "," + std::to_string(r));
        return out;
    }
    using Cells = std::vector<std::string>;
    /// A director without a script (the board aids need none).
    static Guide& director() {
        pugi::xml_document none;
        // An empty document has no child x, so the guide gets pugixml's null node. The reference
        // returned is good only while Global::guide holds this object; another call replaces it.
        Global::guide = Guide::withScript(none.child("x"));
        return *Global::guide;
    }
    /// Runs one step of `xml` as the only action of a sequence, `frames` times.
    std::shared_ptr<GuideAction> runStep(std::shared_ptr<GuideAction> step, const std::string& xml, int frames) {
        pugi::xml_document d;
        d.load_string(xml.c_str());
        // Keeps a guide the test has already set up, along with its mask. A new one here would
        // lose the mask that the spotlight test puts up first.
        auto& g = Global::guide ? *Global::guide : director();
        // The step gets a bare pointer to the sequence, so the sequence is stored in the fixture
        // and outlives this call.
        m_sequence = std::make_shared<GuideSequence>(&g);
        step->setGuide(&g, m_sequence.get());
        // EXPECT and not ASSERT, since ASSERT returns without a value and this function has to
        // return the step.
        EXPECT_TRUE(step->createFromXml(d.first_child()));
        m_sequence->addAction(step);
        m_sequence->start();
        // With frames at 0 the sequence is started but not updated, which leaves the first update
        // to the test.
        for (int i = 0; i < frames; ++i) m_sequence->update(0.017);
        return step;
    }
    std::shared_ptr<GuideSequence> m_sequence;
};

TEST_F(BoardAidsTest, HintClicksFindsTheFirstQualifyingGroupFromTheBottomUp) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;  // from row 3
        std::function<bool()> call;
        bool found;
        Cells rings;
    };
    // The pictures start at row 3, so their third string is row 5. Yellow on (0,5), (1,5) and
    // (1,6) is a group although it bends. In the third case the three O gems form a group too, but
    // the call asks for Green, which has a mere pair. In the last, the bound of 4 shuts out rows 5
    // and 6, which leaves Green in row 3.
    const Case cases[] = {
        {"bounds of 0 cover the grid; the lower group wins",
         {"GGG.", "....", "YY..", ".Y.."},
         [] { return FTUEUtil::hintClicks(); },
         true,
         {"0,5", "1,5", "1,6"}},
        {"a colour ignores the others",
         {"GGG.", "....", "YY..", ".Y.."},
         [] { return FTUEUtil::hintClicks(0, 0, 0, 0, false, false, "Green"); },
         true,
         {"0,3", "1,3", "2,3"}},
        {"two of a kind are no group",
         {"GG.O", "..OO"},
         [] { return FTUEUtil::hintClicks(0, 0, 0, 0, false, false, "Green"); },
         false,
         {}},
        {"the area's bounds hold",
         {"GGG.", "....", "YY..", ".Y.."},
         [] { return FTUEUtil::hintClicks(0, 0, 0, 4); },
         true,
         {"0,3", "1,3", "2,3"}},
    };
    for (const auto& c : cases) {
        // The cases share one board, so the tiles and rings of the last one go first; a leftover
        // gem could join a new group and change which is found.
        for (int r = 0; r < GemBoxModel::ROWS; ++r)
            for (int col = 0; col < GemBoxModel::COLS; ++col)
                if (auto t = GemBoxModel::getTilePtr(col, r)) GemBoxModel::removeTile(t.get());
        FTUEUtil::hideClickHints();
        paint(3, c.rows);
        EXPECT_EQ(c.call(), c.found) << c.what;
        EXPECT_EQ(ringed(), c.rings) << c.what;
    }
}

TEST_F(BoardAidsTest, RecolouringPaintsOnlyColoursAndPowerUps) {
    paint(2, {"YOYO", "DGDG", "OYOY"});
    const std::string before = picture(2, 4);
    // A dirt kind of the tile table would turn gems into dirt.
    FTUEUtil::changeGemsToSameColorInArea("DirtNormal", 1, 2, 3, 4);
    EXPECT_EQ(picture(2, 4), before);
    // Columns [1, 2) and rows [3, 4): the centre (1,3) and its four sides.
    FTUEUtil::changeGemsToSameColorInArea("Purple", 1, 2, 3, 4);
    // Just (1,3) lies in the area, yet (0,3) and (2,3) beside it and (1,2) and (1,4) above and
    // below are painted too, so row 3 goes from DGDG to PPPG.
    EXPECT_EQ(picture(2, 4), "YPYO....\nPPPG....\nOPOY....\n");
    // Left and right column 0 always picks column 0.
    FTUEUtil::changeGemsToSameColorInArea("Green", 0, 0, 2, 3);
    // The centre can only be (0,2); its right neighbour (1,2) turns green with it, hence two G.
    EXPECT_EQ(picture(2, 2).substr(0, 2), "GG");
}

TEST_F(BoardAidsTest, RecolouringBesideDirtTakesARepeatedColourOrFloodsTheFirstGem) {
    // First pass: the gem above the dirt meets Yellow twice around it.
    auto d = dirt(3, 7, "dirt");
    // P on (3,6) sits right above the dirt. Yellow stands around it on (2,5), (4,5) and (4,6),
    // while O and D come once each, so the gem itself changes.
    paint(5, {"..YOY", "..DPY"});
    FTUEUtil::changeGemsToSameColorOnDirts(1, {d});
    EXPECT_EQ(GemBoxModel::getTile(3, 6)->type(), "Yellow");
    // Second pass: no colour repeats around the gem beside the dirt.
    for (int c = 2; c <= 4; ++c)
        for (int r = 5; r <= 6; ++r)
            if (auto* t = GemBoxModel::getTile(c, r)) GemBoxModel::removeTile(t);
    // Now Y, G, D and O come once each around P, so the gem keeps its colour and its neighbours
    // take it. The gap at (3,5) stays empty.
    paint(5, {"..Y.G", "..DPO"});
    FTUEUtil::changeGemsToSameColorOnDirts(1, {d});
    EXPECT_EQ(picture(5, 6), "..P.P...\n..PPP...\n") << "the cells around (3,6) take its colour";
}

TEST_F(BoardAidsTest, TilesByTypeAndTheDirtsAboveTheLine) {
    dirt(0, 7, "dirt");
    dirt(1, 8, "dirt");
    dirt(2, 9, "dirt");
    EXPECT_EQ(FTUEUtil::getDirtsAbove().size(), 2u) << "the band's top two rows";
    // Both row limits count here, unlike the half-open area of the recolouring: 7 to 8 takes in
    // the dirts of rows 7 and 8.
    EXPECT_EQ(FTUEUtil::getTilesByTileType("DirtNormal", 7, 8).size(), 2u);
    EXPECT_EQ(FTUEUtil::getTilesByTileType("DirtNormal", 7, 9, std::string()).size(), 3u)
        << "an empty hidden type counts as none";
    EXPECT_TRUE(FTUEUtil::getTilesByTileType("DirtNormal", 7, 9, std::string("Friend")).empty());
}

TEST_F(BoardAidsTest, TapSquaresComeOnlyWithAShownSpotlight) {
    paint(3, {"GGG"});
    auto& g = director();
    // No container for the spotlight (no GPU layer here): the mask shows nothing.
    runStep(std::make_shared<GADisplayClickHint_iOS_iPhone>(),
            R"(<action><hint area="center" displaySpotlight="true"/></action>)", 1);
    // The rings come although the spotlight could not be shown, so just the tap squares depend on
    // it.
    EXPECT_EQ(ringed(), (Cells{"0,3", "1,3", "2,3"}));
    EXPECT_TRUE(GemBoxModel::restrictPos.empty()) << "the board would refuse taps the player cannot see why";
    // A mask already up refuses the next spotlight: no squares either.
    g.removeMask();
    auto stage = std::make_shared<platform::Stage>(480, 800);
    Global::stage = stage.get();
    // Puts a mask up by hand, with no holes. The runStep call below uses this same guide, so its
    // hint finds the mask already there.
    g.displaySpotLight(stage.get(), {}, {}, GuideConstants::MASK_STYLE_RECTANGLE, GuideConstants::MASK_GAME);
    runStep(std::make_shared<GADisplayClickHint_iOS_iPhone>(),
            R"(<action><hint area="center" displaySpotlight="true"/></action>)", 1);
    EXPECT_TRUE(GemBoxModel::restrictPos.empty());
    // removeMask empties the squares, with or without a mask.
    GemBoxModel::restrictPos.push_back({1, 1});
    g.removeMask();
    g.removeMask();
    EXPECT_TRUE(GemBoxModel::restrictPos.empty());
    // Global::stage is a bare pointer to a stage this test owns, so it is set to null before the
    // stage goes away.
    Global::stage = nullptr;
}

TEST_F(BoardAidsTest, APhoneClickHintTriesFourTimesThenGoesOn) {
    // Nothing of the type to find: every attempt fails.
    auto step = std::make_shared<GADisplayClickHint_iOS_iPhone>();
    // No frames are run here, so that each update in the loop below is one attempt and can be
    // counted.
    runStep(step, R"(<action><hint area="aboveKalithGem" gemType="DirtKalithGem"/></action>)", 0);
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i) {
        m_sequence->update(0.017);
        counts.push_back(GADisplayClickHint_iOS_iPhone::failCount);
    }
    // failCount is static: the list starts with 1 only if no earlier step left a count behind, and
    // the drop to 0 on the fourth attempt readies it for the next step.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_TRUE(m_sequence->getActionExec().getStates().empty()) << "the fourth attempt ends the step";
}

TEST_F(BoardAidsTest, ArrowsPointAtTheRightHandHintsAndTheFirstTileOfAType) {
    paint(3, {"GY", "GY", "GY"});
    for (int r = 3; r <= 5; ++r) static_cast<Gem*>(GemBoxModel::getTile(1, r))->showHint();
    // This ring on the left must be ignored. Were it counted, the average y would be (120 + 120 +
    // 160 + 200) / 4 = 150 and not 160.
    static_cast<Gem*>(GemBoxModel::getTile(0, 3))->showHint();
    GADisplayArrow arrow;
    pugi::xml_document d;
    d.load_string(
        R"(<action><arrow name="a.png" target="hintedGems" offsetX="5" offsetY="-5" direction="RIGHT"/></action>)");
    ASSERT_TRUE(arrow.createFromXml(d.first_child()));
    auto points = arrow.calcPosition();
    ASSERT_EQ(points.size(), 1u);
    // The right-hand column's circles: x = 40, average y = 160.
    EXPECT_DOUBLE_EQ(points[0].x, 40 + TS + 5);
    // With tiles of 40 the arrow stands at x = 40 + 40 + 5 = 85, just past the column, and at y =
    // 160 - 20 - 5 = 135.
    EXPECT_DOUBLE_EQ(points[0].y, 160 - TS / 2.0 - 5);
    dirt(2, 7, "dirt");
    dirt(3, 7, "dirt");
    d.load_string(R"(<action><arrow name="a.png" target="specificType" tileType="DirtNormal"/></action>)");
    GADisplayArrow specific;
    ASSERT_TRUE(specific.createFromXml(d.first_child()));
    points = specific.calcPosition();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_DOUBLE_EQ(points[0].x, 2 * TS) << "the leftmost of the highest";
    EXPECT_DOUBLE_EQ(points[0].y, 7 * TS);
}

TEST_F(BoardAidsTest, ArrowsThatLeftTheDirtAreReleased) {
    auto& g = director();
    dirt(2, 7, "dirt");
    paint(3, {"G"});
    // The extra 1 puts each point inside its cell and not on an edge: (81, 281) falls in the dirt
    // cell (2,7), and (1, 121) in the gem cell (0,3).
    auto onDirt = GuideArrow::make("", 2 * TS + 1, 7 * TS + 1);
    auto onGem = GuideArrow::make("", 1, 3 * TS + 1);
    auto outside = GuideArrow::make("", -50, -50);
    for (auto& a : {onDirt, onGem, outside}) g.trackArrow(a);
    g.removeArrowMaskOnDirt();
    // An arrow over no cell at all is kept; the one released points at a tile that is not dirt.
    EXPECT_EQ(g.arrows(), (std::vector<std::shared_ptr<GuideArrow>>{onDirt, outside}));
    EXPECT_FALSE(onGem->active());
}

TEST(GuideMaskTest, HolesPassEverythingAndTheSheetStopsClicksMovesAndOvers) {
    ProcessReset reset;
    auto stage = std::make_shared<platform::Stage>(480, 800);
    qrx::Global::stage = stage.get();
    auto below = std::make_shared<platform::Sprite>();
    below->graphics().beginFill(0xFFFFFF);
    below->graphics().drawRect(0, 0, 480, 800);
    below->graphics().endFill();
    stage->addChild(below);
    std::vector<std::string> heardBelow, heardStage;
    using platform::MouseEvent;
    for (const char* t : {MouseEvent::MOUSE_DOWN, MouseEvent::CLICK, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_OVER}) {
        below->addEventListener(t, [&heardBelow, t](platform::Event&) { heardBelow.push_back(t); });
        // The target check drops events aimed at the stage itself and leaves those that came up
        // from something on it.
        stage->addEventListener(t, [&heardStage, t](platform::Event& e) {
            if (e.target() != e.currentTarget()) heardStage.push_back(t);
        });
    }
    // Twenty tile-sized holes down the left, the sheet offset inside a moved container.
    auto container = std::make_shared<platform::Sprite>();
    // The shift of 30 would expose a mask that ignored its container: the holes would lie at x 30
    // to 70, and the tap at x 20 would miss them.
    container->setX(30);
    stage->addChild(container);
    std::vector<platform::Point> centres, sizes;
    // The centres run from y 20 to 780, so the squares join into one open strip, x 0 to 40, over
    // the full height of 800.
    for (int i = 0; i < 20; ++i) {
        centres.push_back({20, 20 + 40.0 * i});
        sizes.push_back({40, 40});
    }
    auto mask = std::make_shared<qrx::GuideMask>();
    mask->displaySpotLight(container.get(), centres, sizes, qrx::GuideConstants::MASK_STYLE_RECTANGLE,
                           qrx::GuideConstants::MASK_GAME, 0);
    // Clears both lists so that a check sees one tap alone. The pointer moves before it presses,
    // so that moves and overs are tried as well as the click.
    auto tap = [&](double x, double y) {
        heardBelow.clear();
        heardStage.clear();
        stage->injectPointer(platform::Stage::Pointer::Move, x, y);
        stage->injectPointer(platform::Stage::Pointer::Down, x, y);
        stage->injectPointer(platform::Stage::Pointer::Up, x, y);
    };
    tap(20, 100);  // inside a hole, whatever the container's offset
    EXPECT_NE(std::find(heardBelow.begin(), heardBelow.end(), MouseEvent::CLICK), heardBelow.end());
    tap(300, 300);  // on the sheet (opacity 0, yet it covers)
    EXPECT_TRUE(heardBelow.empty());
    EXPECT_EQ(heardStage, std::vector<std::string>{MouseEvent::MOUSE_DOWN}) << "only the press travels on";
    // Without its listeners the sheet no longer stops the click on its way up to the stage, but it
    // is still what the pointer hits.
    mask->clearEventListener();
    tap(300, 310);
    EXPECT_TRUE(heardBelow.empty()) << "the sheet still covers";
    EXPECT_NE(std::find(heardStage.begin(), heardStage.end(), MouseEvent::CLICK), heardStage.end());
    qrx::Global::stage = nullptr;
}

}  // namespace
}  // namespace qrxtest
