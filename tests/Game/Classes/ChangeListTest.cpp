// A node with many children (the board's container) lists the children that
// changed, and the board view draws those alone: every change to a child,
// in any order and over many frames, must show as a fresh draw shows it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Game/Classes/BoardView.h"
#include "Game/Core/BoardClip.h"
#include "Game/Core/BoardNode.h"
#include "platform/gpu/RenderSink.h"
#include "platform/gpu/Sprite.h"
#include "support/ProcessReset.h"
#include "support/SameQuads.h"
#include "support/TwoFrameAtlas.h"

namespace {

using qrx::BoardClip;
using qrx::BoardNode;
namespace gpu = platform::gpu;

/// A row of tiles straight under the tree's root, each a node with a cover
/// (two frames), as the board's container holds its gems.
struct WideBoard {
    explicit WideBoard(int count) {
        for (int i = 0; i < count; ++i) {
            auto tile = std::make_shared<BoardNode>("tile");
            tile->setPosition(10.0 * i, 5);
            tile->addChild(std::make_shared<BoardClip>("wide", 2, "cover:" + std::to_string(i)));
            root->addChild(tile);
        }
        holder->addChild(view);
    }
    BoardNode& tile(size_t i) const { return *root->getChildAt(i); }
    BoardClip& cover(size_t i) const { return static_cast<BoardClip&>(*tile(i).children().front()); }
    std::vector<gpu::DrawQuad> draw(bool retained) {
        gpu::RecordingSink sink;
        gpu::Painter painter(sink);
        view->setRetained(retained);
        holder->render(painter);
        view->setRetained(true);
        return sink.quads;
    }
    std::shared_ptr<BoardNode> root = std::make_shared<BoardNode>("root");
    std::shared_ptr<qrx::BoardView> view = std::make_shared<qrx::BoardView>(root);
    std::shared_ptr<gpu::Sprite> holder = std::make_shared<gpu::Sprite>();
};

class ChangeList : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(qrxtest::registerTwoFrameAtlas("CHANGE_LIST_TEST", "wide1", "wide2")); }
    qrxtest::ProcessReset reset;
};

// Marks list each changed or moved child once; a change of the child list,
// or more changed children than the list holds, drops the list until the
// next restart; a node with few children keeps none.
TEST_F(ChangeList, MarksListEachChangedChildOnce) {
    WideBoard b(static_cast<int>(BoardNode::MAX_LISTED_CHILDREN) + 6);
    b.root->restartChangeList(BoardNode::nextChangeStamp());
    ASSERT_TRUE(b.root->changeListKept());
    b.tile(3).setY(1);
    b.cover(3).gotoAndStop(1);
    b.cover(7).setArt("wide2");
    b.tile(3).setX(2);
    EXPECT_EQ(b.root->changedChildren(), (std::vector<BoardNode*>{&b.tile(3), &b.tile(7)}));
    // A new stamp (another view drew) lists a child once all the same.
    BoardNode::nextChangeStamp();
    b.tile(7).setVisible(false);
    b.tile(9).setScale(2);
    EXPECT_EQ(b.root->changedChildren(), (std::vector<BoardNode*>{&b.tile(3), &b.tile(7), &b.tile(9)}));
    b.root->restartChangeList(BoardNode::nextChangeStamp());
    EXPECT_TRUE(b.root->changedChildren().empty());
    b.tile(7).setVisible(true);
    EXPECT_EQ(b.root->changedChildren(), (std::vector<BoardNode*>{&b.tile(7)}));

    b.root->removeChild(&b.tile(0));
    EXPECT_FALSE(b.root->changeListKept());
    b.tile(1).setY(9);
    EXPECT_TRUE(b.root->changedChildren().empty());

    b.root->restartChangeList(BoardNode::nextChangeStamp());
    for (size_t i = 0; i <= BoardNode::MAX_LISTED_CHILDREN; ++i) b.tile(i).setY(20);
    EXPECT_FALSE(b.root->changeListKept());

    WideBoard narrow(BoardNode::MIN_LISTING_CHILDREN - 1);
    narrow.root->restartChangeList(BoardNode::nextChangeStamp());
    EXPECT_FALSE(narrow.root->changeListKept());
}

// A child replaced (a tile swapping its cover) ends as removing it and then
// adding the new one would leave it: the same children in the same order,
// parents, stamps and change lists, and the kept frame draws what a fresh
// one does. The last child is swapped in place; any other case takes the
// two steps.
TEST_F(ChangeList, ReplacingAChildEndsAsRemovingItThenAddingTheNewOne) {
    struct Case {
        const char* name;
        bool grow;          // the tile holds a second clip above its cover
        bool replaceCover;  // else the top clip
        bool newHasParent;  // the new clip is taken from another tile
    };
    const Case cases[] = {{"the only child", false, true, false},
                          {"the last of two", true, false, false},
                          {"the first of two", true, true, false},
                          {"a clip taken from another tile", false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WideBoard swapped(12), stepped(12);
        for (auto* b : {&swapped, &stepped}) {
            if (c.grow) b->tile(4).addChild(std::make_shared<BoardClip>("wide1", 1, "gem"));
            b->draw(true);
            b->root->restartChangeList(BoardNode::nextChangeStamp());
        }
        BoardNode::nextChangeStamp();
        auto replace = [&](WideBoard& b, bool inOneStep) {
            BoardNode& tile = b.tile(4);
            auto old = c.replaceCover ? tile.children().front() : tile.children().back();
            auto next =
                c.newHasParent ? b.tile(9).children().front() : std::make_shared<BoardClip>("wide", 2, "new cover");
            if (inOneStep) {
                tile.replaceChild(old.get(), next);
            } else {
                tile.removeChild(old.get());
                tile.addChild(next);
            }
            EXPECT_EQ(old->parent(), nullptr);
            EXPECT_EQ(next->parent(), &tile);
        };
        replace(swapped, true);
        replace(stepped, false);
        for (size_t i : {size_t{4}, size_t{9}}) {
            const BoardNode &a = swapped.tile(i), &b = stepped.tile(i);
            ASSERT_EQ(a.numChildren(), b.numChildren());
            for (size_t k = 0; k < a.numChildren(); ++k) EXPECT_EQ(a.getChildAt(k)->name(), b.getChildAt(k)->name());
            EXPECT_EQ(a.changedAt(), b.changedAt());
            EXPECT_EQ(a.subtreeChangedAt(), b.subtreeChangedAt());
        }
        EXPECT_EQ(swapped.root->subtreeChangedAt(), stepped.root->subtreeChangedAt());
        EXPECT_EQ(swapped.root->changedChildren().size(), stepped.root->changedChildren().size());
        EXPECT_EQ(swapped.root->changedChildren().front(), &swapped.tile(4));
        EXPECT_TRUE(qrxtest::sameQuads(swapped.draw(true), swapped.draw(false)));
        EXPECT_TRUE(qrxtest::sameQuads(swapped.draw(false), stepped.draw(false)));
    }
}

// Frame after frame, a few children change in random ways: each kept frame
// equals a fresh draw. Hiding and showing again, a child that gains or loses
// a quad, several children at once and changes of the child list are among
// them.
TEST_F(ChangeList, EveryFrameOfRandomChangesMatchesAFreshDraw) {
    WideBoard b(40);
    std::mt19937 rng(7);
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    size_t kept = 0, sent = 0;
    for (int frame = 0; frame < 400; ++frame) {
        const int changes = static_cast<int>(pick(4));
        std::string done;
        for (int c = 0; c < changes; ++c) {
            const size_t i = pick(b.root->numChildren());
            BoardNode& tile = b.tile(i);
            switch (pick(9)) {
                case 0:
                    tile.setY(tile.y() + 1.5);
                    done += " move " + std::to_string(i);
                    break;
                case 1:
                    b.cover(i).gotoAndStop(static_cast<int>(pick(2)));
                    done += " frame " + std::to_string(i);
                    break;
                case 2:
                    tile.setVisible(!tile.visible());
                    done += " visible " + std::to_string(i);
                    break;
                case 3:
                    if (tile.numChildren() < 3) tile.addChild(std::make_shared<BoardClip>("wide1", 1, "gem"));
                    done += " grow " + std::to_string(i);
                    break;
                case 4:
                    if (tile.numChildren() > 1) tile.removeChild(tile.getChildAt(tile.numChildren() - 1));
                    done += " shrink " + std::to_string(i);
                    break;
                case 5:
                    b.cover(i).setVisible(!b.cover(i).visible());
                    done += " cover " + std::to_string(i);
                    break;
                case 6:
                    tile.setScale(pick(2) ? 1.0 : 1.5);
                    done += " scale " + std::to_string(i);
                    break;
                case 7:
                    if (frame % 50 == 0) {
                        b.root->addChildAt(b.root->children()[i], pick(b.root->numChildren()));
                        done += " reorder " + std::to_string(i);
                    }
                    break;
                default:
                    b.root->setX(b.root->x() + 0.25);
                    done += " scroll";
                    break;
            }
        }
        const auto quads = b.draw(true);
        kept += b.view->keptQuads();
        sent += quads.size();
        ASSERT_TRUE(qrxtest::sameQuads(quads, b.draw(false))) << "frame " << frame << ":" << done;
    }
    // Most quads are sent again: the frames exercised the listed children.
    EXPECT_GT(kept, sent * 3 / 4);
}

// A moved child is listed: its quads go where it is, the rest are sent as
// they were; a frame of no change sends everything again.
TEST_F(ChangeList, AChangedChildIsDrawnAndTheRestSentAgain) {
    WideBoard b(20);
    b.draw(true);
    const auto before = b.draw(true);
    ASSERT_EQ(b.view->keptQuads(), before.size());
    b.tile(5).setY(40);
    b.cover(12).gotoAndStop(1);
    const auto after = b.draw(true);
    EXPECT_EQ(b.view->keptQuads(), after.size() - 1);  // only the cover whose frame changed is drawn afresh
    EXPECT_EQ(b.view->drawnClips(), 20u);
    EXPECT_TRUE(qrxtest::sameQuads(after, b.draw(false)));
    EXPECT_NE(after[5].v[0].y, before[5].v[0].y);
}

// Falling tiles are moved where the last frame had their quads. Whatever
// else the frame does before or after them (a fresh quad, a quad more, a
// hidden tile, a layer pushed along by a sibling that grew), every frame
// equals a fresh draw, and a frame of falls alone draws nothing afresh.
TEST_F(ChangeList, FallingTilesMoveWhereTheyLieWhateverElseTheFrameDoes) {
    struct Case {
        const char* name;
        std::function<void(WideBoard&, BoardNode& head)> alsoOnFrame2;
    };
    const Case cases[] = {
        {"falls alone", [](WideBoard&, BoardNode&) {}},
        {"a later cover steps", [](WideBoard& b, BoardNode&) { b.cover(10).gotoAndStop(1); }},
        {"an earlier tile grows",
         [](WideBoard& b, BoardNode&) { b.tile(1).addChild(std::make_shared<BoardClip>("wide1", 1, "gem")); }},
        {"a falling tile hides", [](WideBoard& b, BoardNode&) { b.tile(8).setVisible(false); }},
        {"the head before the layer grows",
         [](WideBoard&, BoardNode& head) { head.addChild(std::make_shared<BoardClip>("wide1", 1, "gem")); }},
        {"the head before the layer steps",
         [](WideBoard&, BoardNode& head) { static_cast<BoardClip&>(*head.getChildAt(0)).gotoAndStop(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tiles' layer is the second child of the tree: a head before it.
        WideBoard b(12);
        auto tree = std::make_shared<BoardNode>("tree");
        auto head = std::make_shared<BoardNode>("head");
        head->addChild(std::make_shared<BoardClip>("wide", 2, "cover:head"));
        tree->addChild(head);
        tree->addChild(b.root);
        b.view = std::make_shared<qrx::BoardView>(tree);
        b.holder->removeChildren();
        b.holder->addChild(b.view);
        b.draw(true);
        for (int frame = 1; frame <= 4; ++frame) {
            // Listed against the tree's order.
            for (size_t i : {size_t{8}, size_t{3}, size_t{11}}) b.tile(i).setY(b.tile(i).y() + 0.7 * frame);
            if (frame == 2) c.alsoOnFrame2(b, *head);
            const auto quads = b.draw(true);
            if (frame == 1) {
                EXPECT_EQ(b.view->keptQuads(), quads.size());
            }
            ASSERT_TRUE(qrxtest::sameQuads(quads, b.draw(false))) << "frame " << frame;
        }
    }
}

}  // namespace
