// The board view keeps its last frame's quads and sends unchanged subtrees
// again: each kind of change to the tree, or above the view, must show in
// the next frame exactly as a fresh draw shows it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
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

/// A small board: a layer of two tiles (a centred cover; a dirt with a lid
/// of its own), a windowed background, a two-frame clip and a hidden clip,
/// the view inside a GPU sprite as the scene holds it.
struct SmallBoard {
    SmallBoard() {
        root->setPosition(3, 4);
        root->addChild(layer);
        tileA->setPosition(10, 20);
        tileA->addChild(cover);
        layer->addChild(tileA);
        tileB->setPosition(40, 20);
        lid->setPosition(2, 3);
        dirt->addChild(lid);
        tileB->addChild(dirt);
        layer->addChild(tileB);
        window->setRect(5, 2, 12, 6);
        window->setPosition(0, 60);
        root->addChild(window);
        spin->setPosition(70, 0);
        root->addChild(spin);
        hidden->setVisible(false);
        root->addChild(hidden);
        holder->addChild(view);
    }
    /// The quads of one frame, kept or drawn afresh.
    std::vector<gpu::DrawQuad> draw(bool retained) {
        gpu::RecordingSink sink;
        gpu::Painter painter(sink);
        painter.state() = state;
        view->setRetained(retained);
        holder->render(painter);
        view->setRetained(true);
        return sink.quads;
    }

    std::shared_ptr<BoardNode> root = std::make_shared<BoardNode>("root");
    std::shared_ptr<BoardNode> layer = std::make_shared<BoardNode>("layer");
    std::shared_ptr<BoardNode> tileA = std::make_shared<BoardNode>("tileA");
    std::shared_ptr<BoardNode> tileB = std::make_shared<BoardNode>("tileB");
    std::shared_ptr<BoardClip> cover = std::make_shared<BoardClip>("keptRed", 1, "cover:red");
    std::shared_ptr<BoardClip> dirt = std::make_shared<BoardClip>("keptBlue", 1, "dirt");
    std::shared_ptr<BoardClip> lid = std::make_shared<BoardClip>("keptRed", 1, "lid");
    std::shared_ptr<BoardClip> window = std::make_shared<BoardClip>("keptBlue", 1, "background");
    std::shared_ptr<BoardClip> spin = std::make_shared<BoardClip>("keptSpin", 2, "spin");
    std::shared_ptr<BoardClip> hidden = std::make_shared<BoardClip>("keptRed", 1, "gone");
    std::shared_ptr<qrx::BoardView> view = std::make_shared<qrx::BoardView>(root);
    std::shared_ptr<gpu::Sprite> holder = std::make_shared<gpu::Sprite>();
    gpu::Painter::State state;
};

struct Change {
    std::string what;
    std::function<void(SmallBoard&)> apply;
};

TEST(KeptFrame, EachKindOfChangeShowsInTheNextFrame) {
    const std::vector<Change> changes{
        {"setX", [](SmallBoard& b) { b.tileA->setX(11.5); }},
        {"setY", [](SmallBoard& b) { b.tileA->setY(19); }},
        {"setPosition", [](SmallBoard& b) { b.tileB->setPosition(41, 22); }},
        {"setPivotX", [](SmallBoard& b) { b.cover->setPivotX(2); }},
        {"setPivotY", [](SmallBoard& b) { b.tileA->setPivotY(3); }},
        {"setPivot", [](SmallBoard& b) { b.layer->setPivot(1, 2); }},
        {"setScaleX", [](SmallBoard& b) { b.tileA->setScaleX(2); }},
        {"setScaleY", [](SmallBoard& b) { b.tileB->setScaleY(0.5); }},
        {"setScale of the tree", [](SmallBoard& b) { b.root->setScale(1.5); }},
        {"setVisible(false)", [](SmallBoard& b) { b.tileA->setVisible(false); }},
        {"setVisible(true)", [](SmallBoard& b) { b.hidden->setVisible(true); }},
        {"addChild", [](SmallBoard& b) { b.tileA->addChild(std::make_shared<BoardClip>("keptBlue", 1, "gem")); }},
        {"addChildAt the bottom",
         [](SmallBoard& b) { b.layer->addChildAt(std::make_shared<BoardClip>("keptBlue", 1, "under"), 0); }},
        {"removeChild", [](SmallBoard& b) { b.layer->removeChild(b.tileA.get()); }},
        {"removeFromParent", [](SmallBoard& b) { b.window->removeFromParent(); }},
        {"reorder (addChild of a child)", [](SmallBoard& b) { b.layer->addChild(b.tileA); }},
        {"move to another parent", [](SmallBoard& b) { b.tileB->addChild(b.cover); }},
        {"removeAndDisposeChildren", [](SmallBoard& b) { b.tileB->removeAndDisposeChildren(); }},
        {"setArt", [](SmallBoard& b) { b.cover->setArt("keptBlue"); }},
        {"gotoAndStop", [](SmallBoard& b) { b.spin->gotoAndStop(1); }},
        {"gotoAndPlay", [](SmallBoard& b) { b.spin->gotoAndPlay(1); }},
        {"setRect", [](SmallBoard& b) { b.window->setRect(1, 1, 20, 8); }},
        {"clearRect", [](SmallBoard& b) { b.window->clearRect(); }},
        {"setSmoothing", [](SmallBoard& b) { b.cover->setSmoothing(true); }},
        {"setName (a cover no more)", [](SmallBoard& b) { b.cover->setName("plain"); }},
        {"a deep node moves", [](SmallBoard& b) { b.lid->setY(7.25); }},
        {"a deep node hides", [](SmallBoard& b) { b.lid->setVisible(false); }},
        {"the tree moves (the drill's scroll)", [](SmallBoard& b) { b.root->setY(-7.5); }},
        {"the view moves (a shake)", [](SmallBoard& b) { b.view->setX(2.75); }},
        {"the view scales", [](SmallBoard& b) { b.view->setScaleX(2); }},
        {"the painter moves", [](SmallBoard& b) { b.state.matrix.ty += 0.3; }},
        {"the painter scales (stage scale)", [](SmallBoard& b) { b.state.matrix.a = b.state.matrix.d = 1.25; }},
        {"the painter fades", [](SmallBoard& b) { b.state.alpha = 0.5; }},
        {"the painter blends", [](SmallBoard& b) { b.state.blend = gpu::BlendMode::Add; }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        qrxtest::ProcessReset reset;
        ASSERT_TRUE(qrxtest::registerTwoFrameAtlas("KEPT_FRAME_TEST", "keptRed", "keptBlue"));
        ASSERT_TRUE(qrxtest::registerTwoFrameAtlas("KEPT_FRAME_SPIN", "keptSpin1", "keptSpin2"));
        SmallBoard b;
        b.draw(true);
        const auto before = b.draw(true);
        ASSERT_EQ(b.view->keptQuads(), before.size()) << "an unchanged frame is not sent again whole";
        change.apply(b);
        const auto kept = b.draw(true);
        const size_t keptQuads = b.view->keptQuads();
        EXPECT_TRUE(qrxtest::sameQuads(kept, b.draw(false)));
        EXPECT_FALSE(qrxtest::sameQuads(kept, before)) << "the change does not show";
        // A frame after the change is kept again whole.
        EXPECT_TRUE(qrxtest::sameQuads(b.draw(true), kept));
        EXPECT_EQ(b.view->keptQuads(), kept.size());
        // A move (of a node, the tree, the view or the painter) sends the
        // same quads moved (but for a clip whose child moved: it draws itself
        // afresh).
        static const std::set<std::string> moves{"setX",
                                                 "setY",
                                                 "setPosition",
                                                 "setPivotX",
                                                 "setPivotY",
                                                 "setPivot",
                                                 "the tree moves (the drill's scroll)",
                                                 "the view moves (a shake)",
                                                 "the painter moves"};
        if (moves.count(change.what)) {
            EXPECT_EQ(keptQuads, kept.size());
        }
    }
}

// Frames in a row where nothing in the tree changed, under a painter that
// moves, go out whole; the records they leave still serve the changes after
// them, frame after frame.
TEST(KeptFrame, StillFramesInARowLeaveRecordsThatServeLaterChanges) {
    qrxtest::ProcessReset reset;
    ASSERT_TRUE(qrxtest::registerTwoFrameAtlas("KEPT_FRAME_TEST", "keptRed", "keptBlue"));
    ASSERT_TRUE(qrxtest::registerTwoFrameAtlas("KEPT_FRAME_SPIN", "keptSpin1", "keptSpin2"));
    SmallBoard b;
    b.draw(true);
    const std::vector<std::function<void()>> changes{
        [&] { b.lid->setY(7.25); }, [&] { b.spin->gotoAndStop(1); }, [&] { b.tileA->setX(12); },
        [&] { b.layer->addChild(std::make_shared<BoardClip>("keptBlue", 1, "gem")); }, [&] { b.root->setY(-3); }};
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        for (int still = 0; still < 4; ++still) {
            b.state.matrix.tx += 0.5;
            const auto kept = b.draw(true);
            EXPECT_EQ(b.view->keptQuads(), kept.size());
            EXPECT_TRUE(qrxtest::sameQuads(kept, b.draw(false)));
        }
        changes[i]();
        EXPECT_TRUE(qrxtest::sameQuads(b.draw(true), b.draw(false)));
    }
}

// A setter that writes the value already there changes nothing, and the
// frame after it is sent again whole; a clip drawn from a kept range still
// counts as drawn.
TEST(KeptFrame, UnchangedValuesKeepTheFrame) {
    qrxtest::ProcessReset reset;
    ASSERT_TRUE(qrxtest::registerTwoFrameAtlas("KEPT_FRAME_TEST", "keptRed", "keptBlue"));
    ASSERT_TRUE(qrxtest::registerTwoFrameAtlas("KEPT_FRAME_SPIN", "keptSpin1", "keptSpin2"));
    SmallBoard b;
    const auto first = b.draw(true);
    const size_t clips = b.view->drawnClips();
    EXPECT_EQ(clips, 5u);
    const uint64_t stamp = b.root->subtreeChangedAt();
    b.tileA->setPosition(10, 20);
    b.window->setRect(5, 2, 12, 6);
    b.cover->setArt("keptRed");
    b.spin->gotoAndStop(0);
    b.hidden->setVisible(false);
    b.layer->setScale(1);
    EXPECT_EQ(b.root->subtreeChangedAt(), stamp);
    EXPECT_TRUE(qrxtest::sameQuads(b.draw(true), first));
    EXPECT_EQ(b.view->keptQuads(), first.size());
    EXPECT_EQ(b.view->drawnClips(), clips);
}

/// Keeps each batch as sent, with the translation it came with.
struct BatchSink : gpu::RenderSink {
    void drawQuad(const gpu::DrawQuad& q) override { batches.push_back({{q}, 0, 0}); }
    void drawQuadsMoved(const gpu::DrawQuad* q, size_t count, double dx, double dy) override {
        batches.push_back({{q, q + count}, dx, dy});
    }
    void setClip(const std::optional<gpu::Rectangle>&) override {}
    struct Batch {
        std::vector<gpu::DrawQuad> quads;
        double dx, dy;
    };
    std::vector<Batch> batches;
};

// The frame reaches the sink as one batch relative to the tree's origin and
// the translation to where the tree is: a scroll or a shake changes the
// translation alone. A sink that takes no translation gets the moved quads.
TEST(KeptFrame, TheFrameGoesOutAsOneBatchWithTheTreesTranslation) {
    qrxtest::ProcessReset reset;
    ASSERT_TRUE(qrxtest::registerTwoFrameAtlas("KEPT_FRAME_TEST", "keptRed", "keptBlue"));
    ASSERT_TRUE(qrxtest::registerTwoFrameAtlas("KEPT_FRAME_SPIN", "keptSpin1", "keptSpin2"));
    SmallBoard b;
    b.state.matrix.tx = 0.5;
    auto frame = [&] {
        BatchSink sink;
        gpu::Painter painter(sink);
        painter.state() = b.state;
        b.holder->render(painter);
        EXPECT_EQ(sink.batches.size(), 1u);
        return sink.batches.empty() ? BatchSink::Batch{} : sink.batches.front();
    };
    const auto first = frame();
    EXPECT_EQ(first.dx, 3.5);
    EXPECT_EQ(first.dy, 4);
    b.root->setPosition(1.25, -30);
    b.view->setY(2);
    const auto moved = frame();
    EXPECT_EQ(moved.dx, 1.75);
    EXPECT_EQ(moved.dy, -28);
    EXPECT_TRUE(qrxtest::sameQuads(moved.quads, first.quads, 0));
    std::vector<gpu::DrawQuad> atTree;
    for (const auto& q : moved.quads) atTree.push_back(q.moved(moved.dx, moved.dy));
    EXPECT_TRUE(qrxtest::sameQuads(b.draw(true), atTree, 0));
    EXPECT_TRUE(qrxtest::sameQuads(atTree, b.draw(false)));
}

// The stage node carries the view's stage transform after every kind of
// change above the view: a move, scale or turn of the view or of an
// ancestor, a new parent, and a parent that dies while the view lives on.
TEST(KeptFrame, StageNodeFollowsEveryChangeUpToTheStage) {
    SmallBoard b;
    auto outer = std::make_shared<gpu::Sprite>();
    outer->addChild(b.holder);
    auto other = std::make_shared<gpu::Sprite>();
    other->setPosition(100, 50);
    auto expectSynced = [&](const std::string& what) {
        b.view->syncRoot();
        const gpu::Matrix m = b.view->getTransformationMatrix(nullptr);
        const gpu::Point o = m.transform(0, 0);
        const auto& stage = *b.view->stageNode();
        EXPECT_EQ(stage.x(), o.x) << what;
        EXPECT_EQ(stage.y(), o.y) << what;
        EXPECT_EQ(stage.scaleX(), m.transform(1, 0).x - o.x) << what;
        EXPECT_EQ(stage.scaleY(), m.transform(0, 1).y - o.y) << what;
    };
    expectSynced("first");
    outer->setPosition(5, 7);
    expectSynced("grandparent moved");
    b.holder->setScale(2);
    expectSynced("parent scaled");
    outer->setRotation(0.25);
    expectSynced("grandparent turned");
    outer->setRotation(0);
    // The view moved last: a new parent made earlier, or the loss of one,
    // shows only through the change of parent itself.
    b.view->setPosition(1, 2);
    expectSynced("view moved");
    other->addChild(b.view);
    expectSynced("view given another parent");
    b.view->setPosition(3, 4);
    expectSynced("view moved again");
    other.reset();
    expectSynced("parent gone");
    b.holder->addChild(b.view);
    expectSynced("view back in its parent");
}

// Marks reach every ancestor, stamps only grow, and a node taken out of the
// tree stamps the parent it left. A move stamps the node and its ancestors'
// subtrees but not its own: what it draws only moved.
TEST(KeptFrame, MarksStampTheNodeAndItsAncestors) {
    SmallBoard b;
    const uint64_t drawn = BoardNode::nextChangeStamp();
    EXPECT_LT(b.root->subtreeChangedAt(), drawn);
    b.lid->setX(9);
    EXPECT_EQ(b.lid->changedAt(), drawn);
    EXPECT_LT(b.lid->subtreeChangedAt(), drawn);
    const std::vector<const BoardNode*> chain{b.dirt.get(), b.tileB.get(), b.layer.get(), b.root.get(),
                                              b.view->stageNode().get()};
    for (const BoardNode* n : chain) EXPECT_EQ(n->subtreeChangedAt(), drawn) << n->name();
    EXPECT_LT(b.dirt->changedAt(), drawn);
    b.lid->setScaleX(2);
    EXPECT_EQ(b.lid->subtreeChangedAt(), drawn);
    EXPECT_LT(b.tileA->subtreeChangedAt(), drawn);
    const uint64_t next = BoardNode::nextChangeStamp();
    b.tileA->removeFromParent();
    EXPECT_EQ(b.layer->changedAt(), next);
    EXPECT_EQ(b.root->subtreeChangedAt(), next);
    EXPECT_LT(b.tileA->changedAt(), next);
}

}  // namespace
