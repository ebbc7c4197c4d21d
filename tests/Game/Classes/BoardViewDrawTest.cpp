#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Game/Classes/BoardView.h"
#include "Game/Core/BoardClip.h"
#include "Game/Core/BoardNode.h"
#include "platform/gpu/RenderSink.h"
#include "support/ProcessReset.h"
#include "support/TwoFrameAtlas.h"

namespace {

struct Box {
    float x, y, w, h;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Box& b) {
    return o << "(" << b.x << ", " << b.y << ", " << b.w << " x " << b.h << ")";
}

// Each node's place is its parent's place, its position less its scaled
// pivot, and its scale: childless clips (a tile's cover), clips with clips
// of their own (a dirt and its lid), hidden clips and childless plain nodes
// all in one tree, drawn parents first and in child order.
TEST(BoardViewDraw, NestedNodesPlaceTheirClipsThroughEveryParent) {
    qrxtest::ProcessReset reset;
    ASSERT_TRUE(qrxtest::registerTwoFrameAtlas("BOARD_DRAW_TEST", "drawRed", "drawBlue"));

    auto root = std::make_shared<qrx::BoardNode>("root");
    root->setPosition(5, 7);
    root->setScale(2);
    auto tile = std::make_shared<qrx::BoardNode>("tile");
    tile->setPosition(10, 20);
    tile->setPivot(1, 1);
    tile->setScaleX(0.5);
    root->addChild(tile);
    // Covers pivot at their centre.
    tile->addChild(std::make_shared<qrx::BoardClip>("drawRed", 1, "cover:red"));
    auto dirt = std::make_shared<qrx::BoardClip>("drawBlue", 1, "dirt");
    root->addChild(dirt);
    auto lid = std::make_shared<qrx::BoardClip>("drawRed", 1, "lid");
    lid->setPosition(3, 4);
    dirt->addChild(lid);
    auto hidden = std::make_shared<qrx::BoardClip>("drawRed", 1, "gone");
    hidden->setVisible(false);
    root->addChild(hidden);
    root->addChild(std::make_shared<qrx::BoardNode>("empty"));

    qrx::BoardView view(root);
    platform::gpu::RecordingSink sink;
    platform::gpu::Painter painter(sink);
    view.render(painter);
    std::vector<Box> boxes;
    for (const auto& q : sink.quads) boxes.push_back({q.v[0].x, q.v[0].y, q.v[3].x - q.v[0].x, q.v[3].y - q.v[0].y});
    const std::vector<Box> want{{14, 35, 20, 20}, {5, 7, 60, 20}, {11, 15, 40, 20}};
    EXPECT_EQ(boxes, want);
    EXPECT_EQ(view.drawnClips(), 3u);

    // A hidden parent hides its clips, whether it is a plain node or a clip.
    tile->setVisible(false);
    dirt->setVisible(false);
    sink.quads.clear();
    view.render(painter);
    EXPECT_TRUE(sink.quads.empty());
    EXPECT_EQ(view.drawnClips(), 0u);
}

}  // namespace
