// A whole seeded round with taps, drills, shakes and falls: on every frame
// the GPU tree drawn with the board view's kept quads must match the same
// tree drawn with the board view drawing everything afresh.
#include <gtest/gtest.h>

#include "Game/Classes/BoardView.h"
#include "Game/Classes/GameBoard.h"
#include "Game/GemBox/GemBoxModel.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/gpu/RenderSink.h"
#include "support/PhoneRound.h"
#include "support/SameQuads.h"
#include "support/SeededChain.h"

namespace {

class KeptRound : public qrxtest::SeededChainTest {
protected:
    qrx::GameBoard* scene() const { return chain->app->scene(); }
};

TEST_F(KeptRound, EveryFrameOfATappedRoundMatchesAFreshDraw) {
    ASSERT_TRUE(chain->runUntil([&] { return scene() && scene()->gemBox(); }, 900));
    auto* layer = platform::gpu::GpuLayer::current();
    ASSERT_TRUE(layer);
    size_t frames = 0, kept = 0, drawn = 0;
    bool over = false;
    for (int n = 0; n < 20000 && !over; ++n) {
        qrxtest::tapOnSchedule(n, *chain->stage);
        chain->frame();
        auto* s = scene();
        ASSERT_TRUE(s && s->boardView());
        qrx::BoardView& view = *s->boardView();
        platform::gpu::RecordingSink keptSink, freshSink;
        layer->render(keptSink);
        kept += view.keptQuads();
        drawn += view.drawnClips();
        view.setRetained(false);
        layer->render(freshSink);
        view.setRetained(true);
        ASSERT_TRUE(qrxtest::sameQuads(keptSink.quads, freshSink.quads)) << "frame " << n;
        ++frames;
        over = s->GameState() == qrx::GameBoard::GAME_OVER;
    }
    ASSERT_TRUE(over) << "the round never ended";
    EXPECT_GT(frames, 5000u);
    // Most of the board is sent again: the round is no test of the kept frames otherwise.
    EXPECT_GT(kept, drawn / 2) << kept << " of " << drawn << " quads kept";
}

}  // namespace
