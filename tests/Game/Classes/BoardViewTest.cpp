/*
 * Draws one clip under a tile again and again through a single BoardView and checks the quad
 * widths each draw sends. The steps build on each other, since the view and the tree carry their
 * state from one expectation to the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Game/Classes/BoardView.h"
#include "Game/Core/BoardClip.h"
#include "Game/Core/BoardNode.h"
#include "platform/gpu/RenderSink.h"
#include "support/ProcessReset.h"
#include "support/TwoFrameAtlas.h"

namespace {

// The view keeps each clip's frames between draws: a change of the clip's
// art, or of its visibility, shows in the next draw.
TEST(BoardView, NextDrawFollowsAClipsArtAndVisibility) {
    qrxtest::ProcessReset reset;
    ASSERT_TRUE(qrxtest::registerTwoFrameAtlas("BOARD_VIEW_TEST", "cellRed", "cellBlue"));
    auto tree = std::make_shared<qrx::BoardNode>("tree");
    auto tile = std::make_shared<qrx::BoardNode>("tile");
    auto clip = std::make_shared<qrx::BoardClip>("cellRed", 1, "clip");
    tile->addChild(clip);
    tree->addChild(tile);
    qrx::BoardView view(tree);
    // Each call has its own sink, so an empty result means that this draw sent no quad at all.
    auto widths = [&view] {
        platform::gpu::RecordingSink sink;
        platform::gpu::Painter p(sink);
        view.render(p);
        std::vector<float> w;
        for (const auto& q : sink.quads) w.push_back(q.v[1].x - q.v[0].x);
        return w;
    };
    EXPECT_EQ(widths(), std::vector<float>{20});
    // Nothing changed since the last draw, yet the quad must be sent again.
    EXPECT_EQ(widths(), std::vector<float>{20});
    clip->setArt("cellBlue");
    EXPECT_EQ(widths(), std::vector<float>{30});
    clip->setArt("missing");
    EXPECT_TRUE(widths().empty());
    clip->setArt("cellRed");
    EXPECT_EQ(widths(), std::vector<float>{20});
    // Hidden through its parent: the clip's own flag is never touched.
    tile->setVisible(false);
    EXPECT_TRUE(widths().empty());
    tile->setVisible(true);
    EXPECT_EQ(widths(), std::vector<float>{20});
}

}  // namespace
