// A whole tapped round with the scene, drawn every frame twice: as the game
// draws it (unchanged subtrees replay what they sent last frame) and afresh.
// Both must send the same quads in the same order, frame by frame, from the
// first screens to the round's end.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Classes/GameBoard.h"
#include "Game/GemBox/GemBoxModel.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/RenderSink.h"
#include "support/SameQuads.h"
#include "support/SeededChain.h"

using platform::gpu::DrawQuad;
using platform::gpu::GpuLayer;
using platform::gpu::Painter;
using platform::gpu::RecordingSink;

namespace {

/// A recording sink that also counts the batches it was sent.
class BatchSink : public RecordingSink {
public:
    void drawQuads(const DrawQuad* q, size_t count) override {
        ++batches;
        batchedQuads += count;
        RecordingSink::drawQuads(q, count);
    }
    size_t batches = 0;
    size_t batchedQuads = 0;
};

class RetainedRound : public qrxtest::SeededChainTest {
protected:
    qrx::GameBoard* scene() const { return chain ? chain->app->scene() : nullptr; }
    /// One loop turn, then the frame drawn both ways; false on the first mismatch.
    bool frame() {
        chain->frame(17);
        ++frames;
        BatchSink retained;
        GpuLayer::current()->render(retained);
        RecordingSink fresh;
        Painter p(fresh);
        p.setRetaining(false);
        GpuLayer::current()->stage().render(p);
        replayed += retained.batchedQuads;
        drawn += retained.quads.size();
        const auto same = qrxtest::sameQuads(retained.quads, fresh.quads, 0);
        EXPECT_TRUE(same) << "frame " << frames;
        return static_cast<bool>(same);
    }
    int frames = 0;
    size_t replayed = 0, drawn = 0;
};

TEST_F(RetainedRound, EveryFrameSendsTheQuadsOfAFreshDraw) {
    if (!started()) return;
    // The screens before the round, then the round to its end with a tap every 12 frames.
    for (int i = 0; i < 900 && !(scene() && scene()->gemBox()); ++i) ASSERT_TRUE(frame());
    ASSERT_TRUE(scene() && scene()->gemBox());
    bool over = false;
    for (int n = 0; n < 20000 && !over; ++n) {
        over = scene()->GameState() == qrx::GameBoard::GAME_OVER;
        qrxtest::tapOnSchedule(n, *chain->stage);
        ASSERT_TRUE(frame());
    }
    EXPECT_TRUE(over);
    // Most of what is not the board keeps still, so a good part is replayed.
    EXPECT_GT(replayed, drawn / 10) << replayed << " of " << drawn << " quads replayed";
}

}  // namespace
